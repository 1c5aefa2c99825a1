#pragma once

#include "bake/city/scenery/structure.h"

// Small models of things that move or could. Each faces +z and stands or floats at y = 0.
namespace kv::bake {

/// An airliner of 38 m; scaled down, it passes for a business jet.
Structure ParkedAirliner(Vec3 tailColour);
/// A twin-engined feeder of 16 m with a high wing.
Structure ParkedCommuter(Vec3 trimColour);

inline constexpr int kServiceVehicleKinds = 3;
/// A fuel truck, a bus or a baggage train.
Structure ServiceVehicle(int kind);

Structure Yacht(bool sailing);
Structure Liner();
Structure Freighter();

}  // namespace kv::bake
