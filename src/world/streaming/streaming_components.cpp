#include "world/streaming/streaming_components.h"

#include "world/airport_life/airport_life_manager.h"
#include "world/streaming/city_info.h"
#include "world/streaming/ground/city_ground.h"
#include "world/streaming/ground/scatter_renderer.h"
#include "world/streaming/kv_city_asset_bundle_loader.h"
#include "world/streaming/scenery/runway_lights_loader.h"
#include "world/streaming/simulation_area_bounds.h"

namespace kv {

void RegisterCityComponents() {
  RegisterComponents<KVCityAssetBundleLoader, AssetBundleCityItemLoader, CityInfo, SimulationAreaBounds>();
  RegisterComponents<CityGround, TerrainSurface, ScatterRenderer, RunwayLightsLoader>();
  RegisterComponents<AirportLifeManager, ReferenceAirportLifeManager, TaxiRouteTruck>();
  RegisterAsset<ScatterData>({".scatter"}, [](const AssetFile& file) { return std::make_shared<ScatterData>(ScatterData::Decode(file.bytes)); });
}

}  // namespace kv
