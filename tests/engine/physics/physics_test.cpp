/*
 * Runs small physics scenes for a set time and compares motion, contacts, triggers, rays and
 * wheels with values worked out by hand. The static helpers build the bodies and the ground, and a
 * Witness added to a body or trigger records what the engine reports to it. GroundTest repeats its
 * tests on a box, a mesh and a heightfield, which have to behave alike. Many expected numbers rest
 * on the fixed step of 0.02 seconds, whatever the frame rate.
 */
#include "engine/physics/physics.h"

#include "engine/assets/mesh_data.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact.h"
#include "engine/physics/heightfield_data.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "support/test_support.h"

namespace kv {
namespace {

// Turns callbacks into values that are easy to compare: the hardest impact as a number and the
// trigger events as a string, where "(-)" means entered, stayed and left.
class Witness : public Component, public CollisionListener, public TriggerListener {
 public:
  void OnContact(const Contact& contact) override {
    // The speed along the contact normal alone, so fast sliding over level ground counts as nearly
    // nothing.
    hardest = std::max(hardest, Dot(contact.normal, contact.relativeVelocity));
  }
  void OnTriggerEnter(Collider& /*other*/) override { story += "("; }
  // Repeated stays shrink to one dash, so the story does not depend on the number of steps. It
  // needs an enter first, as back() requires a string that is not empty.
  void OnTriggerStay(Collider& /*other*/) override { story += story.back() == '-' ? "" : "-"; }
  void OnTriggerExit(Collider& /*other*/) override { story += ")"; }

  float hardest = 0;
  std::string story;
};

enum class Ground { Box, Mesh, Heightfield };

class PhysicsTest : public testing::Test {
 protected:
  PhysicsTest() { engine.Add<PhysicsSystem>(); }

  /// Level at y = 0 and 200 km wide.
  static Object* AddGround(Ground kind) {
    constexpr float kHalf = 100000;
    if (kind == Ground::Box)
      return Build(R"({"components": {"BoxCollider": {"center": [0, -50, 0], "size": [2e5, 100, 2e5]}}})");
    Object* ground = Object::Create("Ground");
    if (kind == Ground::Mesh) {
      auto mesh = std::make_shared<MeshData>();
      mesh->positions = {{-kHalf, 0, -kHalf}, {-kHalf, 0, kHalf}, {kHalf, 0, kHalf}, {kHalf, 0, -kHalf}};
      // Two triangles share the edge along x = z. Their corners run so that the normals point up
      // in the left-handed axes.
      mesh->indices = {0, 1, 2, 0, 2, 3};
      ground->Add<MeshCollider>()->mesh = mesh;
    } else {
      constexpr int kSide = 201;
      // A heightfield begins at its owner's position and grows towards +x and +z. 200 cells of 32
      // units take it from -1600 to 4800 on both axes.
      ground->SetPosition({-1600, 0, -1600});
      ground->Add<HeightfieldCollider>()->heightfield = std::make_shared<HeightfieldData>(
          HeightfieldData{kSide, kSide, 32, 1, std::vector<int16_t>(kSide * kSide), {}});
    }
    return ground;
  }

  static RigidBody* AddCrate(Vec3 position) {
    Object* crate = Build(R"({"components": {"RigidBody": {"mass": 10}, "BoxCollider": {}}})");
    crate->SetPosition(position);
    return crate->Get<RigidBody>();
  }

  static RigidBody* AddCart(Object* parent = nullptr) {
    // One wheel in front and two behind. The front wheel is listed first, which the steering test
    // relies on when it takes the first wheel found.
    return Build(R"({"position": [0, 0.8, 0], "components": {"RigidBody": {"mass": 1000, "inertia": [900, 1500, 700]}},
      "children": [{"each": [{"at": [0, 0, 1.5]}, {"at": [-1, 0, -0.7]}, {"at": [1, 0, -0.7]}], "name": "Wheel ${index}",
                    "position": "$at", "components": {"WheelCollider": {"radius": 0.4, "suspensionDistance": 0.4}}}]})",
                 parent)
        ->Get<RigidBody>();
  }

