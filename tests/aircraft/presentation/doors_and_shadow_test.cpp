/*
 * Drives the doors and the shadow by calling their update methods directly, without engine frames,
 * so the doors see just the seconds a test hands them. Both tests compare the positions of scene
 * objects with worked-out values.
 */
#include "aircraft/presentation/presentation_fixture.h"
#include "aircraft/systems/kv_cockpit.h"
#include "aircraft/systems/kv_doors.h"
#include "engine/effects/animator.h"

namespace kv {
namespace {

using DoorsTest = PresentationTest;
using ShadowTest = PresentationTest;

TEST_F(DoorsTest, TravelOnlyOnTheGroundAndTakeTheirLeverAlong) {
  Object* root = Build(R"({"components": {"Animator": {"tracks": [
      {"parameter": "doors", "target": "Door", "offsets": [[0, 0, 0], [1, 0, 0]]},
      {"parameter": "lever_doors", "target": "Lever", "offsets": [[0, 0, 0], [1, 0, 0]]},
      {"parameter": "joystick_aileron", "target": "Stick", "offsets": [[0, 0, 0], [1, 0, 0]]}]}},
      "children": [{"name": "Door"}, {"name": "Lever"}, {"name": "Stick"}]})");
  KVAircraft& aircraft = MakeAircraft(root);
  auto* doors = root->Add<KVDoors>();
  doors->aircraft = &aircraft;
  doors->myAnimation = root->Get<Animator>();
  doors->retractionTime = 4;
  aircraft.doors = doors;
  aircraft.isPlayer = true;
  auto* cockpit = root->Add<KVCockpit>();
  cockpit->StartCustom(&aircraft);

  // One press: the switch is at 1 for an update of no time, then back at 0 while the seconds pass.
  // The cockpit is updated last, as it brings the lever to where the door has got to.
  const auto pressAndWait = [&](float seconds) {
    aircraft.inputManager->SetInput(KVControllerSurface::DOORS_SWITCH, 1, false);
    doors->UpdateCustom(0);
    aircraft.inputManager->SetInput(KVControllerSurface::DOORS_SWITCH, 0, false);
    doors->UpdateCustom(seconds);
    cockpit->UpdateCustom();
    EXPECT_EQ(root->Find("Lever")->Position(), root->Find("Door")->Position());
    return root->Find("Door")->Position().x;
  };
  EXPECT_EQ(pressAndWait(1), 0) << "in the air";
  aircraft.instrumentsManager->isOnGround = true;
  // Opening covers half the travel in a second, closing only a quarter: 0 to 0.5, on to 1 with the
  // second press ignored, then back to 0.75.
  EXPECT_EQ(pressAndWait(1), 0.5f);
  EXPECT_EQ(pressAndWait(1.5f), 1) << "a travel can't be reversed";
  EXPECT_EQ(pressAndWait(1), 0.75f);
  EXPECT_EQ(root->Find("Stick")->Position().x, 0.5f);
}

TEST_F(ShadowTest, LiesLevelOnTheTerrainAndStaysAtAGap) {
  Build(R"({"layer": "KV_GROUND", "position": [0, 19, 0], "components": {"BoxCollider": {"size": [100, 2, 100]}}})");
  KVAircraft& aircraft = MakeAircraft();
  aircraft.shadowTransform = Object::Create("airplane_shadow");
  aircraft.aiShadow.StartCustom();
  // The box's top is at 19 + 1 = 20, and the shadow lies 0.05 above it. The box ends 50 east, so
  // at 500 nothing is below and the shadow keeps its last place. The point over the box must
  // therefore come first.
  for (const float east : {30.0f, 500.0f}) {
    aircraft.Owner()->SetPose({east, 300, 0}, Euler(20, 90, 45));
    aircraft.aiShadow.UpdateCustom();
    EXPECT_LT(Distance(aircraft.shadowTransform->Position(), {30, 20.05f, 0}), 0.01f);
    EXPECT_LT(Angle(aircraft.shadowTransform->Rotation(), Euler(0, 90, 0)), 0.2f);
  }
}

}  // namespace
}  // namespace kv
