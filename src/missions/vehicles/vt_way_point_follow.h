#pragma once

#include "engine/scene/component.h"

namespace kv {

class KVAircraft;
class RigidBody;

/// Drives a scripted vehicle, which may carry an aircraft, along a path, and blows it up after enough hits.
class VTWayPointFollow : public Component {
 public:
  /// `Default` stays at the end of its path; the other two start over. A `Bus` can also be landed on.
  enum class vehicleType { Default, PingPong, Bus };

  Event<> onEnemyKilled;
  Event<> onAllyKilled;
  Event<> onPathEnded;
  vehicleType type = vehicleType::Default;
  int life = 5;      ///< missile hits
  float Speed = 10;  ///< m/s
  float RotationDamping = 2;
  /// The path keeps its shape but starts where the vehicle stands.
  bool relativePath = false;
  bool ally = false;
  bool startWithMaxSpeed = false;
  int CurrentWaypoint = 0;
  bool NeedRotation = true;
  bool Stop = false;
  /// World positions.
  std::vector<Vec3> pathPoints;
  /// A packaged template to wear as its body; otherwise that is the child "Body".
  std::string PrefabName;
  Ref<KVAircraft> kvAircraft;
  bool initialized = false;
  /// It rides on its parent, another vehicle.
  bool partOfGroup = false;
  bool SetGearDown = false;
  int WaypointToSetGear = 0;
  /// The carried aircraft starts with its gear up.
  bool airborne = true;
  float SavedSpeed = 0;  ///< m/s
  Asset<Template> Explosion;
  int Hits = 0;
  bool IsDestroyed = false;

  void SetPath(const std::vector<Vec3>& listPoints);
  /// Starts driving. A bus must be stood on for `time` seconds.
  void Initialize(float time);
  /// One missile hit.
  void DestroyThis();
  /// Paints, starts and lists the aircraft that it carries, once.
  void StartCarriedAircraft();

  void Describe(Fields& fields) override;
  void OnLoaded(Loader& loader) override;
  void OnCreate() override;
  void OnStart() override { StartCarriedAircraft(); }
  void OnFixedStep() override;
  void OnUpdate() override;

 private:
  void TurnTowards(const Vec3& target, float step);
  /// Banks a carried aircraft into its turn; only the body tilts.
  void Lean(float degreesPerSecond, float step);
  void Arrive(float step);
  Routine Explode();

  Ref<RigidBody> myRigidbody;
  Ref<Object> body_;
  /// How far the last physics step moved it, m.
  Vec3 lastMove_;
  float turnRate_ = 0;  ///< radians a second
  float bank_ = 0;      ///< degrees, right wing down
};

}  // namespace kv
