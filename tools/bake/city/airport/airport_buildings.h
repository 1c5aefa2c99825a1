#pragma once

#include "bake/city/airport/airport_layout.h"
#include "bake/city/scenery/structure.h"

namespace kv::bake {

/// An airport's terminals, hangars, tower, lamp masts and parked aircraft, at their world positions.
Structure BuildAirportBuildings(const AirportLayout& airport);
/// Where the beacon's lamps stand on the tower's roof, beside its mast; for an airport with a tower.
Vec3 TowerBeaconPlace(const AirportLayout& airport);

}  // namespace kv::bake
