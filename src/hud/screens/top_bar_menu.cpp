/*
 * Runs the tab bar of the main menu and of a flight's pause screen, told apart by `isGame` and
 * `isOnPause`. A click passes from a tab's `onClick` to `ClickAction`, which clears the listed
 * tabs before it lights one; `lastSelectedScreen` remembers the screen to come back to. In a
 * flight, `TopBarGameUI` records the chosen mode in a static flag, and a later
 * `TopBarMenu::OnStart` uses it up to switch on the matching toggle.
 */
#include "hud/screens/top_bar_menu.h"

#include <algorithm>

#include "engine/core/text.h"
#include "engine/input/input.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "hud/hud_manager.h"
#include "hud/hud_support.h"
#include "hud/screens/hud_end_mission_manager.h"
#include "menus/launch/menu_game_modes.h"
#include "menus/menu_audio_manager.h"
#include "menus/options/menu_game_options.h"
#include "session/game_manager.h"

namespace kv {
namespace {

bool InMission() { return Contains(StoredGameMode(), "MISSION"); }

}  // namespace

void TopBarMenu::Describe(Fields& fields) {
  KV_FIELDS(menuGameModes, AllPanels, PlayToggles, lastSelectedScreen, lstMenuButtons, missionButton, aircraftButton);
  KV_FIELDS(missionMenuButton, aircraftMenuButton, textHourLevel, textHour, menuGameOptions, MessageBoxGoToMenu);
  KV_FIELDS(textAreYouSure, isGame);
  KV_OPERATIONS(OnButtonPressed, OnHomePressed, OnlyClosePanels, OnHomePressedInGame, OpenMessageBox, CloseMessageBox);
  KV_OPERATIONS(OnQuitPressed, OnQuitPressedByMissionButton, OnQuitPressedByFreeFlightButton, updatePlayerStats);
  KV_OPERATIONS(ReturnToScreen);
}

void TopBarMenu::OnStart() {
  // The keys come from the menu's mission buttons, which a flight doesn't have.
  if (!isGame && !GameManager::MissionKeysInitialized()) GameManager::SetupMissionKeys();
  // The first toggle stands for missions and the second for free flight. With fewer than two the
  // flags stay set.
  if (PlayToggles.size() >= 2) {
    // Reading the flag also clears it, so the choice isn't applied again at a later start.
    if (std::exchange(MissionPressed, false)) {
      PlayToggles[0]->SetOn(true);
    } else if (std::exchange(FreeFlightPressed, false)) {
      PlayToggles[1]->SetOn(true);
    }
  }
  updatePlayerStats();
  if (menuGameOptions) menuGameOptions->StartCustom();
}

void TopBarMenu::OnUpdate() {
  if (isGame || !(Input::ButtonPressed("PAUSE") || Input::KeyPressed(Key::Escape))) return;
  OnHomePressed();
  if (menuGameModes) menuGameModes->SetupGameMode();
}

void TopBarMenu::OnDisable() {
  // A flight that is resumed by a key leaves nothing open for the next pause.
  if (!isGame || Owner()->IsActiveSelf()) return;
  // If the object itself is still active, a parent was switched off instead, and the open panels
  // are left as they are.
  OnlyClosePanels();
  CloseMessageBox();
}

std::string TopBarMenu::getClock(int totalMinutes) { return FlightClock(totalMinutes); }

std::string_view TopBarMenu::PilotLevel(float seconds) {
  // The limits must rise, as the first one above the player's hours wins. A limit belongs to the
  // next level: exactly 10 hours, 36000 s, is "Student", and 50 hours is "ACE".
  constexpr std::pair<float, std::string_view> kLevelsBelowHours[] = {
      {10, "Rookie"}, {20, "Student"}, {35, "Private"}, {50, "Commercial"}};
  for (const auto& [hours, level] : kLevelsBelowHours) {
    if (seconds < hours * 3600) return level;
  }
  return "ACE";
}

void TopBarMenu::updatePlayerStats() const {
  const float seconds = GameManager::FlightHours();
  if (textHour) textHour->text = "Flight Hours: " + getClock(WholeMinutes(seconds));
  if (textHourLevel) textHourLevel->text = PilotLevel(seconds);
}

void TopBarMenu::OnButtonPressed(Object* MyPanel) {
  updatePlayerStats();
  // This has to be read before the panels close; afterwards an open panel would look closed, and
  // its button could never shut it.
  const bool show = MyPanel && !MyPanel->IsActiveSelf();
  OnlyClosePanels();
  if (MyPanel) MyPanel->SetActive(show);
}

void TopBarMenu::OnlyClosePanels() {
  for (Object* panel : AllPanels) panel->SetActive(false);
}

void TopBarMenu::ReturnToScreen() {
  OnlyClosePanels();
  DeselectTabs();
  // Clearing the tabs doesn't forget the last screen, so its tab can be lit again here.
  if (!isGame && lastSelectedScreen) lastSelectedScreen->setStateSelection(true);
}

void TopBarMenu::OnHomePressed() {
  OnlyClosePanels();
  for (Toggle* toggle : {missionButton, aircraftButton}) {
    if (toggle) toggle->SetOn(false);
  }
}

void TopBarMenu::OpenMessageBox() {
  MessageBoxGoToMenu->SetActive(true);
  textAreYouSure->text = InMission()
                             ? "YOUR CURRENT PROGRESS IN THIS MISSION WILL BE LOST AND YOU WILL NEED TO PLAY IT AGAIN."
                             : "DURING FREE FLIGHT AND MULTIPLAYER MODES YOU CAN RETURN TO MAIN MENU AT ANY TIME.";
}

void TopBarMenu::CloseMessageBox() {
  if (MessageBoxGoToMenu) MessageBoxGoToMenu->SetActive(false);
  // Closing the box also drops the mode chosen for the way out, or the next menu would open on it.
  FreeFlightPressed = MissionPressed = false;
  if (isGame) DeselectTabs();
}

void TopBarMenu::DeselectTabs() const {
  for (TopBarMenuButton* tab : lstMenuButtons) tab->setStateSelection(false);
}

void TopBarMenu::OnQuitPressed() {
  HUDManager& hud = *GameManager::instance->aircraftUI;
  // The first quit ends the flight on the end screen, which credits its time; a quit from that
  // screen goes to the menu.
  if (hud.screenEndMission->IsActiveSelf()) return hud.ReturnToMenu();
  hud.onPausePress();
  hud.screenPause->SetActive(false);
  hud.ReviveAirplanePanel->SetActive(false);
  MessageBoxGoToMenu->SetActive(false);
  DeselectTabs();
  hud.screenEndMission->Get<HudEndMissionManager>()->setupEndMission(HudEndMissionManager::TypeOfEnding::NEUTRAL);
}

void TopBarMenuButton::Describe(Fields& fields) {
  KV_REQUIRED(imgBar, imgIcon, topBarMenu);
  KV_FIELDS(colorDeselectedIcon, colorDeselectedBar, colorSelected, isSelected, isPopup, isOnPause, iconNeverLoseColor);
  KV_OPERATIONS(onClick, setStateSelection);
}

void TopBarMenuButton::setStateSelection(bool setSelected) {
  isSelected = setSelected;
  imgBar->color = isSelected ? colorSelected : colorDeselectedBar;
  // `iconNeverLoseColor` spares only the icon; the bar's colour still shows whether the tab is
  // selected.
  imgIcon->color = isSelected || iconNeverLoseColor ? colorSelected : colorDeselectedIcon;
  // Popups aren't remembered, so closing one leads back to the screen that was selected before it.
  if (isSelected && !isPopup) topBarMenu->lastSelectedScreen = this;
}

void TopBarMenuButton::ClickAction() {
  // This is read before the loop, which clears this tab along with the others.
  const bool select = !isSelected;
  for (TopBarMenuButton* tab : topBarMenu->lstMenuButtons) tab->setStateSelection(false);
  setStateSelection(select);
  if (select) return;
  if (isOnPause) {
    topBarMenu->OnButtonPressed(nullptr);
  } else if (topBarMenu->lastSelectedScreen) {
    // A second click on a lit tab goes back to the last screen. That screen's tab has just been
    // cleared, so its click selects it and doesn't close it; a lit screen that is itself the last
    // one is simply selected again.
    topBarMenu->lastSelectedScreen->onClick();
  }
}

void TopBarMenuButton::onClick() {
  MenuAudioManager::playClickSound();
  TopBarMenu& bar = *topBarMenu;
  if (isOnPause) {
    const bool wasSelected = isSelected;
    bar.CloseMessageBox();
    // In a flight, closing the box deselects the tabs. Without this line `ClickAction` would take
    // every click for a first one, and a lit tab could not be closed.
    isSelected = wasSelected;
    ClickAction();
    // Popup tabs skip the question, and so does a click that has just deselected its tab.
    if (!isPopup && isSelected) bar.OpenMessageBox();
    return;
  }
  // The aircraft and mission tabs act only while their toggle is on; otherwise a click just makes
  // its sound. Other tabs have no toggle to wait for.
  const Toggle* toggle = this == bar.aircraftMenuButton  ? bar.aircraftButton.Get()
                         : this == bar.missionMenuButton ? bar.missionButton.Get()
                                                         : nullptr;
  if (!toggle || toggle->IsOn()) ClickAction();
}

void TopBarGameUI::Describe(Fields& fields) {
  KV_REQUIRED(topbar, imageHome, sptFinished);
  KV_FIELDS(menuGameModes);
  KV_OPERATIONS(onClick);
}

void TopBarGameUI::OnStart() {
  if (menuGameModes) menuGameModes->SetEnabled(false);
  // This mark sends the tabs' clicks down the flight's branch of `onClick`, with its message box.
  for (TopBarMenuButton* tab : Owner()->GetAllInChildren<TopBarMenuButton>(Search::All)) tab->isOnPause = true;
}

void TopBarGameUI::onClick(ScreenType screenType) const {
  topbar->OnlyClosePanels();
  // HOME keeps to the stored mode, MISSION asks for missions, and the rest mean free flight. The
  // flag has to be set after any `CloseMessageBox`, which clears both.
  const bool mission = screenType == ScreenType::HOME ? InMission() : screenType == ScreenType::MISSION;
  (mission ? TopBarMenu::MissionPressed : TopBarMenu::FreeFlightPressed) = true;
}

}  // namespace kv
