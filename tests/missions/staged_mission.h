#pragma once

#include <fmt/format.h>

#include "engine/physics/rigid_body.h"
#include "hud/hud_flight.h"
#include "missions/mission.h"

namespace kv::tool {

/// A flight on the runway, in which a test starts a mission of its own steps.
class StagedMission : public HudFlight {
 public:
  /// Each step is the inside of a `components` map. Its object is named by its index, and stands at the aircraft.
  Mission& Begin(const std::vector<std::string>& steps) {
    Prepare(steps).StartCustom();
    return *Mission::Instance;
  }
  Mission& Prepare(const std::vector<std::string>& steps) {
    if (Mission::Instance) DestroyNow(Mission::Instance->Owner());
    std::string children;
    for (size_t index = 0; index < steps.size(); ++index) {
      children += fmt::format(R"({}{{"name": "{}", "position": {}, "components": {{{}}}}})", index > 0 ? "," : "",
                              index, Data(GameManager::AircraftPosition()).Dump(), steps[index]);
    }
    return *Build(R"({"name": "Test", "components": {"Mission": {}}, "children": [)" + children + "]}",
                  GameManager::TerrainTransform)
                ->Get<Mission>();
  }
  template <class Kind = Module>
  static Kind& Step(int index) {
    return *Mission::Instance->Owner()->Child(index)->Get<Kind>();
  }
  /// Puts a step so far east of, above and north of the aircraft.
  static void Move(int index, Vec3 offset) {
    Step(index).Owner()->SetPosition(Aircraft()->Owner()->Position() + offset);
  }
  static RigidBody& Body() { return *Aircraft()->aircraftRigidBody; }
  std::string Message() const { return State()["message"].AsText(); }

  /// A step that never completes.
  static inline const std::string kWait = R"("JumpToIndexModule": {})";
};

}  // namespace kv::tool
