#pragma once

// The bar of tabs at the top of the menu, which a flight shows again on its pause and end screens.

#include "engine/ui/image.h"

namespace kv {

class MenuGameModes;
class MenuGameOptions;
class Text;
class Toggle;
class TopBarMenuButton;

/// The bar itself, with the pilot's level and the question whether to leave a flight.
class TopBarMenu : public Component {
 public:
  /// The tab that the menu opens on at its next start.
  static inline bool FreeFlightPressed = false;
  static inline bool MissionPressed = false;

  Ref<MenuGameModes> menuGameModes;
  /// The panels that its tabs open.
  std::vector<Ref<Object>> AllPanels;
  /// The mission tab's, then the free-flight tab's.
  std::vector<Ref<Toggle>> PlayToggles;
  Ref<TopBarMenuButton> lastSelectedScreen;
  std::vector<Ref<TopBarMenuButton>> lstMenuButtons;
  Ref<Toggle> missionButton, aircraftButton;
  Ref<TopBarMenuButton> missionMenuButton, aircraftMenuButton;
  Ref<Text> textHourLevel, textHour;
  Ref<MenuGameOptions> menuGameOptions;
  Ref<Object> MessageBoxGoToMenu;
  Ref<Text> textAreYouSure;
  /// It belongs to a flight.
  bool isGame = false;

  /// Toggles this panel and closes the others; null closes them all.
  void OnButtonPressed(Object* MyPanel);
  void OnHomePressed();
  void OnlyClosePanels();
  /// Closes the pop-ups, and marks the tab of the screen below them again.
  void ReturnToScreen();
  void OnHomePressedInGame() { MessageBoxGoToMenu->SetActive(true); }
  void OpenMessageBox();
  void CloseMessageBox();
  /// Ends the flight; from the end screen it leaves for the menu.
  void OnQuitPressed();
  static void OnQuitPressedByMissionButton() { MissionPressed = true; }
  static void OnQuitPressedByFreeFlightButton() { FreeFlightPressed = true; }
  void updatePlayerStats() const;
  static std::string getClock(int totalMinutes);
  /// By the seconds flown.
  static std::string_view PilotLevel(float seconds);

  void Describe(Fields& fields) override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDisable() override;

 private:
  void DeselectTabs() const;
};

/// One tab.
class TopBarMenuButton : public Component {
 public:
  Ref<Image> imgBar, imgIcon;
  Color colorDeselectedIcon = kWhite;
  Color colorDeselectedBar{0, 0, 1, 1};
  Color colorSelected{0, 1, 0, 1};
  bool isSelected = false;
  Ref<TopBarMenu> topBarMenu;
  /// It opens a pop-up rather than a screen.
  bool isPopup = false;
  /// It sits on a flight's bar.
  bool isOnPause = false;
  bool iconNeverLoseColor = false;

  void onClick();
  void setStateSelection(bool setSelected);

  void Describe(Fields& fields) override;
  void OnStart() override { setStateSelection(isSelected); }

 private:
  void ClickAction();
};

/// What a flight's bar adds: it remembers which tab the menu should open on.
class TopBarGameUI : public Component {
 public:
  enum class ScreenType { HOME, MISSION, FREE_FLIGHT };

  Ref<MenuGameModes> menuGameModes;
  Ref<TopBarMenu> topbar;
  Ref<Image> imageHome;
  /// The home tab's icon once the flight has ended.
  Sprite sptFinished;

  void onClick(ScreenType screenType) const;

  void Describe(Fields& fields) override;
  void OnStart() override;
};

}  // namespace kv
