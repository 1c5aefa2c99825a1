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
constexpr int kNearbyItems = 8;
constexpr size_t kCruisingSplit = 4;
constexpr float kRayLift = 100000;

std::string WorldFile(const std::string& name) { return Resources::DataFolder() + "/world_files/" + name; }

}  // namespace

void KVCityAssetBundleLoader::OnCreate() { KVAssetBundle::GetAssetBundle(WorldFile("common")); }

void KVCityAssetBundleLoader::OnDestroy() {
  KVAssetBundle::UnloadAllAssetBundles();
  Resources::CollectGarbage();
}

Object* KVCityAssetBundleLoader::LoadCity(const std::string& cityAssetName) {
  LogWarning("LoadCity: {}", cityAssetName);
  Shader::SetGlobalFloat("TREE_COLOR_MULTIPLIER", cityAssetName == "saintmartin" ? 0.65f : 1);
  SpriteLights::Initialize(1, -0.5f);
  assetBundlePath_ = WorldFile(cityAssetName);
  Object* city = Instantiate(KVAssetBundle::LoadAssetFromAssetBundle<Template>(assetBundlePath_, cityAssetName));
  if (!city) {
    LogError("AssetBundle nao encontrado: {}", cityAssetName);
    SetEnabled(false);
    return nullptr;
  }
  city->SetName(cityAssetName);
  mainCamera_ = Camera::Main();
  mainCameraTransform_ = mainCamera_->Owner();
  const std::vector<Item*> items = city->GetAllInChildren<Item>(Search::All);
  cityItemLoaders_.assign(items.begin(), items.end());
  StartLoadingAirports();
  return city;
}

void KVCityAssetBundleLoader::StartLoadingAirports() {
  split_ = 1;
  airportsToLoad_ = 0;
  for (Item* item : cityItemLoaders_) {
    if (item->itemType != Item::ItemType::Airport) continue;
    ++airportsToLoad_;
    item->Show();
  }
  startedAirports_ = true;
}

void KVCityAssetBundleLoader::StartLoadingTerrains() {
  SortByDistance();
  terrainsToLoad_ = 0;
  const auto requestNearest = [this](Item::ItemType type, int total) {
    for (Item* item : cityItemLoaders_) {
      if (item->itemType != type || terrainsToLoad_ >= total) continue;
      item->Show();
      if (item->requestLoading) ++terrainsToLoad_;
    }
  };
  requestNearest(Item::ItemType::Terrain, kNearbyTerrains);
  requestNearest(Item::ItemType::Tree, kNearbyItems);
  startedTerrains_ = true;
}

bool KVCityAssetBundleLoader::IsStreaming() const {
  return !finishedTerrains_ || isLoadingItem_ || std::ranges::any_of(cityItemLoaders_, [this](const Item* item) {
    return item->IsMissing(mainCamera_->farClipPlane, mainCameraTransform_->Position());
  });
}

void KVCityAssetBundleLoader::OnLateUpdate() {
  if (!mainCamera_) return;
  // A phase with nothing to load has no completion to end it.
  FinishCompletedPhases();
  const float height = GetAircraftHeightFromTerrain();
  const Vec3 cameraPosition = mainCameraTransform_->Position();
  for (size_t index = offset_; index < cityItemLoaders_.size(); index += split_) {
    Item* item = cityItemLoaders_[index];
    if (!item) return;
    if (!isLoadingItem_ && item->requestLoading) {
      isLoadingItem_ = true;
      if (split_ == 1) {
        LoadItem();
        break;
      }
      CallAfter(2 * Time::UnscaledDelta(), [this] { LoadItem(); });
    }
    if (finishedAirports_ && finishedTerrains_ && item->started) {
      item->CustomUpdate(height, mainCamera_->farClipPlane, cameraPosition);
    }
  }
  offset_ = (offset_ + 1) % split_;
}

void KVCityAssetBundleLoader::LoadItem() {
  SortByDistance();
  const auto nearest = std::ranges::find_if(cityItemLoaders_, [](const Item* item) { return item->requestLoading; });
  isLoadingItem_ = nearest != cityItemLoaders_.end();
  if (!isLoadingItem_) return;
  itemToLoad_ = *nearest;
  const auto request = KVAssetBundle::LoadAssetFromAssetBundleAsync<Template>(
      assetBundlePath_, itemToLoad_->Owner()->Name(),
      [self = Ref<KVCityAssetBundleLoader>(this)](const AssetRequest<Template>& finished) {
        if (self) self->OnAssetLoadedAsync(finished.asset);
      });
  if (!request) OnAssetLoadedAsync(nullptr);
}

void KVCityAssetBundleLoader::OnAssetLoadedAsync(const Asset<Template>& source) {
  Item* item = std::exchange(itemToLoad_, nullptr);
  isLoadingItem_ = false;
  if (!item || !source) LogError("loadedPrefab == null");
  if (!item) return;
  if (!source) LogWarning("The city has no usable item \"{}\"", item->Owner()->Name());
  // A failed item counts as done, or the flight would wait for it behind a black screen.
  source ? item->OnAssetLoaded(*source) : item->OnAssetFailed();
  if (item->itemType == Item::ItemType::Airport) --airportsToLoad_;
  if (item->itemType == Item::ItemType::Terrain || item->itemType == Item::ItemType::Tree) --terrainsToLoad_;
  FinishCompletedPhases();
}

void KVCityAssetBundleLoader::FinishCompletedPhases() {
  if (startedAirports_ && airportsToLoad_ == 0 && !finishedAirports_) {
    finishedAirports_ = true;
    AirportsLoaded.Raise();
  }
  if (startedTerrains_ && terrainsToLoad_ == 0 && !finishedTerrains_) {
    finishedTerrains_ = true;
    FinishedLoading(Item::ItemType::Terrain);
  }
}

void KVCityAssetBundleLoader::FinishedLoading(Item::ItemType itemTypeLoaded) {
  if (itemTypeLoaded != Item::ItemType::Terrain) return;
  split_ = kCruisingSplit;
  for (Item* item : cityItemLoaders_) item->started = true;
  NearbyTerrainsLoaded.Raise();
}

void KVCityAssetBundleLoader::SortByDistance() {
  for (Item* item : cityItemLoaders_) item->CalculateDistanceFromCamera(mainCameraTransform_->Position());
  std::ranges::sort(cityItemLoaders_, {}, [](const Item* item) { return item->distanceFromCamera; });
}

float KVCityAssetBundleLoader::GetAircraftHeightFromTerrain() const {
  const Vec3 camera = mainCameraTransform_->Position();
  const auto hit = Physics::Raycast(camera + kUp * kRayLift, kDown, 2 * kRayLift, terrainMask);
  return hit ? camera.y - hit->point.y : camera.y;
}

}  // namespace kv
