/*
 * Registers one sitting for each mission file, named after the file without its extension, that
 * photographs the mission at 1280 by 720 into a picture of that name.
 */
#include "bake/missions/mission_picture.h"
#include "engine/core/files.h"
#include "kvtool/gallery/gallery.h"

namespace kv::tool {
namespace {

/// The menu's pictures, at full size.
void ListMissions(Sittings& sittings) {
  for (const bake::MissionFile& mission : bake::ReadMissionFiles()) {
    const std::string name(WithoutExtension(mission.file));
    sittings.push_back({name, [=](const Album& album) { album.Add(name, PhotographMission(mission, 1280, 720)); }});
  }
}

KV_GALLERY(ListMissions);

}  // namespace
}  // namespace kv::tool
