/*
 * Checks the paths that vehicles follow and the steps that use them, for boats in a group and for
 * an escorted aircraft. A path is made from the children of an object, and its points are then
 * travelled at the vehicle's speed. The player's aircraft is held still, so distances to it change
 * only through the vehicles or MoveAircraft.
 */
#include "missions/scripted/staged_mission.h"
#include "missions/vehicles/catmul.h"
#include "missions/vehicles/vt_way_point_follow.h"

namespace kv {
namespace {

constexpr const char* kCorner = R"({"name": "Path", "children": [{"name": "Point 1"},
    {"name": "Point 2", "position": [0, 0, 500]}, {"name": "Point 3", "position": [500, 0, 500]}]})";

using Vehicles = StagedMission;

TEST_F(Vehicles, APathIsEvenlySpacedFromEndToEndAndEmptyForBadData) {
  const Object* corner = Build(kCorner, GameManager::TerrainTransform);
  const std::vector<Vec3> path = Catmul::GetPathPoints(corner, 100, 4, false);
  // 48 gaps and the point that closes the last. At about 23 m each they make some 1100 m, a little
  // more than the two straight legs of 500 m.
  ASSERT_EQ(path.size(), 12u * 4 + 1);
  EXPECT_LT(Length(path.front()), 0.01f);
  EXPECT_LT(Distance(path.back(), {500, 0, 500}), 0.01f);
  for (size_t index = 1; index < 40; ++index) EXPECT_NEAR(Distance(path[index - 1], path[index]), 23, 7) << index;
  // With the last argument true the path is closed and ends where it began.
  EXPECT_LT(Length(Catmul::GetPathPoints(corner, 100, 4, true).back()), 0.01f);

  // No spacing, no steps or a single point give an empty path instead of an error.
  EXPECT_TRUE(Catmul::GetPathPoints(corner, 0, 4, false).empty());
  EXPECT_TRUE(Catmul::GetPathPoints(corner, 100, 0, false).empty());
  EXPECT_TRUE(Catmul::GetPathPoints(Build(R"({"children": [{"name": "Point"}]})"), 100, 4, false).empty());
}

TEST_F(Vehicles, OneRestsAtItsPathsEndAndAnotherStartsOverWhileTheWorldShifts) {
  Start(std::string(R"({"name": "Boats", "components": {"EnemyGroupModule": {"isAnimation": true}}, "children": [)") +
        kCorner + R"(,
      {"include": "fragments/missions/boat", "name": "Rests", "with": {"speed": 100, "type": "Default"},
       "position": [50, 0, 50], "components": {"VTWayPointFollow": {"relativePath": true}}},
      {"include": "fragments/missions/boat", "name": "Repeats", "with": {"speed": 100}}]})");
  game.Run(3);
  MoveAircraft({9000, 0, 0});
  game.Run(14);
  // The boat starts at (50, 0, 50) and its path is relative, so it ends that far from the last
  // point: 500 + 50 on both axes. In 17.1 s at 100 m/s it has had time for more than the whole
  // path.
  EXPECT_LT(Distance(OnStage(*Part<VTWayPointFollow>("Boats/Rests").Owner()), {550, 0, 550}), 1);
  EXPECT_LT(Length(OnStage(*Part<VTWayPointFollow>("Boats/Repeats").Owner())), 100);

  // The group is an animation that outlives its step, so its boats go only when persistent steps
  // are cleared.
  mission->ClearPersistent();
  EXPECT_FALSE(mission->Owner()->Find("Boats/Rests")->IsActive());
  EXPECT_EQ(game.Errors(), 0);
}

TEST_F(Vehicles, AnEscortEndsWithThePathAndFailsOnlyAPlayerWhoMustKeepUp) {
  const auto escort = [](const std::string& name, const std::string& fields) {
    return R"({"name": ")" + name +
           R"(", "position": [100, 0, 0], "components": {"EscortingModule": {"target": "Vehicle",
        "pathParent": "Path", "maxTime": 2, )" +
           fields + R"(}}, "children": [)" + kCorner +
           R"(, {"include": "fragments/missions/aircraft", "with": {"speed": 200, "type": "Default"}}]})";
  };
  // The vehicles start 100 m from the player: within the limit of the first escort, outside the 10
  // m of the others. The second is not a real escort and must not fail.
  Start(escort("Near", R"("maxDistanceFromTarget": 1000)") + "," +
        escort("Shown", R"("maxDistanceFromTarget": 10, "escorting": false)") + "," +
        escort("Far", R"("maxDistanceFromTarget": 10)"));
  // A path of some 1100 m at 200 m/s takes about 5.5 s, so two of them fit into 11 s.
  ASSERT_TRUE(game.RunUntil([this] { return mission->index == 2; }, 11));
  EXPECT_TRUE(mission->Owner()->Find("Near/Vehicle")->IsActive());
  EXPECT_FALSE(mission->Owner()->Find("Shown/Vehicle")->IsActive());
  // maxTime is 2: the third escort bears 1.9 s out of range, but not 2.1 s.
  game.Run(1.9);
  EXPECT_FALSE(mission->HasFailed());
  game.Run(0.2);
  EXPECT_TRUE(mission->HasFailed());
}

}  // namespace
}  // namespace kv
