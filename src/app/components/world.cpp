/*
 * Registers the city and weather component types behind the single call RegisterWorldComponents.
 */
#include "app/components/components.h"
#include "world/streaming/streaming_components.h"
#include "world/weather/weather_components.h"

namespace kv {

void RegisterWorldComponents() {
  RegisterCityComponents();
  RegisterWeatherComponents();
}

}  // namespace kv
