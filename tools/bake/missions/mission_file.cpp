/*
 * Turns the mission files into records: each is filled from its data, given its path and stripped
 * of step groups, and the whole list is then sorted for its readers.
 */
#include "bake/missions/mission_file.h"

#include <fmt/format.h>

#include <algorithm>

#include "bake/content.h"
#include "engine/core/files.h"

namespace kv::bake {
namespace {

// Goes depth first, so the steps keep their written order. Of a group only its `steps` survive;
// its other fields are dropped.
void Flatten(const std::vector<Data>& steps, std::vector<Data>& flat) {
  for (const Data& step : steps) step.Has("steps") ? Flatten(step["steps"].Items(), flat) : flat.push_back(step);
}

}  // namespace

std::string MissionFile::Name() const { return fmt::format("{} {} - {}", EnumName(category), number, title); }

std::string MissionFile::PictureName() const {
  return fmt::format("missions/pictures/{}", WithoutExtension(FileName(file)));
}

MissionFile LoadMissionFile(const Data& data, const std::string& file) {
  auto mission = LoadRecord<MissionFile>(data, file);
  mission.file = file;
  if (mission.aircraft.empty()) throw ContentError(file + ": aircraft: a mission needs one");
  // The exchange moves the old steps into a temporary and leaves the member empty, so Flatten
  // never appends to the list it is walking.
  Flatten(std::exchange(mission.steps, {}), mission.steps);
  return mission;
}

std::vector<MissionFile> ReadMissionFiles() {
  std::vector<MissionFile> missions;
  for (const std::string& file : ListContent("missions", ".json")) {
    missions.push_back(LoadMissionFile(ReadContent(file), file));
  }
  std::ranges::sort(missions, {}, [](const MissionFile& each) { return std::pair(each.category, each.number); });
  return missions;
}

}  // namespace kv::bake
