/*
 * Checks loading assets from bundle files: sharing, unloading, background loads and damaged data.
 * Small bundles are packed in memory, stored in a temporary folder and loaded through the static
 * bundle calls, which keep opened bundles between loads. Tests therefore unload before they expect
 * a changed file to be read again. An error log spans the whole test, so a missing file or asset
 * can be told from a damaged one.
 */
#include "engine/assets/image_data.h"
#include "engine/assets/mesh_data.h"
#include "engine/render/mesh.h"
#include "engine/render/render_system.h"
#include "engine/render/texture.h"
#include "framework/kv_asset_bundle.h"
#include "support/test_support.h"

namespace kv {
namespace {

using testing::Each;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

class AssetBundles : public testing::Test {
 protected:
  AssetBundles() { engine.Add<RenderSystem>(); }

  // ASSERT_TRUE returns from this function only; the calling test goes on, marked as failed.
  void Store(const Bytes& bundle) const { ASSERT_TRUE(WriteFile(path + ".resource", bundle)); }
  template <class T>
  Asset<T> Load(std::string_view name) const {
    return KVAssetBundle::LoadAssetFromAssetBundle<T>(path, name);
  }

  TemporaryFolder folder;
  // Built from `folder`, which must stay declared above it. It has no extension; Store adds the
  // one that loading also finds.
  std::string path = folder / "things";
  Engine engine;
  ErrorLog errors;
};

TEST_F(AssetBundles, OpensAFileOnceAndRetriesOneThatWasMissing) {
  // The file does not exist yet. This failure must not be remembered, or the load after Store
  // would fail too.
  EXPECT_FALSE(Load<TextAsset>("note"));
  Store(Bundle::Pack({{"note.txt", "hello"}}));
  EXPECT_EQ(KVAssetBundle::GetAssetBundle(path), KVAssetBundle::GetAssetBundle(path + ".resource"));
  const Asset<TextAsset> note = Load<TextAsset>("note");
  // Equal pointers show that the second load returned the same object, not another copy.
  EXPECT_EQ(note, Load<TextAsset>("note"));
  EXPECT_FALSE(Load<TextAsset>("other"));

  KVAssetBundle::UnloadAllAssetBundles();
  // Unloading gives up the loader's share and leaves the asset to its holder; a later load makes a
  // new object.
  EXPECT_EQ(note.use_count(), 1);
  EXPECT_EQ(note->text, "hello");
  EXPECT_NE(note, Load<TextAsset>("note"));
  EXPECT_THAT(errors.Lines(), IsEmpty());
}

TEST_F(AssetBundles, ABackgroundLoadCallsBackOnTheMainLoopEvenForAMissingAsset) {
  Store(Bundle::Pack({{"note.txt", "hello"}}));
  std::vector<std::string> results;
  const auto collect = [&](const AssetRequest<TextAsset>& request) {
    results.push_back(request.asset ? request.asset->text : "-");
  };
  for (const char* name : {"note", "", "other"})
    KVAssetBundle::LoadAssetFromAssetBundleAsync<TextAsset>(path, name, collect);
  // Results must wait for the frame, even where the asset is quickly found to be missing.
  EXPECT_THAT(results, IsEmpty());
  engine.Frame(0.01);
  EXPECT_THAT(results, testing::ElementsAre("hello", "-"));
}

TEST_F(AssetBundles, DamageIsAnErrorThatNamesTheFile) {
  const Bytes picture = ImageData(8, 8, kWhite).Encode();
  const Bytes mesh = MeshData{.positions = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}, .indices = {0, 1, 2}}.Encode();
  // The first three entries are damaged before packing, so the bundle itself is consistent and the
  // fault shows when the content is read.
  Bytes bundle = Bundle::Pack({{"cut.png", picture.substr(0, 50)},
                               {"mesh.glb", mesh.substr(0, mesh.size() - 20)},
                               {"scene.json", "{\"children\": ["},
                               {"rotten.png", picture}});
  // Flips one bit in the last byte of the stored picture, keeping its length. The search cannot
  // stop at cut.png, which holds just the first 50 bytes.
  bundle[bundle.find(picture) + picture.size() - 1] ^= 1;
  Store(bundle);
  EXPECT_FALSE(Load<Texture>("cut"));
  EXPECT_FALSE(Load<Texture>("rotten"));
  EXPECT_FALSE(Load<Mesh>("mesh"));
  EXPECT_FALSE(Load<Template>("scene"));

  // Closes the opened bundle so that the halved file is read from disk.
  KVAssetBundle::UnloadAssetBundle(path);
  Store(bundle.substr(0, bundle.size() / 2));
  EXPECT_FALSE(Load<Texture>("cut"));
  // Four damaged assets and one halved bundle make five errors, one apiece.
  EXPECT_THAT(errors.Lines(), testing::AllOf(SizeIs(5), Each(HasSubstr("things.resource"))));
}

}  // namespace
}  // namespace kv
