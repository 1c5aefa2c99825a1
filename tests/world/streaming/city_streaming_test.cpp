/*
 * Tests how a city is streamed in around a camera that carries the loader. A test adds items and
 * calls LoadTown, which packs them into a bundle in a temporary folder and has the loader open it;
 * running the game then loads them in two phases, and the fixture notes what is in at the end of
 * each. The last tests use a baked city and a small hand-made scene instead.
 */
#include <algorithm>

#include "app/game.h"
#include "engine/assets/bundle.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/scene.h"
#include "support/test_support.h"
#include "world/streaming/city_info.h"
#include "world/streaming/ground/city_ground.h"
#include "world/streaming/kv_city_asset_bundle_loader.h"
#include "world/streaming/scenery/material_loaders.h"
#include "world/streaming/scenery/nearby_scenery.h"
#include "world/streaming/scenery/scenery_adjusters.h"
#include "world/streaming/scenery/world_records.h"

namespace kv {
namespace {

using testing::ElementsAre;
using Item = AssetBundleCityItemLoader;

/// A camera with a loader, and a small city of its own beside the baked ones.
class CityStreaming : public testing::Test {
 protected:
  CityStreaming()
      : game({.headless = true, .engine = {.dataFolder = BakedData()}, .online = {.profileFolder = folder.Path()}}) {
    camera = Build(R"({"tag": "MainCamera", "position": [0, 200, 0], "components": {
        "Camera": {"farClipPlane": 1000}, "KVCityAssetBundleLoader": {"terrainMask": ["KV_GROUND"]}}})");
    loader = camera->Get<KVCityAssetBundleLoader>();
    loader->AirportsLoaded.SubscribeForever([this] {
      phases.push_back(LoadedItems());
      // The second phase does not begin by itself: whoever listens for the airports has to start
      // it.
      loader->StartLoadingTerrains();
    });
    loader->NearbyTerrainsLoaded.SubscribeForever([this] { phases.push_back(LoadedItems()); });
  }

  /// An item `metres` east of the camera.
  void AddItem(const std::string& name, float metres, bool airport = false, const std::string& content = "{}") {
    (airport ? airports : others)
        .Push(Data::Map({{"name", name},
                         {"position", Vec3(metres, 200, 0)},
                         {"components", Data::Map({{"AssetBundleCityItemLoader", Data::Map()}})}}));
    // An item with empty content is listed in the city but has no file, so that loading it fails.
    if (!content.empty()) files[name + ".json"] = content;
  }

  // Call this after the last AddItem, since it packs what has been added up to then.
  void LoadTown() {
    others.Push(Data::Map({{"name", "town_airports"}, {"children", airports}}));
    // The id is a path that leads out of the cities' folder to this test's own.
    std::string id;
    // This climbs one level more than the data folder's path has slashes: three times for a path
    // such as /a/b. At the root a further step up changes nothing. The leading slash of the
    // temporary folder is dropped because the climb already ends in one.
    for (auto depth = std::ranges::count(BakedData(), '/'); depth >= 0; --depth) id += "../";
    id += folder.Path().substr(1) + "/town";
    // The city's file is stored under the same long id that LoadCity is given below.
    files[id + ".json"] = Data::Map({{"children", others}}).Dump();
    ASSERT_TRUE(WriteFile(folder.Path() + "/town.resource", Bundle::Pack(files)));
    city = loader->LoadCity(id);
    ASSERT_NE(city, nullptr);
  }

  // The names follow the hierarchy and not the order of loading. The city has to be set by then,
  // so neither event may be raised from within LoadCity.
  std::string LoadedItems() const {
    std::string names;
    for (const Item* item : city->GetAllInChildren<Item>(Search::All))
      names += item->loaded ? item->Owner()->Name() + " " : "";
    return names;
  }

  // The folder stands before the game because the game takes its path when constructed, and so it
  // is also removed after the game is gone.
  TemporaryFolder folder;
  Game game;
  ErrorLog log;
  Object* camera = nullptr;
  KVCityAssetBundleLoader* loader = nullptr;
  Object* city = nullptr;
  Data airports = Data::List(), others = Data::List();
  std::map<std::string, Bytes> files;
  std::vector<std::string> phases;
};

