/*
 * Registers the engine's environment components first and then the weather components in a single
 * call, so that a caller needs just this one function.
 */
#include "world/weather/weather_components.h"

#include "engine/environment/sky.h"
#include "world/weather/camera_rain.h"
#include "world/weather/kv_cloud_system.h"
#include "world/weather/kv_effect_cloud_on_camera.h"
#include "world/weather/kv_wind_sock.h"
#include "world/weather/rain_manager.h"
#include "world/weather/shadow_distance.h"
#include "world/weather/sky_utilities.h"
#include "world/weather/turbo_clouds.h"

namespace kv {

void RegisterWeatherComponents() {
  RegisterEnvironmentComponents();
  // A component class that is missing from this list stays unregistered by this call, so new ones
  // must be added here.
  RegisterComponents<WeatherManager, WeatherScene, TurboClouds, KVCloudSystem, KVEffectCloudOnCamera, RainManager,
                     CameraRain, WaterRipple, DimAtNight, KVWindSock, AirportWindSock, CopyDirectionalLightParameters,
                     SkyManager, SkyFog, ChangeEnviroment, HolofoteRotate, ShadowDistance>();
}

}  // namespace kv
