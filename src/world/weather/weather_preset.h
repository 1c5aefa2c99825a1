/*
 * Numbers the weather presets; None stays last, past the rows that these numbers select.
 */
#pragma once

namespace kv {

enum class WeatherPreset { Clear, Cirrus, Scattered, Broken, Overcast, LowVisibility, Foggy, Stormy, None };

}  // namespace kv
