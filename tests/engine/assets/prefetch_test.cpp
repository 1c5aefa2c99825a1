/*
 * Packs a small scene into a bundle, prefetches from it, and looks in the store's cache to see
 * which pictures were decoded and in what form. The tests differ in how far the prefetch reaches:
 * through what is built at once, or on into templates that are named for later. Sprites are
 * expected as pixels and a material's texture as a texture.
 */
#include "engine/assets/bundle.h"
#include "engine/assets/image_data.h"
#include "engine/render/render_system.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_system.h"
#include "support/test_support.h"

namespace kv {
namespace {

constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};

/// A scene that includes a fragment and names a template that it only builds later, each with a sprite, and a
/// material's texture. Its words happen to match a picture's name.
class Prefetching : public testing::Test {
 protected:
  Prefetching() {
    engine.Add<RenderSystem>();
    engine.Add<UiSystem>();
    const Bytes picture = ImageData(4, 4, kGrey).Encode();
    const std::string bundle = folder / "scene.resource";
    // The word "poster" in `auxText` is the trap: it equals a picture's name but is no reference
    // to one. The real reference to that picture is the sprite inside the popup.
    EXPECT_TRUE(WriteFile(bundle, Bundle::Pack({
                                      {"scene.json", R"({"children": [{"include": "fragment"}],
                                                        "components": {"Image": {"sprite": "backdrop"},
                                                                       "Popup": {"later": "popup"},
                                                                       "Line": {"auxText": "poster"}}})"},
                                      {"fragment.json", R"({"components": {"Image": {"lockedSprite": "badge"},
                                                                           "Renderer": {"texture": "wall"}}})"},
                                      {"popup.json", R"({"components": {"Image": {"sprite": "poster"}}})"},
                                      {"backdrop.png", picture},
                                      {"badge.png", picture},
                                      {"wall.png", picture},
                                      {"poster.png", picture},
                                  })));
    // Opening may yield null, which is why each test asserts `store` before using it.
    store = Bundle::Open(bundle);
  }

  /// What is decoded: "pixels", "texture", both or "-".
  std::string Decoded(std::string_view name) const {
    // Looks up both forms separately, since a picture can be held as either, as both or not at
    // all.
    const bool pixels = store->Cached<ImageData>(name) != nullptr;
    const bool texture = store->Cached<Texture>(name) != nullptr;
    return pixels && texture ? "both" : pixels ? "pixels" : texture ? "texture" : "-";
  }

  // Destroyed from the bottom up: the hold on the bundle is released first, then the engine, then
  // the folder with the bundle's file.
  TemporaryFolder folder;
  Engine engine;
  std::shared_ptr<Bundle> store;
};

TEST_F(Prefetching, DecodesSpritesAsPixelsAndWhatIsBuiltAtOnceWhenAskedForThatAlone) {
  ASSERT_TRUE(store);
  // Reaches the scene and the fragment it includes but stops at the popup, so the poster stays
  // untouched.
  store->Prefetch(std::string("scene"), nullptr, AssetStore::Reach::Built);
  EXPECT_EQ(Decoded("backdrop"), "pixels");
  EXPECT_EQ(Decoded("badge"), "pixels");
  EXPECT_EQ(Decoded("wall"), "texture");
  EXPECT_EQ(Decoded("poster"), "-");

  // The default reach also follows the popup's name, and now the poster is decoded.
  store->Prefetch(std::string("scene"));
  EXPECT_EQ(Decoded("poster"), "pixels");
}

TEST_F(Prefetching, DecodesEveryNamedTemplateOfAListAsBuilt) {
  ASSERT_TRUE(store);
  // Names in a list count as built themselves, so the popup's own sprite is decoded even at this
  // shorter reach. The backdrop belongs to the scene, which isn't in the list.
  store->Prefetch(Data(std::vector<std::string>{"popup", "fragment"}), nullptr, AssetStore::Reach::Built);
  EXPECT_EQ(Decoded("poster"), "pixels");
  EXPECT_EQ(Decoded("badge"), "pixels");
  EXPECT_EQ(Decoded("backdrop"), "-");
}

}  // namespace
}  // namespace kv