  static void SetBrakes(RigidBody* cart, float torque) {
    for (WheelCollider* wheel : cart->Owner()->GetAllInChildren<WheelCollider>()) wheel->brakeTorque = torque;
  }

  Engine engine;
};

TEST_F(PhysicsTest, ForcesDragAndConstraints) {
  RigidBody* body =
      Build(R"({"components": {"RigidBody": {"mass": 4, "inertia": [1, 2, 1], "angularDrag": 0, "drag": 1}}})")
          ->Get<RigidBody>();
  engine.Run(20, 50);
  // Each step adds gravity and then takes off drag * step, 2 percent. Speed settles where both
  // cancel out, at 9.81 * (1 - 0.02).
  EXPECT_NEAR(body->Velocity().y, -9.81f * 0.98f, 1e-3f) << "drag is linear in the step";

  body->useGravity = false;
  body->drag = 0;
  body->SetVelocity({});
  // A force acts for one step: 200 / 4 * 0.02 = 1. The acceleration gives 50 * 0.02 = 1 and the
  // impulse 4 / 4 = 1. The impulse applied one unit to the left also turns the body, by 4 / 2 = 2
  // about y. Were forces kept for all five steps, the speeds would be higher.
  body->AddForce({200, 0, 0});
  body->AddForce({0, 50, 0}, ForceMode::Acceleration);
  body->AddForceAtPosition({0, 0, 4}, body->WorldCenterOfMass() - kRight, ForceMode::Impulse);
  // An infinite force has to be dropped, or it would spoil the velocity for good.
  body->AddForce({kInfinity, 0, 0});
  body->AddTorque({50, 0, 0});
  body->constraints = BodyConstraints::kFreezeRotationX;
  engine.Run(0.1, 50);
  EXPECT_LT(Distance(body->Velocity(), {1, 1, 1}), 1e-4f);
  EXPECT_LT(Distance(body->AngularVelocity(), {0, 2, 0}), 1e-4f);

  body->SetKinematic(true);
  const Vec3 frozen = body->Owner()->Position();
  body->useGravity = true;
  engine.Run(1);
  // Exactly equal: neither gravity nor the velocity it had before may move a kinematic body.
  EXPECT_EQ(body->Owner()->Position(), frozen);
}

TEST_F(PhysicsTest, MotionIsEvenAtAnyFrameRateAndAcrossAShift) {
  RigidBody* body = AddCrate({});
  body->useGravity = false;
  body->SetVelocity({0, 0, 144});
  engine.Run(0.5, 144);
  for (int frame = 0; frame < 100; ++frame) {
    // Putting the body back every seventh frame must disturb neither its speed nor the smoothing
    // between fixed steps.
    if (frame % 7 == 0) body->Owner()->SetPosition({});
    const float before = body->Owner()->Position().z;
    engine.Frame(1.0 / 144);
    // 144 units a second at 144 frames a second make 1 unit a frame, though the physics steps only
    // 50 times a second.
    ASSERT_NEAR(body->Owner()->Position().z - before, 1, 1e-3f) << "frame " << frame;
  }
}

class GroundTest : public PhysicsTest, public testing::WithParamInterface<Ground> {};
INSTANTIATE_TEST_SUITE_P(Each, GroundTest, testing::Values(Ground::Box, Ground::Mesh, Ground::Heightfield));

