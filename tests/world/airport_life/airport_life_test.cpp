/*
 * Tests a truck that drives along an airport's lanes, with a bare engine and three registered
 * components instead of the whole game. BuildLanes makes a small world from a list of edges; the
 * tests then run frames and watch where the truck is heading, or that it stays put.
 */
#include "engine/scene/engine.h"
#include "support/test_support.h"
#include "world/airport_life/airport_life_manager.h"

namespace kv {
namespace {

class AirportLife : public testing::Test {
 protected:
  AirportLife() { RegisterComponents<AirportLifeManager, ReferenceAirportLifeManager, TaxiRouteTruck>(); }

  /// Junctions A to D, 100 m apart along x, and one truck.
  TaxiRouteTruck& BuildLanes(const std::string& edges) {
    root = Build(R"({"components": {"ReferenceAirportLifeManager": {"edges": )" + edges + R"(}}, "children": [
        {"name": "A"}, {"name": "B", "position": [100, 0, 0]}, {"name": "C", "position": [200, 0, 0]},
        {"name": "D", "position": [300, 0, 0]}, {"name": "Truck", "components": {"TaxiRouteTruck": {}}}]})");
    return *root->GetInChildren<TaxiRouteTruck>();
  }

  Engine engine;
  Object* root = nullptr;
};

/// Only the middle lane is linked at both ends, and the last one runs against the other two.
const std::string kRoad = R"([
    {"start": "A", "end": "B", "front": [{"index": 1, "direction": 1}]},
    {"start": "B", "end": "C", "behind": [{"index": 0, "direction": 1}], "front": [{"index": 2, "direction": -1}]},
    {"start": "D", "end": "C", "front": [{"index": 1, "direction": -1}]}])";

TEST_F(AirportLife, ATruckFollowsLinksAndTurnsAtDeadEndsWhileTheWorldShiftsAtAnyFrameRate) {
  for (const float frame : {1.0f / 60, 1.7f}) {
    TaxiRouteTruck& truck = BuildLanes(kRoad);
    std::vector<float> targets;
    for (int step = 0; step < 10000 && targets.size() < 8; ++step) {
      // The whole world moves on every frame, while the truck has to stay on its lane in local
      // coordinates.
      root->SetPosition(root->Position() + Vec3(0.5f, 0, -1));
      // In a frame of 1.7 seconds a speed of 100 covers 170 m, more than a whole lane, and still
      // no junction may be left out. At 60 frames a second a speed of 10 covers about 0.17 m.
      truck.speed = frame > 1 ? 100 : 10;
      engine.Frame(frame);
      if (!truck.active) continue;
      ASSERT_NEAR(truck.Owner()->LocalPosition().z, 0, 0.5f);
      const float target = std::round(truck.currentDestination.x);
      // Only changes are noted, so the list holds one entry for each new destination and not one
      // for each frame.
      if (targets.empty() || targets.back() != target) targets.push_back(target);
    }
    // The truck first heads for C at 200, goes on to D at 300, turns at that dead end, runs back
    // to A at 0 and turns again.
    EXPECT_THAT(targets, testing::ElementsAre(200, 300, 200, 100, 0, 100, 200, 300));
    EXPECT_EQ(root->Get<ReferenceAirportLifeManager>(), nullptr);
    DestroyNow(root);
  }
}

TEST_F(AirportLife, ALinkToNoLaneIsAFaultAndLeavesTheTruckParked) {
  const ErrorLog log;
  const TaxiRouteTruck& truck =
      BuildLanes(R"([{"start": "A", "end": "B", "behind": [{"index": 0}], "front": [{"index": 7}]}])");
  engine.Run(2);
  EXPECT_FALSE(truck.active);
  EXPECT_THAT(log.Lines(), testing::ElementsAre(testing::HasSubstr("index of a lane")));
}

}  // namespace
}  // namespace kv
