#pragma once

#include "bake/city/city_files.h"
#include "bake/city/land/landscape.h"

namespace kv::bake {

/// Adds an airport's template, named like its id and relative to its centre. What it loads only while the camera is
/// near goes to the packaged resources.
void AddAirportTemplate(CityFiles& files, Output& output, const AirportLayout& airport, const Landscape& land);

/// The material of the airports' buildings, which is kept in the cities' common bundle under this name.
inline constexpr std::string_view kAirportMaterialName = "airport_buildings";
Data AirportMaterial();

/// The two lamps of an airport's beacon, white and green back to back, beaming along x; the beacon's template names
/// its packaged mesh "meshes/city/airport_beacon".
MeshData BeaconLamps();

/// The packaged mesh of a kind of service vehicle.
std::string ServiceVehicleMesh(int kind);

}  // namespace kv::bake