TEST_P(GroundTest, NothingTunnelsAndTheImpactIsReportedWhole) {
  AddGround(GetParam());
  for (const float dive : {3.0f, 30.0f, 90.0f}) {
    // At 450 units a second a body covers 9 units a step. The heights make the straight dive meet
    // the ground at different points within a step: after about 2.2, 2.6 and 2.9 steps.
    for (const float height : {20.0f, 23.3f, 26.1f}) {
      // With x equal to z, the straight dive lands right on the edge shared by the mesh's two
      // triangles.
      RigidBody* body = AddCrate({5, height, 5});
      const Witness* witness = body->Owner()->Add<Witness>();
      const Vec3 velocity = Euler(dive, 40, 0) * kForward * 450.0f;
      body->SetVelocity(velocity);
      for (int frame = 0; frame < 120; ++frame) {
        engine.Frame(1.0 / 60);
        ASSERT_GT(body->Owner()->Position().y, 0) << dive << " degrees from " << height;
      }
      // velocity.y is negative, so this asks for at least 99 percent of the downward speed. A body
      // slowed before its contact is reported would show less.
      EXPECT_GT(witness->hardest, -0.99f * velocity.y);
      DestroyNow(body->Owner());
    }
  }
}

TEST_P(GroundTest, ASlideMeetsNoEdges) {
  AddGround(GetParam());
  RigidBody* body = Build(R"({"position": [-300, 1, -290], "components": {"RigidBody": {"mass": 900},
                              "CapsuleCollider": {"radius": 1, "height": 8, "axis": 2}}})")
                        ->Get<RigidBody>();
  const Witness* witness = body->Owner()->Add<Witness>();
  body->SetVelocity({0, 0, 70});
  engine.Run(16);
  // On the heightfield the capsule crosses a cell border every 32 units. Catching on one would
  // show as a hard contact against the direction of travel.
  EXPECT_LT(witness->hardest, 2);
  EXPECT_NEAR(body->Owner()->Position().y, 1, 0.03f);
  EXPECT_LT(Length(body->Velocity()), 1);
}

TEST_P(GroundTest, RaysAreExactAndFollowTheGround) {
  Object* ground = AddGround(GetParam());
  Object* root = Object::Create("City");
  ground->SetParent(root);
  for (const float level : {0.0f, 7.5f}) {
    // No frame runs between this move and the rays, so queries have to see the new place at once,
    // even though it is a parent that moved.
    root->SetPosition({100 * level, level, 0});
    // From very near and from 100 km up, the hit has to be equally exact.
    for (const float height : {0.2f, 100000.0f}) {
      const auto hit = Physics::Raycast({32, level + height, 64}, kDown, 2 * height);
      ASSERT_TRUE(hit);
      EXPECT_NEAR(hit->point.y, level, 1e-4f);
      EXPECT_LT(Distance(hit->normal, kUp), 1e-5f);
      EXPECT_EQ(hit->collider->Owner(), ground);
    }
  }
  EXPECT_FALSE(Physics::Raycast({0, 20, 0}, kDown, 10));
  EXPECT_FALSE(Physics::Raycast({0, 20, 0}, kDown, 100, LayerMask{2}));
  ground->SetActive(false);
  EXPECT_FALSE(Physics::Raycast({0, 20, 0}, kDown, 100));
}

TEST_F(PhysicsTest, AHeightfieldIsSplitBySurfaceAndSurvivesItsFile) {
  // Four samples by two, 10 units apart, with heights scaled by 0.5, so the sample of 20 stands 10
  // high at x = 20. Only the cell from x = 10 to 20 has surface 1.
  const HeightfieldData ridge{4, 2, 10, 0.5f, {0, 0, 20, 0, 0, 0, 20, 0}, {0, 1, 0, 0, 0, 0, 0, 0}};
  const Bytes file = ridge.Encode();
  EXPECT_THROW(HeightfieldData::Decode(file.substr(0, file.size() - 1)), ContentError);
  for (const int surface : {0, 1}) {
    auto* collider = Object::Create(std::to_string(surface))->Add<HeightfieldCollider>();
    collider->heightfield = std::make_shared<HeightfieldData>(HeightfieldData::Decode(file));
    // Both colliders lie in the same place, but each takes only the cells of its own surface.
    collider->surface = surface;
  }
  const auto slope = Physics::Raycast({-50, 4, 3}, kRight);
  ASSERT_TRUE(slope);
  // The slope climbs from 0 at x = 10 to 10 at x = 20, so a ray at height 4 meets it at 14.
  EXPECT_NEAR(slope->point.x, 14, 1e-4f);
  EXPECT_EQ(slope->collider->Owner()->Name(), "1");
  EXPECT_EQ(Physics::Raycast({25, 50, 3}, kDown).value().collider->Owner()->Name(), "0");
}

