/*
 * Drives a vehicle along a list of points in physics steps and draws its body smoothly between
 * them. It needs a path and a call to Initialize() before it moves; each step then heads for the
 * current point, turns, and on arrival picks the next. A vehicle whose parent is one too takes no
 * path: it rides along and borrows the parent's motion for drawing. An aircraft it carries is
 * updated from the same steps, and enough hits turn the vehicle into a wreck.
 */
#include "missions/vehicles/vt_way_point_follow.h"

#include "aircraft/kv_aircraft.h"
#include "engine/assets/resources.h"
#include "engine/core/random.h"
#include "engine/effects/particle_system.h"
#include "engine/scene/template.h"
#include "missions/vehicles/vt_vehicle_landing.h"
#include "session/game_manager.h"

namespace kv {
namespace {

constexpr float kAcceleration = 5;      ///< m/s²
constexpr float kDeceleration = 3;      ///< m/s²
constexpr float kArrivalDistance = 10;  ///< m
constexpr int kBlasts = 25;
constexpr double kBlastSeconds = 0.1;
constexpr ValueRange kBlastSize{35, 60};  ///< m

float WholeRandom(int low, int end) { return static_cast<float>(Random::Integer(low, end)); }

}  // namespace

void VTWayPointFollow::Describe(Fields& fields) {
  KV_FIELDS(type, life, Speed, RotationDamping, relativePath, ally, startWithMaxSpeed, Stop, PrefabName, SetGearDown,
            WaypointToSetGear, airborne, Explosion);
}

void VTWayPointFollow::OnLoaded(Loader& loader) {
  if (!PrefabName.empty())
    loader.Expect(Resources::Store().Contains(PrefabName), "a template as PrefabName", PrefabName);
}

void VTWayPointFollow::OnCreate() {
  myRigidbody = Get<RigidBody>();
  partOfGroup = Owner()->Parent() && Owner()->Parent()->Get<VTWayPointFollow>();
  body_ = PrefabName.empty() ? Owner()->Find("Body") : Instantiate(PrefabName, Owner());
  // The body starts at the vehicle's own pose, because OnUpdate() sets its local position as an
  // offset from there.
  if (body_) body_->SetPose(Owner()->Position(), Owner()->Rotation());
}

void VTWayPointFollow::StartCarriedAircraft() {
  // A repeated call must not enter the aircraft in the game manager's list twice.
  if (kvAircraft) return;
  // Those further down belong to the vehicles that ride on this one.
  for (const Object* child : Owner()->Children()) {
    if (!kvAircraft && !child->Get<VTWayPointFollow>()) kvAircraft = child->GetInChildren<KVAircraft>();
  }
  if (!kvAircraft) return;
  kvAircraft->aircraftConfig.LoadTexture(0, false, false, false);
  kvAircraft->StartCustom(false);
  if (GameManager::instance) GameManager::instance->allAircraftsOnScene.push_back(kvAircraft);
  kvAircraft->SetVolumes(GameManager::MaxAircraftVolume, GameManager::MaxAircraftVolume);
  if (airborne) kvAircraft->instrumentsManager->SetGearStateImmediate(false);
  kvAircraft->inputManager->SetInput(KVControllerSurface::THROTTLE, 0.8f, false);
  for (KVEngine* engine : kvAircraft->aircraftEngines) engine->SetEngineOn(true);
}

void VTWayPointFollow::SetPath(const std::vector<Vec3>& listPoints) {
  // Cleared first, so a refused path leaves none, and OnFixedStep() then does not move the
  // vehicle.
  pathPoints.clear();
  if (partOfGroup || listPoints.size() < 2) return;
  pathPoints = listPoints;
  const Vec3 offset = GameManager::WorldOffset();
  if (relativePath) {
    // Shifts the whole path so that it begins where the vehicle stands: with a first point at x =
    // 100 and the vehicle at 130, each point moves by 30. The stored points leave out the world
    // offset, which is added at each use.
    const Vec3 difVector = Owner()->Position() - (listPoints.front() + offset);
    for (Vec3& point : pathPoints) point += difVector;
  } else {
    Owner()->SetPosition(pathPoints[0] + offset);
    Owner()->LookAt(pathPoints[1] + offset);
  }
}

void VTWayPointFollow::Initialize(float time) {
  auto* landing = Owner()->GetInChildren<VTVehicleLanding>();
  if (type == vehicleType::Bus && landing) landing->Initialize(time);
  // Must be taken before Speed is zeroed, as it is the speed that OnFixedStep() accelerates to.
  SavedSpeed = Speed;
  if (!startWithMaxSpeed) Speed = 0;
  initialized = true;
}

void VTWayPointFollow::OnFixedStep() {
  // Reset before the early returns, so that OnUpdate() draws a vehicle that did not move right at
  // its place.
  lastMove_ = {};
  const float step = Time::Delta();
  // A wingman only rides along, but its propeller must turn.
  if (partOfGroup && kvAircraft && !IsDestroyed) kvAircraft->UpdateCustom(step, GameManager::WorldOffset());
  if (!initialized || partOfGroup || pathPoints.empty()) return;
  if (Speed < SavedSpeed) Speed += kAcceleration * step;
  if (Stop) return;
  if (kvAircraft) kvAircraft->UpdateCustom(step, GameManager::WorldOffset());

  const Vec3 target = pathPoints[CurrentWaypoint] + GameManager::WorldOffset();
  const Vec3 position = MoveTowards(Owner()->Position(), target, Speed * step);
  lastMove_ = position - Owner()->Position();
  Owner()->SetPosition(position);
  // Read before the turn, so that the difference gives the turn rate: 1 degree in a step of 0.02 s
  // is 50 degrees per second. DeltaAngle() takes care of the jump from 360 to 0.
  const float heading = Owner()->Angles().y;
  if (NeedRotation) TurnTowards(target, step);
  if (kvAircraft) Lean(DeltaAngle(heading, Owner()->Angles().y) / step, step);
  if (Distance(position, target) < kArrivalDistance) Arrive(step);
}

// The vehicle moves in physics steps. Its body is drawn between the last two, as the player's aircraft is, or it would
// judder beside that.
void VTWayPointFollow::OnUpdate() {
  // A wingman's own lastMove_ and bank_ stay at zero, so it uses its parent's. Once destroyed, it
  // no longer follows them.
  const VTWayPointFollow* driver = partOfGroup && !IsDestroyed ? Owner()->Parent()->Get<VTWayPointFollow>() : this;
  if (!body_) return;
  // The offset points back along the last move. With 0.4 m covered and a quarter of the step
  // elapsed, the body is drawn 0.3 m behind the vehicle; at a full step it is level with it.
  body_->SetLocalPosition(Owner()->InverseTransformDirection(driver->lastMove_ * (Time::StepFraction() - 1)));
  if (kvAircraft) body_->SetLocalAngles({0, 0, -driver->bank_});
}

// The path turns in jerks, from point to point, so the bank follows it through two lags.
void VTWayPointFollow::Lean(float degreesPerSecond, float step) {
  constexpr float kGravity = 9.81f;  // m/s²
  constexpr float kLag = 1.1f;       // s
  turnRate_ = Lerp(turnRate_, degreesPerSecond * kDegreesToRadians, step / kLag);
  // The bank of a balanced turn, whose tangent is speed times turn rate over gravity. At 100 m/s
  // and 0.1 rad/s it approaches about 46 degrees.
  bank_ = Lerp(bank_, std::atan(turnRate_ * Speed / kGravity) * kRadiansToDegrees, step / kLag);
}

void VTWayPointFollow::TurnTowards(const Vec3& target, float step) {
  const Vec3 direction = target - Owner()->Position();
  // A target at the vehicle's own position gives no direction to look in.
  if (LengthSquared(direction) < 1e-10f) return;
  const Quat look = LookRotation(direction);
  const Quat turned = Slerp(Owner()->Rotation(), look, step * RotationDamping);
  // Within 1 degree the vehicle snaps to the exact heading and stops turning, until Arrive() sets
  // the flag for the next point.
  NeedRotation = Angle(turned, look) >= 1;
  Owner()->SetRotation(NeedRotation ? turned : look);
}

void VTWayPointFollow::Arrive(float step) {
  const int last = static_cast<int>(pathPoints.size()) - 1;
  const bool ended = ++CurrentWaypoint > last;
  // A Default vehicle keeps the last point as its target, and the other types begin again at the
  // first. A listener of onPathEnded can therefore hear it more than once.
  if (ended) CurrentWaypoint = type == vehicleType::Default ? last : 0;
  if (type == vehicleType::Default && CurrentWaypoint == last) {
    Speed = std::max(Speed - kDeceleration * step, 0.0f);
    Stop = Speed == 0;
  }
  // The index has already moved on, so a value of 5 lowers the gear on reaching point 4, at the
  // start of the leg to 5. Clearing SetGearDown makes it happen once.
  if (SetGearDown && WaypointToSetGear == CurrentWaypoint && kvAircraft) {
    kvAircraft->instrumentsManager->SetGearState(true);
    SetGearDown = false;
  }
  NeedRotation = true;
  if (ended) onPathEnded.Raise();
}

void VTWayPointFollow::DestroyThis() {
  // With a life of 3 the third hit destroys the vehicle. Later hits end here, so the kill is
  // raised only once.
  if (++Hits < life || IsDestroyed) return;
  IsDestroyed = true;
  // Keeps OnFixedStep() from moving the wreck along the path while physics has it.
  Stop = true;
  StartRoutine(Explode());
  (ally ? onAllyKilled : onEnemyKilled).Raise();
}

Routine VTWayPointFollow::Explode() {
  if (myRigidbody) {
    myRigidbody->SetKinematic(false);
    myRigidbody->useGravity = true;
    // Turns the last step's move into a velocity, so the wreck carries on at the vehicle's speed:
    // 0.4 m in a step of 0.02 s is 20 m/s.
    myRigidbody->SetVelocity(lastMove_ / Time::kFixedStep);
    const float strength = WholeRandom(500, 1500);
    // The centre lies 2.5 m below and off to the side, so the blast throws the wreck upwards.
    const Vec3 center = Owner()->Position() + Vec3{WholeRandom(-5, 5), -2.5f, WholeRandom(-5, 5)};
    myRigidbody->AddExplosionForce(strength, center, WholeRandom(100, 500));
    myRigidbody->AddTorque({WholeRandom(500, 1500), WholeRandom(500, 1500), WholeRandom(500, 1500)},
                           ForceMode::VelocityChange);
  }
  // Nothing updates a wreck's aircraft, so its engines would drone on.
  if (kvAircraft) kvAircraft->SetVolumesForced(0, 0);
  // The 25 blasts are spread over about 2.5 s, and without an Explosion there are none. Each is
  // placed around the wreck's position of the moment but belongs to the terrain, so it does not
  // move with the wreck.
  for (int blast = 0; blast < kBlasts && Explosion; ++blast) {
    const Vec3 scatter{Random::Range(-10, 10), Random::Range(-5, 5), Random::Range(-10, 10)};
    const Object* fire = Instantiate(*Explosion, Owner()->Position() + scatter, Quat(), GameManager::TerrainTransform);
    for (ParticleSystem* particles : fire->GetAllInChildren<ParticleSystem>()) particles->startSize = kBlastSize;
    co_await Seconds(kBlastSeconds);
  }
}

}  // namespace kv
