#pragma once

#include "bake/missions/mission_file.h"
#include "engine/assets/image_data.h"

namespace kv::bake {

/// Starts the game on the baked data, stages the moment that the mission's file asks for, and draws it without the
/// HUD. The aircraft is carried there, not flown. Once in a process.
ImageData PhotographMission(const MissionFile& mission, int width, int height);

}  // namespace kv::bake
