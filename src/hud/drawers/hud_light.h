#pragma once

#include "hud/drawers/hud_drawer_component.h"

namespace kv {

/// The lights' drawer: a switch for each kind of light that the aircraft has.
class HUDLight : public HUDDrawerComponent {
 public:
  /// Blinks while the drawer moves.
  Ref<Image> imgBlink;

  /// Also sets the lights as they should be at this time of day.
  void initLights();
  void OnItemClick(HUDOnOffComponent& onOffComponent) override;

  void Describe(Fields& fields) override;
  void OnUpdate() override;

 private:
  static void SetStartingLights();

  std::vector<Ref<HUDOnOffComponent>> lst;
  int ctd = 0;  ///< frames
};

}  // namespace kv
