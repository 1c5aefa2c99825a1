#pragma once

#include <vector>

#include "engine/physics/internal/body_state.h"

namespace kv {

class PhysicsWorld;

/// Finds the ground under a body's wheels and gives the body their impulses. They are solved together, against the
/// velocity that already holds this step's other forces: stiff springs stay stable and a braked body doesn't creep.
class WheelSolver {
 public:
  WheelSolver() { patches_.reserve(16); }

  void Solve(BodyState& state, PhysicsWorld& world);
  /// For a body that is nowhere near the ground, or not simulated.
  static void LiftAll(BodyState& state);

 private:
  /// One direction in which a tyre pushes.
  struct Row {
    btVector3 direction;
    btVector3 lever;  ///< The arm crossed with the direction.
    double groundSpeed = 0;
    double inverseMass = 0;
    double impulse = 0;
  };
  struct Patch {
    WheelCollider* wheel = nullptr;
    double squeeze = 0;  ///< m past the spring's slack length
    double rollingSpeed = 0;
    Row up;
    Row side;
    Row forward;
  };

  void Touch(const WheelMount& mount, BodyState& state, PhysicsWorld& world);
  static Row StartRow(btRigidBody& body, const btVector3& arm, const btVector3& direction,
                      const btVector3& groundVelocity, double impulse);
  static double Slip(const btRigidBody& body, const Row& row);
  static void SetImpulse(btRigidBody& body, Row& row, double impulse);
  static void Relax(btRigidBody& body, Patch& patch);

  std::vector<Patch> patches_;
};

}  // namespace kv
