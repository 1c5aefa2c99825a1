#pragma once

#include "bake/missions/mission_file.h"
#include "bake/sound/speech.h"

namespace kv::bake {

/// A message's clip, and the second at which each of its sentences starts.
struct Recording {
  std::string clip;
  std::vector<float> starts;
};
using Recorder = std::function<Recording(const std::vector<std::string>& sentences, Voice voice)>;

/// Spells a mission's steps out as objects and components. Throws a `ContentError` that names the file and the step.
Data MissionTemplate(const MissionFile& mission, const Recorder& record);

}  // namespace kv::bake
