#pragma once

// The free-flight screen's tabs, and the menu's small moving parts.

#include "engine/ui/image.h"

namespace kv {

class MenuFreeFlightLocation;
class MenuSpawnController;
class Slider;
class Toggle;

/// The tabs of the free-flight screen, each with its own stand in the showroom. Its parent is that screen.
class FreeFlightChangeCameraScreen : public Component {
 public:
  Ref<MenuFreeFlightLocation> menuFreeFlightLocation;
  std::vector<Ref<Toggle>> toggles;

  void changeScreenToVantor();
  void changeScreenToWeather();
  void changeScreenToPayload();

  void Describe(Fields& fields) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  MenuSpawnController& Showroom();

  Ref<MenuSpawnController> menuSpawnController;
};

/// Gives a slider's handle a picture for each whole value.
class MenuSliderHandleSwap : public Component {
 public:
  std::vector<Sprite> handles;
  /// The slider on its object, taken at start.
  Ref<Slider> slider;

  void ChangeHandle() const;

  void Describe(Fields& fields) override;
  void OnStart() override;
};

/// An arrow that keeps nudging towards the first thing to tap.
class MenuStartTutorial : public Component {
 public:
  Ref<RectTransform> arrow;
  Ref<Image> arrowImage;
  float deslocArrow = 55;  ///< units

  void Describe(Fields& fields) override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  Vec2 firstPositionArrow{0};
  /// From its start on.
  bool executar = false;
  float offsetY = 0;
};

}  // namespace kv
