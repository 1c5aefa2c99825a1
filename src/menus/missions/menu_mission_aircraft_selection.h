#pragma once

#include <map>

#include "engine/scene/component.h"

namespace kv {

class MenuFreeFlightSelection;
class RectTransform;

/// The slots of the aircraft that a mission may be flown with. A choice goes through the aircraft pickers.
class MenuMissionAircraftSelection : public Component {
 public:
  static inline Ref<MenuMissionAircraftSelection> Instance;

  /// Each is named after its aircraft's family, and its first child, in `buttonsAircrafts`, after the aircraft.
  std::vector<Ref<Object>> buttons, buttonsAircrafts;
  /// The frame around the chosen slot.
  Ref<RectTransform> buttonSelection;
  Ref<MenuFreeFlightSelection> freeFlightSelection;

  void SetupDictionary();
  /// Shows these aircraft and chooses the first.
  void SetupButtons(const std::vector<std::string>& names);
  void setSelectionMask(int index) const;

  void Describe(Fields& fields) override;
  void OnCreate() override;

 private:
  /// The family of each aircraft.
  std::map<std::string, std::string> airplaneInfo;
};

}  // namespace kv
