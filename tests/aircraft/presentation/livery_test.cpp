/*
 * Loads liveries from small bundles written to the test's own data folder and checks which picture
 * ends up on which part. Every picture is one pixel high and has a unique width, so reading a
 * texture's width back tells where it came from. The tests cover the choice of folder and livery,
 * repainting, and how long textures and bundles stay loaded.
 */
#include "aircraft/presentation/presentation_fixture.h"
#include "engine/assets/bundle.h"
#include "engine/assets/image_data.h"
#include "engine/effects/blob_shadow_projector.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"

namespace kv {
namespace {

/// Each picture has a width of its own, by which the tests know it.
class LiveryTest : public PresentationTest {
 protected:
  // kNone is 0, a width no picture has, so a missing material or texture can't be taken for a
  // picture. A new picture needs only a new enumerator and its bundle.
  enum Picture { kNone, kRedHigh, kRedLow, kFreight, kHelicopter, kMask, kPanel, kShadow };

  LiveryTest() {
    const std::pair<std::string, Picture> bundles[] = {
        {"airplane/livery_high/red", kRedHigh},     {"airplane/livery_low/red", kRedLow},
        {"airplane/livery_high/freight", kFreight}, {"helicopter/livery_high/red", kHelicopter},
        {"airplane/set_high/mask", kMask},          {"airplane/cockpit/panel", kPanel},
        {"airplane/shadow/outline", kShadow}};
    for (const auto& [path, width] : bundles) {
      // The picture inside is named after the last part of the path: airplane/livery_high/red
      // holds red.png.
      const Bytes bundle = Bundle::Pack({{std::string(FileName(path)) + ".png", ImageData(width, 1).Encode()}});
      EXPECT_TRUE(WriteFile(data_ / ("aircraft_textures/" + path + ".resource"), bundle));
    }
  }

  // Panel hangs below Body but fills a slot of its own, so painting the body's children has to
  // leave the panel and its lever to the cockpit's picture. Lens comes with a material, which
  // painting must not replace.
  static KVAircraftConfig& MakeUnpainted() {
    Object* root = Build(R"({"parameters": {"mesh": {"MeshRenderer": {}}}, "children": [
        {"name": "Body", "components": "$mesh", "children": [
          {"name": "Flap", "components": "$mesh"},
          {"name": "Lens", "components": {"MeshRenderer": {"material": {"shader": "Unlit"}}}},
          {"name": "Panel", "components": "$mesh", "children": [{"name": "Lever", "components": "$mesh"}]}]},
        {"name": "Seats", "components": "$mesh"}, {"name": "Hold", "components": "$mesh"},
        {"name": "airplane_shadow", "components": {"BlobShadowProjector": {}}}]})");
    KVAircraftConfig& config = MakeAircraft(root).aircraftConfig;
    // The texture names are in mixed case and the bundle paths in lower case, so every load also
    // checks that case does not matter. The third value marks a cargo livery.
    config.liveryList = {{"Red", "RED"}, {"Freight", "Freight", true}};
    config.texture_set = "Mask";
    config.texture_shadow = "Outline";
    config.cockpit_day = "Panel";
    config.AIRPLANE_AIRPLANE = &Part(config, "Body");
    config.COCKPIT_COCKPIT = &Part(config, "Panel");
    config.AIRPLANE_OPACITY_DEFAULT = &Part(config, "Seats");
    config.AIRPLANE_OPACITY_CARGO = &Part(config, "Hold");
    return config;
  }

  static MeshRenderer& Part(const KVAircraftConfig& config, std::string_view name) {
    return *config.aircraft->Owner()->FindDescendant(name)->Get<MeshRenderer>();
  }

  // Reads _MainTex unless told otherwise; the other properties tell apart pictures that share one
  // material.
  static int PictureOn(const Renderer& renderer, std::string_view property = "_MainTex") {
    const auto texture = renderer.material ? renderer.material->GetTexture(property) : nullptr;
    return texture ? texture->Width() : kNone;
  }
};

TEST_F(LiveryTest, PaintsEachSlotWithItsMovingPartsAndRepaintsThem) {
  KVAircraftConfig& config = MakeUnpainted();
  // After the index, the flags stand for the cockpit, the high set and the helicopter folder: here
  // the red livery from airplane/livery_high, with the cockpit's renderers on.
  config.LoadTexture(0, true, true, false);
  EXPECT_EQ(PictureOn(Part(config, "Flap")), kRedHigh);
  EXPECT_EQ(PictureOn(Part(config, "Flap"), "_WindowMask"), kMask);
  EXPECT_EQ(PictureOn(Part(config, "Lever"), "_DayTex"), kPanel);
  EXPECT_EQ(PictureOn(Part(config, "Lens")), kNone) << "it has a material of its own";
  EXPECT_EQ(PictureOn(*config.aircraft->Owner()->GetInChildren<BlobShadowProjector>()), kShadow);
  EXPECT_TRUE(Part(config, "Lever").IsEnabled());
  EXPECT_TRUE(Part(config, "Seats").Owner()->IsActive());
  EXPECT_FALSE(Part(config, "Hold").Owner()->IsActive());

  // The same aircraft is painted again, now without a cockpit and with a cargo livery, so the
  // lever's renderer goes off and Hold takes the place of Seats.
  config.LoadTexture(1, false, true, false);
  EXPECT_EQ(PictureOn(Part(config, "Flap")), kFreight);
  EXPECT_FALSE(Part(config, "Lever").IsEnabled());
  EXPECT_FALSE(Part(config, "Seats").Owner()->IsActive());
  EXPECT_TRUE(Part(config, "Hold").Owner()->IsActive());

  config.ReleaseTextures();
  EXPECT_THAT(Bundle::Opened(), testing::IsEmpty()) << "not even the first livery's";
}

TEST_F(LiveryTest, ChoosesTheFolderAndFallsBackToTheFirstLivery) {
  KVAircraftConfig& config = MakeUnpainted();
  config.LoadTexture(0, false, true, true);
  EXPECT_EQ(PictureOn(Part(config, "Body")), kHelicopter);
  // One past the end of the two liveries and one before the start. The log is made anew for each
  // index, so each must report its own error.
  for (const int index : {2, -1}) {
    const ErrorLog errors;
    config.LoadTexture(index, false, false, false);
    EXPECT_EQ(PictureOn(Part(config, "Body")), kRedLow);
    EXPECT_THAT(errors.Lines(), testing::Contains(fmt::format("[PARSER] nao encontrada livery no indice: {}", index)));
  }
}

TEST_F(LiveryTest, AnAircraftKeepsItsPaintWhenAnotherOfTheSameLiveryIsDestroyed) {
  KVAircraftConfig& doomed = MakeUnpainted();
  KVAircraftConfig& survivor = MakeUnpainted();
  doomed.LoadTexture(0, false, false, false);
  survivor.LoadTexture(0, false, false, false);
  // A weak pointer, so that the test itself does not keep the texture alive.
  const std::weak_ptr<Texture> shared = Part(doomed, "Body").material->GetTexture("_MainTex");

  Destroy(doomed.aircraft->Owner());
  engine_.Run(0.1);
  // With no bundle open, the survivor's material is what still holds the texture. It must go once
  // that aircraft is destroyed too.
  ASSERT_THAT(Bundle::Opened(), testing::IsEmpty());
  EXPECT_EQ(PictureOn(Part(survivor, "Body")), kRedLow);
  EXPECT_FALSE(shared.expired());

  Destroy(survivor.aircraft->Owner());
  engine_.Run(0.1);
  EXPECT_TRUE(shared.expired());
}

}  // namespace
}  // namespace kv
