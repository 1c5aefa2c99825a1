#include "engine/scene/scene.h"
#include "kvtool/gallery/gallery.h"
#include "kvtool/harness/harness.h"

namespace kv::tool {
namespace {

void ListFrameworkPictures(Sittings& sittings) {
  sittings.push_back({"screens/loading", [](const Album& album) {
                        Harness game;
                        game.RunUntil([] { return Scene::Name() == "LoadingScene"; }, 1);
                        game.Run(0.3);
                        album.Add("screens/loading", game.Shot());
                      }});
}

KV_GALLERY(ListFrameworkPictures);

}  // namespace
}  // namespace kv::tool
