#pragma once

namespace kv {

/// The components and asset types of cities, their scenery and their airports' traffic.
void RegisterCityComponents();

}  // namespace kv
