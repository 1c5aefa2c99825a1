#pragma once

#include <string>

#include "bake/aircraft/model/aircraft_model.h"
#include "bake/aircraft/paint/livery.h"
#include "bake/aircraft/template_node.h"

namespace kv::bake {

/// The player's aircraft has a cockpit and camera mounts; one flown by the computer or over the network has neither.
enum class Pilot { Player, Other };

/// The whole template: flight model, meshes, animation, appearance, lights, effects and sounds.
Data AssembleAircraft(const AircraftDescription& aircraft, const AircraftModel& model,
                      const std::vector<Livery>& liveries, Pilot pilot);

/// The packaged name of a part's mesh.
std::string MeshName(const AircraftDescription& aircraft, const ModelPart& part);
/// The name of one of the pictures that all liveries share: "set", "shadow", "day" or "night".
std::string SharedTextureName(const AircraftDescription& aircraft, const std::string& kind);

// The steps that follow the flight model and the meshes.
void AddLights(const AircraftDescription& aircraft, TemplateNode& root);
void AddEffects(const AircraftDescription& aircraft, TemplateNode& root);
void AddSounds(const AircraftDescription& aircraft, TemplateNode& root);

/// The fields of a `KVParticlesConfig` that plays "effects/<name>" below `parent`.
Data EffectRecord(const std::string& name, const TemplateNode& parent, bool looping, float scale);
/// The objects of the flight model's wheels, in the description's order.
std::vector<TemplateNode*> WheelNodes(const AircraftDescription& aircraft, TemplateNode& root);

}  // namespace kv::bake
