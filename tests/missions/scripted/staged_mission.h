#pragma once

#include "aircraft/kv_aircraft.h"
#include "engine/physics/rigid_body.h"
#include "kvtool/harness/harness.h"
#include "missions/mission.h"
#include "session/game_manager.h"
#include "support/test_support.h"

namespace kv {

/// A flight whose aircraft is held still at the world's (0, 2000, 0), facing north, for steps written in the test.
class StagedMission : public testing::Test {
 protected:
  static constexpr Vec3 kStage{0, 2000, 0};

  StagedMission() {
    game.StartFlight();
    tool::Harness::Aircraft()->aircraftRigidBody->SetKinematic(true);
    GameManager::AircraftTransform->SetRotation({});
    MoveAircraft({});
  }

  /// Relative to the stage.
  void MoveAircraft(Vec3 position) {
    GameManager::AircraftTransform->SetPosition(kStage + position + GameManager::WorldOffset());
    game.Run(0.1);
  }

  /// The steps' positions are relative to the stage. A last step that never ends is added.
  void Start(const std::string& steps) {
    const std::string root = R"({"position": [0, 2000, 0], "components": {"Mission": {}}, "children": [)" + steps +
                             R"(, {"name": "End", "components": {"CinematicModule": {}}}]})";
    mission = Build(root, GameManager::TerrainTransform)->Get<Mission>();
    mission->StartCustom();
  }

  template <class T>
  T& Part(std::string_view path) const {
    return *mission->Owner()->Find(path)->Get<T>();
  }
  static Vec3 OnStage(const Object& object) { return object.Position() - GameManager::WorldOffset() - kStage; }

  tool::Harness game;
  Ref<Mission> mission;
};

}  // namespace kv
