/*
 * Moves each control of a flying model and checks that the parts driven by it go the right way.
 * The baked model supplies the list of parts and where they were modelled, and the running game
 * supplies where they are now; a part's path links the two. Shift measures the difference, and
 * With and Following pick the parts by role or by the parameter that moves them. A loop over parts
 * that a kind of aircraft lacks checks nothing.
 */
#include <algorithm>

#include "aircraft/kv_aircraft.h"
#include "aircraft/systems/kv_doors.h"
#include "bake/aircraft/fleet.h"
#include "bake/aircraft/model/aircraft_model.h"
#include "engine/input/input.h"
#include "kvtool/harness/harness.h"
#include "session/game_manager.h"
#include "support/test_support.h"

namespace kv::tool {
namespace {

using bake::ModelPart;
using bake::Role;

/// Flies one aircraft and watches the objects that its model's parts became.
class MovingParts : public testing::TestWithParam<const char*> {
 protected:
  MovingParts() {
    // The brake is on before the flight starts, and three seconds let the aircraft settle on its
    // wheels.
    game.controls = {.throttle = 0, .brake = 1};
    game.StartFlight({.aircraft = GetParam()});
    game.Run(3);
  }

  static KVAircraft& Aircraft() { return *Harness::Aircraft(); }
  static Object& ObjectOf(const ModelPart& part) { return *Aircraft().Owner()->Find(part.path); }

  /// How far a point of a part has moved from where it was modelled, in the aircraft's frame.
  static Vec3 Shift(const ModelPart& part, Vec3 offset) {
    // The offset is given along the aircraft's axes, so it is first turned into the part's own,
    // then carried to the world and back into the aircraft's frame. A zero offset follows the
    // pivot alone and shows no rotation. A stick that tilts 10 degrees forward moves its point one
    // unit up by about 0.17 in z.
    const Vec3 now = ObjectOf(part).TransformPoint(Inverse(part.rotation) * offset);
    return Aircraft().Owner()->InverseTransformPoint(now) - (part.pivot + offset);
  }
  static Vec3 TrailingEdgeShift(const ModelPart& part) { return Shift(part, -kForward); }

  std::vector<ModelPart> With(Role role) const {
    std::vector<ModelPart> parts;
    std::ranges::copy_if(model.parts, std::back_inserter(parts),
                         [&](const ModelPart& part) { return part.role == role; });
    return parts;
  }
  std::vector<ModelPart> Following(const std::string& prefix) const {
    std::vector<ModelPart> parts;
    std::ranges::copy_if(model.parts, std::back_inserter(parts), [&](const ModelPart& part) {
      // Only the first motion of a part decides which parameter it counts under.
      return !part.motions.empty() && part.motions.front().parameter.starts_with(prefix);
    });
    return parts;
  }