TEST_F(PhysicsTest, TriggersTellBothSidesAndStopNothing) {
  Object* gate = Build(
      R"({"position": [0, 0, 10], "scale": 2, "components": {"SphereCollider": {"radius": 2, "isTrigger": true}}})");
  const Witness* keeper = gate->Add<Witness>();
  RigidBody* body = AddCrate({});
  const Witness* visitor = body->Owner()->Add<Witness>();
  body->useGravity = false;
  body->SetVelocity({0, 0, 10});
  engine.Run(0.5);
  EXPECT_EQ(keeper->story, "");
  EXPECT_FALSE(Physics::Raycast({0, 9, 10}, kDown));
  // Triggers are hit only when asked for. The radius is 2 * 2 = 4 with the scale, and 9 - 4 = 5.
  EXPECT_NEAR(Physics::Raycast({0, 9, 10}, kDown, 20, LayerMask::All(), true).value().distance, 5, 0.01f);
  engine.Run(1.5);
  EXPECT_EQ(keeper->story, "(-)");
  EXPECT_EQ(visitor->story, "(-)");

  body->SetKinematic(true);
  body->Owner()->SetPosition(gate->Position());
  engine.Run(0.1);
  DestroyNow(body->Owner());
  engine.Run(0.1);
  // No closing bracket: a body destroyed inside a trigger sends no exit, so a listener cannot
  // count on one for each enter.
  EXPECT_EQ(keeper->story, "(-)(-");
}

TEST_F(PhysicsTest, BrakedWheelsHoldOnASlopeAndFreeOnesRollAndSteer) {
  AddGround(Ground::Box)->SetAngles({4, 0, 2});
  RigidBody* cart = AddCart();
  SetBrakes(cart, 800);
  engine.Run(5);
  const Vec3 parked = cart->Owner()->Position();
  engine.Run(60);
  // A minute of standing shows up slow creep that a short run would hide.
  EXPECT_LT(Distance(cart->Owner()->Position(), parked), 0.005f);
  float load = 0;
  for (const WheelCollider* wheel : cart->Owner()->GetAllInChildren<WheelCollider>()) load += wheel->Load();
  // The wheels together carry the weight, 1000 * 9.81; the gentle slope takes off only about 30.
  EXPECT_NEAR(load, 9810, 50);

  SetBrakes(cart, 0);
  engine.Run(6);
  // The slope pulls with sin(4°) = 0.0698 and rolling takes off 0.02, which leaves about 2.9 units
  // a second after six seconds.
  EXPECT_NEAR(Length(cart->Velocity()), 6 * 9.81f * (std::sin(4 * kDegreesToRadians) - 0.02f), 0.1f);
  cart->Owner()->GetInChildren<WheelCollider>()->steerAngle = 10;
  engine.Run(2);
  EXPECT_NEAR(cart->Owner()->Angles().y, 30, 8);
}

TEST_F(PhysicsTest, AKinematicDeckCarriesBrakedWheels) {
  Object* deck = Build(
      R"({"components": {"RigidBody": {"isKinematic": true}, "BoxCollider": {"center": [0, -1, 0], "size": [40, 2, 40]}}})");
  RigidBody* cart = AddCart();
  SetBrakes(cart, 2000);
  for (int step = 0; step < 500; ++step) {
    // 0.1 units for each step of 0.02 seconds make 5 units a second, which the cart has to take on
    // through its wheels alone.
    deck->SetPosition(deck->Position() + kForward * 0.1f);
    engine.Frame(Time::kFixedStep);
  }
  EXPECT_NEAR(cart->Velocity().z, 5, 0.1f);
}

}  // namespace
}  // namespace kv
