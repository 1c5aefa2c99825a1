#pragma once

#include "bake/city/city_files.h"
#include "bake/city/land/landscape.h"

namespace kv::bake {

/// Adds an airport's template, named like its id and relative to its centre.
void AddAirportTemplate(CityFiles& files, const AirportLayout& airport, const Landscape& land);

/// The packaged mesh of a kind of service vehicle.
std::string ServiceVehicleMesh(int kind);

}  // namespace kv::bake