TEST_F(CityStreaming, LoadsAirportsThenTheNearestGroundThenWhateverIsInRange) {
  AddItem("AAAA", 9000, true);
  AddItem("bridge", 10);
  for (int index = 0; index < 5; ++index) {
    // These lie at 500, 400, 300, 200 and 100 m, and the forests at 0, 600, 1200, 1800 and 2400 m.
    AddItem("terrain" + std::to_string(index), 500 - 100 * static_cast<float>(index));
    AddItem("Terrain_forest" + std::to_string(index), 600 * static_cast<float>(index));
  }
  LoadTown();
  EXPECT_TRUE(phases.empty());
  game.Run(2);
  // The second phase ends with the four nearest of each kind of ground. Missing are terrain0, the
  // farthest of its kind at 500 m, and Terrain_forest4. The bridge is only 10 m away but is not
  // ground, so it comes later.
  EXPECT_THAT(
      phases,
      ElementsAre(
          "AAAA ",
          "Terrain_forest0 terrain1 Terrain_forest1 terrain2 Terrain_forest2 terrain3 Terrain_forest3 terrain4 AAAA "));
  EXPECT_FALSE(loader->IsStreaming());
  EXPECT_NE(city->Find("bridge/bridge"), nullptr);
  EXPECT_EQ(city->Find("Terrain_forest4")->ChildCount(), 0) << "it is beyond twice the far plane";
  const Object* airport = city->Find("town_airports/AAAA/AAAA");
  EXPECT_FALSE(airport->IsActive());

  // The range is twice the far plane, 2000 m. From here the airport at 9000 is 1900 m away and is
  // shown, while the bridge at 10 is 7090 m away and is hidden, though it stays loaded.
  camera->SetPosition({7100, 200, 0});
  game.Run(0.2);
  EXPECT_TRUE(airport->IsActive());
  EXPECT_FALSE(city->Find("bridge/bridge")->IsActive());
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(CityStreaming, FlattensATerrainAndSinksOnlyItsSurface) {
  AddItem(
      "terrain", 0, false,
      R"({"children": [{"name": "hill_renderer", "components": {"MeshRenderer": {"material": {"shader": "TerrainSea", "queue": 1}}},
      "children": [{"name": "hut", "position": [0, 5, 0], "components": {"MeshRenderer": {"material": {"shader": "SpriteLightOmniSimple"}}}}]}]})");
  LoadTown();
  game.Run(1);
  // In the item's file the hut is a child of the hill; here both have to be side by side. Only so
  // can the surface sink by 20 while the hut keeps its height of 5.
  const Object* surface = city->Find("terrain/child-terrain/hill_renderer");
  const Object* hut = city->Find("terrain/child-terrain/hut");
  ASSERT_TRUE(surface && hut);
  EXPECT_FLOAT_EQ(surface->LocalPosition().y, -20);
  EXPECT_FLOAT_EQ(hut->LocalPosition().y, 5);
  // The queue of 1 in the item's file must not survive loading.
  EXPECT_EQ(surface->Get<Renderer>()->material->state.queue, 2500);
  EXPECT_EQ(hut->Get<Renderer>()->material->state.queue, 5000);
}

TEST_F(CityStreaming, MissingAndDamagedItemsAreLoggedOnceAndBothPhasesEnd) {
  AddItem("GONE", 0, true, "");
  // This content is JSON that breaks off, whereas the airport above has no file at all. Either way
  // the item has to count as finished, or its phase would never end.
  AddItem("terrain_damaged", 10, false, "{\"children\": [");
  AddItem("terrain_sound", 20);
  LoadTown();
  game.Run(3);
  EXPECT_THAT(phases, ElementsAre("", "terrain_sound "));
  // There is one message for each of the two items, even after three seconds, so a failed load is
  // not tried again.
  EXPECT_EQ(std::ranges::count(log.Lines(), "loadedPrefab == null"), 2);
  EXPECT_FALSE(loader->IsStreaming());
}

