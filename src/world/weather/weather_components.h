#pragma once

namespace kv {

/// Lets content name the components of this folder, and those of the sky that they build on.
void RegisterWeatherComponents();

}  // namespace kv