  Harness game;
  const bake::AircraftModel model = bake::BuildAircraftModel(bake::ReadAircraft(GetParam()));
};

TEST_P(MovingParts, FollowTheControlsTheRightWayRound) {
  constexpr float kVisible = 0.02f;
  for (const ModelPart& slider : Following("suspension_")) EXPECT_LT(Length(Shift(slider, {})), 0.12f) << slider.path;

  game.controls.aileron = 1;
  game.Run(1);
  // The edge rises on the side of positive x and sinks on the other. With a pivot at x = -4 and a
  // shift of -0.1, the product is 0.1 and passes.
  for (const ModelPart& part : With(Role::Aileron))
    EXPECT_GT(TrailingEdgeShift(part).y * Sign(part.pivot.x), kVisible) << part.path;
  ASSERT_FALSE(Following("joystick_").empty());
  for (const ModelPart& stick : Following("joystick_")) EXPECT_GT(Shift(stick, kUp).x, kVisible);

  // Assigning replaces all the controls, so the brake has to be given again to keep the aircraft
  // in place.
  game.controls = {.elevator = -1, .brake = 1};
  game.Run(1);
  for (const ModelPart& part : With(Role::Elevator)) {
    // A surface ahead of the origin raises the nose by the opposite deflection, so its sign is
    // turned round.
    const bool isForeplane = part.pivot.z > 0;
    EXPECT_GT(TrailingEdgeShift(part).y * (isForeplane ? -1 : 1), kVisible) << part.path;
  }
  for (const ModelPart& stick : Following("joystick_")) EXPECT_LT(Shift(stick, kUp).z, -kVisible);

  game.controls = {.rudder = 1, .trim = 1, .brake = 1};
  Aircraft().doors->OpenCloseDoor();
  Aircraft().instrumentsManager->SetFlapPosition(9);
  Aircraft().instrumentsManager->SetSpoilerState(true);
  // Doors, flaps and spoilers take time to travel.
  game.Run(10);
  for (const ModelPart& part : With(Role::Rudder)) EXPECT_GT(TrailingEdgeShift(part).x, kVisible) << part.path;
  // A wheel behind the origin has to turn the other way for the same turn, hence the sign of z.
  for (const ModelPart& part : With(Role::Steering))
    EXPECT_GT(Shift(part, kForward).x * Sign(part.pivot.z), kVisible) << part.path;
  for (const ModelPart& tab : With(Role::TrimTab)) EXPECT_GT(Length(TrailingEdgeShift(tab)), kVisible) << tab.path;
  for (const ModelPart& part : With(Role::Spoiler)) EXPECT_GT(TrailingEdgeShift(part).y, kVisible) << part.path;
  for (const ModelPart& part : Following("flaps")) EXPECT_LT(TrailingEdgeShift(part).y, -kVisible) << part.path;
  for (const ModelPart& part : Following("doors")) EXPECT_GT(Length(TrailingEdgeShift(part)), kVisible) << part.path;
  for (const ModelPart& part : Following("lever_doors")) EXPECT_LT(Shift(part, kUp).z, -kVisible) << part.path;
  EXPECT_EQ(game.Errors(), 0);
}

TEST_P(MovingParts, TurnUnderPowerAndFoldAwayInTheAir) {
  Input::Feed(KeyEvent{"R", true});
  game.Run(1.5);
  // The sleeves slide instead of turning, so the pivot itself is measured.
  for (const ModelPart& sleeves : Following("engine_reverse")) EXPECT_LT(Shift(sleeves, {}).z, -0.3f);
  Input::Feed(KeyEvent{"R", false});
  game.Run(1);

  game.controls = {.throttle = 0.8f, .brake = 0};
  game.Run(4);
  for (Role role : {Role::Wheel, Role::EngineShaft, Role::EngineBlades, Role::RotorBlades}) {
    for (const ModelPart& part : With(role)) {
      if (part.mesh.indices.empty()) continue;
      // The point lies off the axis whichever way a part turns: a shaft along z leaves kForward in
      // place and a rotor about y leaves kUp, but neither leaves their sum.
      const Vec3 before = Shift(part, kUp + kForward);
      game.Frame();
      EXPECT_GT(Distance(Shift(part, kUp + kForward), before), 0.005f) << part.path;
    }
  }
  for (const ModelPart& lever : Following("lever_throttle")) EXPECT_GT(Shift(lever, kUp).z, 0.1f);

  // The gear is folded well above the ground; a folded leg is expected to be switched off, not
  // just moved.
  GameManager::WarpAircraft({0, 2500, 0});
  game.Run(1);
  Aircraft().instrumentsManager->SetGearState(false);
  game.Run(12);
  for (const ModelPart& leg : Following("gear_")) EXPECT_FALSE(ObjectOf(leg).IsActive()) << leg.path;
  EXPECT_EQ(game.Errors(), 0);
}

// The ids also become the test names, which may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, MovingParts,
                         testing::Values("air_grob", "boeing_747", "jet_delta", "mq9", "ww2_stallion", "heli_ranger"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace kv::tool
