#pragma once

#include "engine/assets/asset_store.h"
#include "engine/scene/component.h"
#include "world/streaming/asset_bundle_city_item_loader.h"

namespace kv {

class Camera;

/// Streams a city from its bundle, one item at a time: first every airport, then the terrain and forests nearest to the
/// camera, and from then on whatever comes within range.
class KVCityAssetBundleLoader : public Component {
 public:
  /// After the camera has moved.
  static constexpr int kOrder = 1000;

  /// Each is raised once, also when items are missing or damaged, and never from within the call that starts its phase.
  Event<> AirportsLoaded;
  Event<> NearbyTerrainsLoaded;
  /// What the camera's height is measured against.
  LayerMask terrainMask;

  /// The city's root, or null (with an error logged) when there is no such city. The main camera must exist.
  Object* LoadCity(const std::string& cityAssetName);
  void StartLoadingTerrains();
  /// Whether anything that is in range has yet to arrive.
  bool IsStreaming() const;

  void Describe(Fields& fields) override {
    KV_FIELDS(terrainMask);
    KV_OPERATIONS(LoadItem);
  }
  void OnCreate() override;
  void OnLateUpdate() override;
  void OnDestroy() override;

 private:
  using Item = AssetBundleCityItemLoader;

  void StartLoadingAirports();
  void LoadItem();
  void OnAssetLoadedAsync(const Asset<Template>& source);
  void FinishCompletedPhases();
  void FinishedLoading(Item::ItemType itemTypeLoaded);
  void SortByDistance();
  float GetAircraftHeightFromTerrain() const;

  Ref<Camera> mainCamera;
  Ref<Object> mainCameraTransform;
  std::string assetBundlePath;
  std::vector<Ref<Item>> cityItemLoaders;
  Ref<Item> itemToLoad;
  /// A load is running or scheduled.
  bool isLoadingItem = false;
  int airportsToLoad = 0;
  bool startedAirports = false;
  bool finishedAirports = false;
  int terrainsToLoad = 0;
  bool startedTerrains = false;
  bool finishedTerrains = false;
  /// Each frame visits every `split`th item, from `offset` on.
  size_t offset = 0;
  size_t split = 1;
};

}  // namespace kv