TEST_F(CityStreaming, AnEmptyCityEndsBothPhasesAndAMissingOneSwitchesTheLoaderOff) {
  LoadTown();
  game.Run(0.2);
  // With nothing to load, the end of each phase still has to be announced, since listeners wait
  // for it.
  EXPECT_EQ(phases.size(), 2u);
  EXPECT_EQ(loader->LoadCity("atlantis"), nullptr);
  EXPECT_FALSE(loader->IsEnabled());
  EXPECT_THAT(log.Lines(), testing::Contains("AssetBundle nao encontrado: atlantis"));
}

TEST_F(CityStreaming, AnAirportsNearbySceneryComesAndGoesWithTheCamera) {
  // Twice this is 30000 m, a little more than the 28672 to which the city's bounds reach along an
  // axis.
  camera->Get<Camera>()->farClipPlane = 15000;
  city = loader->LoadCity("saintmartin");
  EXPECT_EQ(Horizontal(city->Get<CityInfo>()->cityBounds.max), Vec3(28672, 0, 28672));
  const Object* airport = city->Find("saintmartin_airports/TNCM");
  // The third round shows that scenery which was removed can come back.
  for (const bool near : {true, false, true}) {
    camera->SetPosition(airport->Position() + kUp * (near ? 100.0f : 5000.0f));
    game.Run(3);
    EXPECT_EQ(airport->GetInChildren<SpawnBuildings>()->Owner()->ChildCount(), near ? 1 : 0);
    EXPECT_EQ(airport->GetInChildren<TreeArea>()->Get<MeshRenderer>()->mesh != nullptr, near);
  }
  auto* materials = airport->GetInChildren<CustomizableMaterialLoader>();
  const Renderer* buildings = materials->Get<Renderer>();
  EXPECT_TRUE(buildings->IsEnabled() && buildings->material);
  materials->StartLoadItens();
  // The buildings are hidden while their material is loading and appear again once it is there.
  EXPECT_FALSE(buildings->IsEnabled());
  game.Run(0.1);
  EXPECT_TRUE(buildings->IsEnabled());
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(CityStreaming, AuthoringAidsRaiseDropAndRepaintScenery) {
  Object* root = Build(R"({"name": "town", "components": {"AdjustTerrainOffset": {"source": ".", "city": "town"},
      "ChangeMaterial": {"parent": "sheds", "newMaterial": {"shader": "Unlit"}}}, "children": [
      {"name": "floor", "position": [0, -10, 0], "components": {"BoxCollider": {"size": [50, 2, 50]}}},
      {"name": "sheds", "components": {"RemoveLods": {}}, "children": [
        {"name": "b", "components": {"MeshRenderer": {"material": {"shader": "Plain"}}}},
        {"name": "a", "components": {"MeshRenderer": {"material": {"shader": "Matte"}}}}]}]})");
  auto* adjuster = root->Get<AdjustTerrainOffset>();
  adjuster->GetObjects();
  // A second call must not list the city again.
  adjuster->GetObjects();
  ASSERT_EQ(adjuster->cityConfigs.size(), 1u);
  for (auto& item : adjuster->cityConfigs[0].items) item.itemOffset = 1;
  adjuster->shaderConfigs = {{"Matte", 3}};
  adjuster->ApplyOffsets();
  // The item's own offset of 1 and the 3 for its shader add up to 4; the other shed has no entry
  // for its shader and gets only 1.
  EXPECT_EQ(root->Find("sheds/a")->Position().y, 4);
  EXPECT_EQ(root->Find("sheds/b")->Position().y, 1);

  // Setting the flag changes nothing by itself; the component acts on it in the frames that
  // follow.
  root->Get<ChangeMaterial>()->changeMaterial = true;
  game.Run(0.1);
  EXPECT_EQ(root->Find("sheds/b")->Get<Renderer>()->material->GetShader()->Name(), "Unlit");
  root->GetInChildren<RemoveLods>()->doRay();
  // The floor's box is centred at -10 and 2 high, so its top, onto which the sheds drop, is at -9.
  EXPECT_NEAR(root->Find("sheds/a")->Position().y, -9, 0.01f);

  EXPECT_EQ(BuildingInfo::BuildingIndexByName.size(), 59u);
  EXPECT_EQ(BuildingInfo::BuildingNameByIndex.at(30), "teto cinza telhado084");
}

}  // namespace
}  // namespace kv
