#pragma once

// The buttons that spend a unit of fuel and start a flight.

#include "engine/ui/image.h"

namespace kv {

class MenuMissionButton;
class Text;
class TopBarMenu;

/// The launch button of the free-flight and mission screens.
class MenuFlyButton : public Component {
 public:
  enum class FlyButtonContext { HomeScreen, FreeFlightScreen, MissionScreen };
  enum class ButtonStyle { Fly = 0, Locked = 5 };
  using ButtonPressed = std::function<void()>;

  static inline Ref<MenuFlyButton> Instance;

  FlyButtonContext flyButtonContext = FlyButtonContext::HomeScreen;
  /// What the next press does.
  ButtonPressed buttonPressed;
  Ref<Object> flyStyle, lockedStyle;
  Ref<Object> currentMissionAircraftButton;
  Ref<MenuMissionButton> currentMissionButton;
  Ref<TopBarMenu> topBarMenu;

  void ChangeContext(FlyButtonContext context);
  void ShowFlyButton();
  void SetButtonStyle(ButtonStyle style);
  void OnButtonPressed() const;
  void OnFlyButtonPressed() const;
  void SetMissionButton(MenuMissionButton* missionButton);
  void SetAircraftMissionButton(Object* missionAircraftButton);

  void Describe(Fields& fields) override;
  void OnCreate() override { Instance = this; }
};

/// The launch button on a mission's picture.
class MenuMissionFlyButton : public Component {
 public:
  Sprite flyBackground;
  /// Its looks, of which the first is for flying.
  std::vector<Ref<Object>> estilos;
  Ref<Text> flyText;
  Ref<TopBarMenu> topBar;
  /// Its own picture; taken when first needed.
  Ref<Image> background;
  /// The slot of the chosen aircraft.
  int buttonIndex = 0;

  void OnItemSelected(Object* button);
  void OnButtonPressed() const;
  static void Fly();
  void SetInteractable(bool value) const;

  void Describe(Fields& fields) override;
};

}  // namespace kv
