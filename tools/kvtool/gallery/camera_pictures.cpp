/*
 * Pictures the game through each of its cameras twice in a single flight, first soon after the
 * start and then in the air.
 */
#include "engine/core/text.h"
#include "kvtool/gallery/gallery.h"
#include "kvtool/pilot/test_pilot.h"
#include "session/camera/kv_camera_manager.h"
#include "session/game_manager.h"

namespace kv::tool {
namespace {

void ShootEveryCamera(Harness& game, const Album& album, const std::string& place) {
  for (const std::string& name : GameManager::instance->cameraManager->GetCameraNames()) {
    // Gives the camera 0.2 s to take over before its shot. The names have to come in the order in
    // which NextCamera steps, or the pictures would be mislabelled.
    game.Run(0.2);
    album.Add(fmt::format("cameras/{}_{}", place, ToLower(name)), game.Shot());
    GameManager::instance->NextCamera();
  }
}

void ListCameraPictures(Sittings& sittings) {
  sittings.push_back({"cameras", [](const Album& album) {
                        Harness game;
                        game.StartFlight();
                        game.Run(3);
                        ShootEveryCamera(game, album, "runway");
                        TestPilot pilot(game);
                        // A failed climb is only logged, so the second set of pictures is taken
                        // either way.
                        if (!pilot.TakeOff() || !pilot.Establish({.track = 150, .height = 250}))
                          LogError("The trainer did not get up");
                        pilot.LetGo();
                        ShootEveryCamera(game, album, "air");
                      }});
}

KV_GALLERY(ListCameraPictures);

}  // namespace
}  // namespace kv::tool
