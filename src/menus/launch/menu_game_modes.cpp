/*
 * Derives the menu's mode from two toggles of the top bar, where missions win over free flight and
 * neither means home. SetupGameMode works everything out afresh on each call, then brings the
 * panels, launch button, highlights, header and background into line.
 */
#include "menus/launch/menu_game_modes.h"

#include <algorithm>

#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "hud/screens/top_bar_menu.h"
#include "menus/aircraft/menu_panel_aircraft.h"
#include "menus/launch/menu_fly_button.h"

namespace kv {

void MenuGameModes::Describe(Fields& fields) {
  KV_REQUIRED(topBarMenu, homeButton);
  KV_FIELDS(buttons, backgroundClosed, backgroundOpen, selectionFreeFlight, selectionMissions, headerText, isGameScene);
  KV_OPERATIONS(SetupGameMode, CloseAllScrolls, TogglePanel);
}

void MenuGameModes::SetupGameMode() {
  using Context = MenuFlyButton::FlyButtonContext;
  // A toggle that isn't set counts as off.
  const auto isOn = [](const Toggle* toggle) { return toggle && toggle->IsOn(); };
  const bool missions = isOn(topBarMenu->missionButton);
  const bool freeFlight = !missions && isOn(topBarMenu->aircraftButton);

  if (missions || freeFlight) {
    topBarMenu->OnlyClosePanels();
  } else {
    topBarMenu->OnHomePressed();
    homeButton->onClick();
  }
  // Before the mission screen shows, since it chooses an aircraft as it does.
  if (!isGameScene) {
    // Instance is set in MenuFlyButton's OnCreate, so that button must exist before this runs.
    MenuFlyButton::Instance->ChangeContext(missions     ? Context::MissionScreen
                                           : freeFlight ? Context::FreeFlightScreen
                                                        : Context::HomeScreen);
  }
  // This highlight shows at home too, since only missions turn it off.
  if (selectionFreeFlight) selectionFreeFlight->SetActive(!missions);
  if (selectionMissions) selectionMissions->SetActive(missions);
  if (headerText) headerText->text = missions ? "Missions" : freeFlight ? "Free Flight" : "Welcome";
  // Depends on the list of buttons rather than the mode, so any listed toggle opens the
  // background; an empty list leaves it closed.
  const bool open = std::ranges::any_of(buttons, isOn);
  if (backgroundOpen) backgroundOpen->SetActive(open);
  if (backgroundClosed) backgroundClosed->SetActive(!open);
}

void MenuGameModes::CloseAllScrolls() {
  // Looked up once and kept; if none is found, the next call searches again.
  if (!menuPanel) menuPanel = Scene::Find<MenuPanelAircraft>(Search::All);
  if (!menuPanel) return;
  menuPanel->closeFamily();
  menuPanel->closeAircraft();
  menuPanel->closeLivery();
}

}  // namespace kv
