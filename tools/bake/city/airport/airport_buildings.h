#pragma once

#include "bake/city/airport/airport_layout.h"
#include "bake/city/scenery/structure.h"

namespace kv::bake {

/// An airport's terminals, hangars, tower, lamp masts and parked aircraft, at their world positions.
Structure BuildAirportBuildings(const AirportLayout& airport);

}  // namespace kv::bake
