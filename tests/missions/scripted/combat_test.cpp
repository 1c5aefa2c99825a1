/*
 * Fights boats from an aircraft that is held still: which enemy gets marked, what missiles do to
 * enemies and allies, and what leaving the battle costs. StartBattle builds a group from JSON
 * pieces, and Boat places its targets by bearing and distance from the stage.
 */
#include "engine/scene/scene.h"
#include "missions/combat/enemy_group_module.h"
#include "missions/combat/missiles.h"
#include "missions/scripted/staged_mission.h"
#include "missions/vehicles/vt_way_point_follow.h"

namespace kv {
namespace {

using tool::Harness;

class Combat : public StagedMission {
 protected:
  // Bearings are in degrees clockwise from north: 31 degrees and 500 m give x 257.5 and z 428.6.
  // The doubled braces are how fmt writes a single one.
  static std::string Boat(const std::string& name, float bearing, float distance, const char* with = "{}") {
    const Vec3 place = Euler(0, bearing, 0) * kForward * distance;
    return fmt::format(
        R"({{"include": "fragments/missions/boat", "name": "{}", "position": [{}, -2, {}], "with": {}}})", name,
        place.x, place.z, with);
  }
  EnemyGroupModule& StartBattle(const std::string& fields, const std::string& vehicles) {
    Start(R"({"name": "Battle", "components": {"EnemyGroupModule": {)" + fields +
          R"(}, "EquipMissilesModuleExtension": {"include": "fragments/missions/launcher"}}, "children": [)" +
          vehicles + "]}");
    // Time for the group to choose its target before a test reads it.
    game.Run(1.1);
    return Part<EnemyGroupModule>("Battle");
  }
  void Fire() { game.Tap("Buttons/Fire"); }
};

TEST_F(Combat, TheNearestEnemyWithinThirtyDegreesIsMarkedAndSunkByItsHits) {
  // The nearer boat is one degree outside the cone and the farther one a degree inside, so the
  // angle decides before the distance does.
  const EnemyGroupModule& group = StartBattle("", Boat("Aside", 31, 500) + "," + Boat("Ahead", -29, 2000));
  ASSERT_TRUE(group.NearestTarget);
  EXPECT_EQ(group.NearestTarget->Name(), "Ahead");

  for (int tap = 0; tap < 3; ++tap) Fire();
  const auto missiles = Scene::FindAll<VTInteligentMissiles>();
  EXPECT_EQ(missiles.size(), 2u) << "the third tap falls in the recharge";
  game.Run(3.5);
  EXPECT_EQ(group.kills, 0);
  game.Run(1.7);
  EXPECT_EQ(group.kills, 1);
  EXPECT_EQ(game.State()["message"], Data("Destroyed: 1/2"));
  // The boat that is left is at 31 degrees, still outside. Turning the aircraft by 20 brings it to
  // 11, where it can be marked.
  EXPECT_FALSE(group.NearestTarget);

  GameManager::AircraftTransform->SetAngles({0, 20, 0});
  game.Run(1.1);
  Fire();
  Fire();
  game.Run(1.5);
  EXPECT_EQ(mission->index, 1);
  EXPECT_FALSE(Harness::FindWidget("Buttons/Fire"));
  EXPECT_EQ(game.Errors(), 0);
}

TEST_F(Combat, AnAircraftOutOfRangeIsNotMarkedAndAStrayHitOnAnAllyFails) {
  const EnemyGroupModule& group = StartBattle(
      R"("flyingTargets": true)", Boat("Enemy", 0, 1500) + "," + Boat("Ally", -1, 600, R"({"ally": true, "life": 1})"));
  EXPECT_FALSE(group.NearestTarget);
  // Without a target the missile flies on ahead and meets the ally, who is one degree off and has
  // a single life.
  Fire();
  game.Run(1.5);
  EXPECT_TRUE(mission->HasFailed());
}

TEST_F(Combat, LeavingTheBattleWarnsAndThenFails) {
  StartBattle(R"("failTime": 6)", Boat("Enemy", 0, 500));
  MoveAircraft({5010, 0, 0});
  game.Run(5);
  EXPECT_TRUE(Harness::FindWidget("You are getting too far from the enemies. Go back to the battle area."));
  // A short return starts the 6 s again. After the second departure 5.6 s pass without a failure,
  // and 6.6 s are too long.
  MoveAircraft({4990, 0, 0});
  MoveAircraft({5010, 0, 0});
  game.Run(5.5);
  EXPECT_FALSE(mission->HasFailed());
  game.Run(1);
  EXPECT_TRUE(mission->HasFailed());
}

}  // namespace
}  // namespace kv
