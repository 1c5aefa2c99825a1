#include "kvtool/harness/showroom_steps.h"

#include "engine/platform/preferences.h"
#include "engine/scene/scene.h"
#include "menus/showroom/menu_spawn_controller.h"

namespace kv::tool {

MenuFreeFlightLocation& OpenLocation(Harness& game) {
  Preferences::SetInt("FIRST_TIME_FLAG_SET", 1);
  game.UntilMenu();
  game.Tap("Tabs/Free Flight");
  game.Run(1);
  return *Scene::Find<MenuFreeFlightLocation>();
}

void ShowAircraft(Harness& game, const std::string& id) {
  MenuSpawnController& showroom = *Scene::Find<MenuSpawnController>();
  showroom.LoadAircraft(id);
  if (!game.RunUntil([&] { return showroom.aircraftLoaded && showroom.lastAircraftLoaded == id; }, 5)) {
    throw HarnessError("the showroom did not load " + id);
  }
  showroom.LoadLivery(0);
  game.Frame();
}

}  // namespace kv::tool
