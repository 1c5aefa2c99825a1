/*
 * Makes the component classes of cities, scenery and airport traffic known to the engine by type,
 * and ties the ".scatter" file extension to its decoder. All of it happens in one function that
 * keeps no state of its own.
 */
#include "world/streaming/streaming_components.h"

#include "world/airport_life/airport_life_manager.h"
#include "world/streaming/city_info.h"
#include "world/streaming/ground/city_ground.h"
#include "world/streaming/ground/scatter_renderer.h"
#include "world/streaming/kv_city_asset_bundle_loader.h"
#include "world/streaming/scenery/material_loaders.h"
#include "world/streaming/scenery/nearby_scenery.h"
#include "world/streaming/scenery/night_renderer.h"
#include "world/streaming/scenery/runway_lights_loader.h"
#include "world/streaming/scenery/scenery_adjusters.h"
#include "world/streaming/scenery/world_records.h"
#include "world/streaming/simulation_area_bounds.h"

namespace kv {

void RegisterCityComponents() {
  RegisterComponents<KVCityAssetBundleLoader, AssetBundleCityItemLoader, CityInfo, SimulationAreaBounds>();
  RegisterComponents<CityGround, TerrainSurface, ScatterRenderer, NightRenderer, NightSwitch, RunwayLightsLoader>();
  RegisterComponents<AirportLifeManager, ReferenceAirportLifeManager, TaxiRouteTruck>();
  RegisterComponents<CustomizableMaterialLoader, ChangeMaterial, NearCameraSwitch, TreeArea, SpawnBuildings>();
  RegisterComponents<AdjustTerrainOffset, RemoveLods, TerrainSla>();
  RegisterComponents<TempBuildingInfos, SectorInfo, WorldInfo, GameTreeInfos, AirportInfoPoser, AirportMaterialInfo>();
  // These classes add no fields or behaviour to Component, but are registered by type like the
  // others.
  RegisterComponents<CityItemLoadManager, GenericCityItemLoader, AirportMaterialsLoader, BundleMaterialLoader,
                     CityMaterialAltitudeControl, LoadAirportBuildings, LoadCity, KVWindSystem>();
  // The function receives the file's bytes and hands back a new ScatterData under shared
  // ownership, so several holders can keep one decoded asset alive.
  RegisterAsset<ScatterData>({".scatter"}, [](const AssetFile& file) {
    return std::make_shared<ScatterData>(ScatterData::Decode(file.bytes));
  });
}

}  // namespace kv
