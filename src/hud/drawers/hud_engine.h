#pragma once

#include "hud/drawers/hud_drawer_component.h"

namespace kv {

class ReverseNumberLetter;
class Slider;

/// The engines' drawer: a switch for each, the fuel dump and the fuel gauge.
class HUDEngine : public HUDDrawerComponent {
 public:
  /// These move to stand after the engines' items.
  std::vector<Ref<RectTransform>> lstAfterDrawer;
  float sizeAfterDrawer = 100;
  Ref<Button> buttonDrop;
  Ref<Text> textDrop;
  Ref<Slider> FuelSlider;

  void initEngines(int engineQtde);
  void OnFuelPressed();
  void OnFuelReleased();
  void OnItemClick(HUDOnOffComponent& onOffComponent) override;

  void Describe(Fields& fields) override;
  void OnUpdate() override;

 private:
  void ReadFuel();

  std::vector<Ref<HUDOnOffComponent>> items_;
  bool initialized = false;
  float updateCount = 0;  ///< s since the fuel was read
};

/// Inverts the fuel gauge's percent sign.
class HUDFuelConsumption : public Component {
 public:
  Ref<ReverseNumberLetter> percentFont;
  Ref<Slider> fuelSlide;

  void onSliderValueChange() const;

  void Describe(Fields& fields) override;
  void OnStart() override { onSliderValueChange(); }
};

}  // namespace kv
