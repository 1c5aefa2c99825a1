#pragma once

#include "engine/core/fields.h"
#include "missions/mission_category.h"

namespace kv::bake {

/// One file of content/missions/: what the menu shows, and the steps. See docs/content.md.
struct MissionFile {
  /// The moment that the menu's picture shows.
  struct Picture {
    /// The aircraft's position, written like a step's.
    Data at;
    float facing = 0;  ///< degrees from the place's heading
    float pitch = 0;   ///< degrees, nose up
    float bank = 0;    ///< degrees, right wing down
    bool gearDown = false;
    /// Right of, above and ahead of the aircraft, m.
    Vec3 camera{10, 3, -16};

    /// The step that is running; without one, the nearest target ahead.
    std::string step;
    float seconds = 3;  ///< that it has run
    /// An object of the mission, such as a vehicle, that `at` is measured from.
    std::string behind;
    /// Seconds since that vehicle was destroyed; 0 leaves it whole.
    float burning = 0;
    /// Without one, the mission's first.
    std::string aircraft;

    void Describe(Fields& fields) {
      KV_FIELDS(at, facing, pitch, bank, gearDown, camera, step, seconds, behind, burning, aircraft);
    }
  };

  /// Its path below content/.
  std::string file;
  MissionCategory category = MissionCategory::Private;
  int number = 0;
  std::string title;
  std::string description;
  std::vector<std::string> aircraft;
  /// The numbers of the missions below it in its category's tree.
  std::vector<int> leadsTo;
  std::string city;
  /// The place that bare positions are measured from.
  std::string frame = "world";
  Picture picture;
  /// With groups flattened.
  std::vector<Data> steps;

  /// Such as "Private 1 - First Flight".
  std::string Name() const;
  /// The asset that pictures it.
  std::string PictureName() const;

  void Describe(Fields& fields) {
    KV_REQUIRED(category, number, title, description, aircraft, city, steps);
    KV_FIELDS(leadsTo, frame, picture);
  }
};

/// Throws a `ContentError`. `data` is already expanded.
MissionFile LoadMissionFile(const Data& data, const std::string& file);
/// All of them, by category and number.
std::vector<MissionFile> ReadMissionFiles();

}  // namespace kv::bake
