/*
 * Checks where the camera is and what it looks at while cinematic steps run, and that the mission
 * goes on when they end. The aircraft is held at the stage, and positions are measured from there,
 * without the world offset.
 */
#include "engine/render/camera.h"
#include "missions/scripted/staged_mission.h"

namespace kv {
namespace {

class Cinematics : public StagedMission {
 protected:
  static Vec3 CameraPosition() { return OnStage(*Camera::Main()->Owner()); }
  static float DegreesOff(const Vec3& point) {
    return Angle(Camera::Main()->Owner()->Forward(), point - CameraPosition());
  }
};

TEST_F(Cinematics, AnOrbitSweepsItsArcAndGivesTheViewBack) {
  game.Run(3);
  const Vec3 ownView = CameraPosition();
  // An arc of 180 degrees at 30 a second takes 6 s. Halfway, at 3 s, the camera is abeam at 50 m.
  // At 5.9 s the step still runs, and at 6.4 s it is over.
  Start(R"({"components": {"AirplaneCinematicModule": {"arc": 180, "speed": 30, "distance": 50}}})");
  game.Run(0.05);
  EXPECT_LT(Distance(CameraPosition(), {0, 0, 50}), 3);
  game.Run(2.95);
  EXPECT_NEAR(std::abs(CameraPosition().x), 50, 2);
  EXPECT_LT(DegreesOff({}), 2);
  game.Run(2.9);
  EXPECT_EQ(mission->index, 0);
  game.Run(0.5);
  EXPECT_EQ(mission->index, 1);
  EXPECT_LT(Distance(CameraPosition(), ownView), 2);
}

TEST_F(Cinematics, ATrackEndsTheBackgroundShotKeepsItsPathWhileTheWorldShiftsAndHolds) {
  Start(R"({"name": "Orbit", "components": {"AirplaneCinematicModule":
              {"shotStyle": "Static", "distance": 50, "playInBackground": true}}},
           {"name": "Track", "components": {"TrackCinematicModule": {"cameraAim": "Other", "otherTransform": ".",
              "trackPathParent": "Path", "speed": 50, "additionalTime": 2}},
            "children": [{"name": "Path", "children": [{"name": "Point 1", "position": [100, 0, 0]},
                                                       {"name": "Point 2", "position": [100, 0, 250]}]}]})");
  EXPECT_FALSE(Part<Module>("Orbit").initialized);
  game.Run(2);
  MoveAircraft({9000, 0, 0});
  // 2 s and the 0.1 s inside MoveAircraft at 50 m/s make 105 m. The path stays where it was,
  // though the aircraft is now 9 km away.
  EXPECT_LT(Distance(CameraPosition(), {100, 0, 105}), 5);
  EXPECT_LT(DegreesOff({}), 2);
  game.Run(4.5);
  // The 250 m take 5 s, and the camera then holds for 2 s more. At 6.6 s it rests at the end, and
  // by 7.3 s the step has finished.
  EXPECT_LT(Distance(CameraPosition(), {100, 0, 250}), 4);
  EXPECT_EQ(mission->index, 1);
  game.Run(0.7);
  EXPECT_EQ(mission->index, 2);
  EXPECT_EQ(game.Errors(), 0);
}

}  // namespace
}  // namespace kv
