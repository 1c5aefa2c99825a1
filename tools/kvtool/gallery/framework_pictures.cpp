#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "framework/kv_loading_scene.h"
#include "kvtool/gallery/gallery.h"
#include "kvtool/harness/harness.h"

namespace kv::tool {
namespace {

/// The bar is shown on its way, as a player mostly sees it: loading a flight, past a third. The load runs on the real
/// clock, or it would be over within one frame.
constexpr float kShownProgress = 0.35f;
constexpr double kLoadLimit = 30;  // s

float LoadingProgress() {
  if (Scene::Name() != "LoadingScene") return 0;
  const auto* screen = Scene::Find<KVLoadingScene>();
  return screen && screen->imageBar ? screen->imageBar->fillAmount : 0;
}

/// The framework test scene's daylight control at noon and towards dusk.
void TakeDaylight(const Album& album) {
  constexpr double kSceneLimit = 30;  // s
  Harness game;
  game.UntilMenu();
  game.Load("KVToolsTestScene");
  if (!game.RunUntil([] { return Scene::Name() == "KVToolsTestScene"; }, kSceneLimit))
    throw HarnessError("the framework test scene did not load");
  game.Run(1);
  for (const auto& [name, value] : {std::pair("noon", 1.0f), {"dusk", 0.25f}}) {
    game.Slide("DaylightSlider", value);
    game.Run(0.5);
    album.Add(std::string("screens/daylight_") + name, game.Shot());
  }
}

void ListFrameworkPictures(Sittings& sittings) {
  sittings.push_back({"screens/daylight", TakeDaylight});
  sittings.push_back({"screens/loading", [](const Album& album) {
                        Harness game({.realtime = true});
                        game.UntilMenu();
                        game.Load("GameScene");
                        if (!game.RunUntil([] { return LoadingProgress() >= kShownProgress; }, kLoadLimit))
                          LogError("The loading bar never got past {}", kShownProgress);
                        album.Add("screens/loading", game.Shot());
                      }});
}

KV_GALLERY(ListFrameworkPictures);

}  // namespace
}  // namespace kv::tool
