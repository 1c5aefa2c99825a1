#pragma once

#include "engine/scene/component.h"

namespace kv {

class MenuPanelAircraft;
class Text;
class Toggle;
class TopBarMenu;
class TopBarMenuButton;

/// Puts the menu into the mode of its selected tab: home, free flight or missions.
class MenuGameModes : public Component {
 public:
  std::vector<Ref<Toggle>> buttons;
  /// What is shown while no mode is chosen, and while one is.
  Ref<Object> backgroundClosed, backgroundOpen;
  Ref<Object> selectionFreeFlight, selectionMissions;
  Ref<Text> headerText;
  Ref<TopBarMenu> topBarMenu;
  Ref<TopBarMenuButton> homeButton;
  /// A flight's copy has no launch button.
  bool isGameScene = false;

  void SetupGameMode();
  void CloseAllScrolls();
  static void TogglePanel(Object* panel) { panel->SetActive(!panel->IsActiveSelf()); }

  void Describe(Fields& fields) override;
  void OnStart() override { SetupGameMode(); }

 private:
  Ref<MenuPanelAircraft> menuPanel;
};

}  // namespace kv
