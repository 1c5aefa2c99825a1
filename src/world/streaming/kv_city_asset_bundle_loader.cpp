/*
 * Instantiates a city and then fills in its items one load at a time. LoadCity gathers the item
 * loaders and requests the airports; its user calls StartLoadingTerrains for the second phase.
 * OnLateUpdate looks for items that request loading, LoadItem picks the nearest, and
 * OnAssetLoadedAsync hands over the result and counts it. FinishCompletedPhases raises the events,
 * and after the terrain phase the items get their regular updates, a quarter of them in each
 * frame.
 */
#include "world/streaming/kv_city_asset_bundle_loader.h"

#include <algorithm>

#include "engine/assets/resources.h"
#include "engine/environment/sprite_lights.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/shader.h"
#include "engine/scene/template.h"
#include "framework/kv_asset_bundle.h"

namespace kv {
namespace {

constexpr int kNearbyTerrains = 4;
// A total that includes the terrains: after 4 of them up to 4 trees are requested, after 2 up to
// 6.
constexpr int kNearbyItems = 8;
constexpr size_t kCruisingSplit = 4;
// The ray starts this far above the camera and ends as far below it, so it finds the ground even
// when the camera is underneath.
constexpr float kRayLift = 100000;

std::string WorldFile(const std::string& name) { return Resources::DataFolder() + "/world_files/" + name; }

}  // namespace

// TreeArea takes its meshes from this same bundle when UseAssetBundle is set.
void KVCityAssetBundleLoader::OnCreate() { KVAssetBundle::GetAssetBundle(WorldFile("common")); }

void KVCityAssetBundleLoader::OnDestroy() {
  KVAssetBundle::UnloadAllAssetBundles();
  Resources::CollectGarbage();
}

Object* KVCityAssetBundleLoader::LoadCity(const std::string& cityAssetName) {
  LogWarning("LoadCity: {}", cityAssetName);
  Shader::SetGlobalFloat("TREE_COLOR_MULTIPLIER", cityAssetName == "saintmartin" ? 0.65f : 1);
  SpriteLights::Initialize(1, -0.5f);
  assetBundlePath = WorldFile(cityAssetName);
  Object* city = Instantiate(KVAssetBundle::LoadAssetFromAssetBundle<Template>(assetBundlePath, cityAssetName));
  if (!city) {
    LogError("AssetBundle nao encontrado: {}", cityAssetName);
    SetEnabled(false);
    return nullptr;
  }
  city->SetName(cityAssetName);
  mainCamera = Camera::Main();
  mainCameraTransform = mainCamera->Owner();
  const std::vector<Item*> items = city->GetAllInChildren<Item>(Search::All);
  cityItemLoaders.assign(items.begin(), items.end());
  StartLoadingAirports();
  return city;
}

// Only counts and requests. Even a city without airports gets its event from a later
// FinishCompletedPhases, so listeners can be added after LoadCity returns.
void KVCityAssetBundleLoader::StartLoadingAirports() {
  split = 1;
  airportsToLoad = 0;
  for (Item* item : cityItemLoaders) {
    if (item->itemType != Item::ItemType::Airport) continue;
    ++airportsToLoad;
    item->Show();
  }
  startedAirports = true;
}

void KVCityAssetBundleLoader::StartLoadingTerrains() {
  SortByDistance();
  terrainsToLoad = 0;
  const auto requestNearest = [this](Item::ItemType type, int total) {
    for (Item* item : cityItemLoaders) {
      if (item->itemType != type || terrainsToLoad >= total) continue;
      item->Show();
      // An item that requests nothing has no load to bring the count down again, so counting it
      // would keep the phase open.
      if (item->requestLoading) ++terrainsToLoad;
    }
  };
  requestNearest(Item::ItemType::Terrain, kNearbyTerrains);
  requestNearest(Item::ItemType::Tree, kNearbyItems);
  startedTerrains = true;
}

bool KVCityAssetBundleLoader::IsStreaming() const {
  return !finishedTerrains || isLoadingItem || std::ranges::any_of(cityItemLoaders, [this](const Item* item) {
    return item->IsMissing(mainCamera->farClipPlane, mainCameraTransform->Position());
  });
}

void KVCityAssetBundleLoader::OnLateUpdate() {
  // The camera is set only once LoadCity has found its city.
  if (!mainCamera) return;
  // A phase with nothing to load has no completion to end it.
  FinishCompletedPhases();
  const float height = GetAircraftHeightFromTerrain();
  const Vec3 cameraPosition = mainCameraTransform->Position();
  // With a split of 4 and an offset of 1, this frame visits items 1, 5, 9 and so on, and the next
  // one starts at 2.
  for (size_t index = offset; index < cityItemLoaders.size(); index += split) {
    Item* item = cityItemLoaders[index];
    if (!item) return;
    if (!isLoadingItem && item->requestLoading) {
      // Set before the load itself, so that no second one is scheduled during the delay.
      isLoadingItem = true;
      if (split == 1) {
        LoadItem();
        // LoadItem has sorted the list, so the index no longer stands for the same place in it.
        break;
      }
      CallAfter(2 * Time::UnscaledDelta(), [this] { LoadItem(); });
    }
    if (finishedAirports && finishedTerrains && item->started) {
      item->CustomUpdate(height, mainCamera->farClipPlane, cameraPosition);
    }
  }
  offset = (offset + 1) % split;
}

// Chooses afresh rather than taking the item that caused the call, since the camera may have moved
// during the delay. The item's object name is also the name of its template in the bundle.
void KVCityAssetBundleLoader::LoadItem() {
  SortByDistance();
  const auto nearest = std::ranges::find_if(cityItemLoaders, [](const Item* item) { return item->requestLoading; });
  // Clears the flag when nothing requests loading any more; otherwise no load would ever start
  // again.
  isLoadingItem = nearest != cityItemLoaders.end();
  if (!isLoadingItem) return;
  itemToLoad = *nearest;
  const auto request = KVAssetBundle::LoadAssetFromAssetBundleAsync<Template>(
      assetBundlePath, itemToLoad->Owner()->Name(),
      [self = Ref<KVCityAssetBundleLoader>(this)](const AssetRequest<Template>& finished) {
        if (self) self->OnAssetLoadedAsync(finished.asset);
      });
  // Without a request this is handled as a failed load, which frees the loader for the next item.
  if (!request) OnAssetLoadedAsync(nullptr);
}

void KVCityAssetBundleLoader::OnAssetLoadedAsync(const Asset<Template>& source) {
  // The item may have gone while its asset was loading, so it is checked separately from the
  // asset.
  Item* item = std::exchange(itemToLoad, nullptr);
  isLoadingItem = false;
  if (!item || !source) LogError("loadedPrefab == null");
  if (!item) return;
  if (!source) LogWarning("The city has no usable item \"{}\"", item->Owner()->Name());
  // A failed item counts as done, or the flight would wait for it behind a black screen.
  source ? item->OnAssetLoaded(*source) : item->OnAssetFailed();
  if (item->itemType == Item::ItemType::Airport) --airportsToLoad;
  // Terrains and trees that arrive after their phase take the count below zero; the finished flags
  // keep that from mattering.
  if (item->itemType == Item::ItemType::Terrain || item->itemType == Item::ItemType::Tree) --terrainsToLoad;
  FinishCompletedPhases();
}

// The started flags are needed because the counts begin at 0. Each finished flag is set before its
// event, so a listener that leads back here can't raise it twice. If a listener of AirportsLoaded
// starts the terrains and none are requested, the second check ends that phase at once.
void KVCityAssetBundleLoader::FinishCompletedPhases() {
  if (startedAirports && airportsToLoad == 0 && !finishedAirports) {
    finishedAirports = true;
    AirportsLoaded.Raise();
  }
  if (startedTerrains && terrainsToLoad == 0 && !finishedTerrains) {
    finishedTerrains = true;
    FinishedLoading(Item::ItemType::Terrain);
  }
}

// Ends the hurried phase, in which every item is visited each frame and loads start without delay.
void KVCityAssetBundleLoader::FinishedLoading(Item::ItemType itemTypeLoaded) {
  if (itemTypeLoaded != Item::ItemType::Terrain) return;
  split = kCruisingSplit;
  for (Item* item : cityItemLoaders) item->started = true;
  NearbyTerrainsLoaded.Raise();
}

// Changes the indices of the items, so a loop over them can't go on after it. All distances are
// refreshed first, as the comparison reads the stored ones.
void KVCityAssetBundleLoader::SortByDistance() {
  for (Item* item : cityItemLoaders) item->CalculateDistanceFromCamera(mainCameraTransform->Position());
  std::ranges::sort(cityItemLoaders, {}, [](const Item* item) { return item->distanceFromCamera; });
}

// Falls back to the height above zero where the ray meets no terrain.
float KVCityAssetBundleLoader::GetAircraftHeightFromTerrain() const {
  const Vec3 camera = mainCameraTransform->Position();
  const auto hit = Physics::Raycast(camera + kUp * kRayLift, kDown, 2 * kRayLift, terrainMask);
  return hit ? camera.y - hit->point.y : camera.y;
}

}  // namespace kv
