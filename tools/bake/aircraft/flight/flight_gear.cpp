#include <algorithm>

#include "bake/aircraft/flight/flight_parts.h"

namespace kv::bake {
namespace {

constexpr float kBraking = 4;  // m/s², fully loaded
constexpr float kDampingRatio = 0.6f;
constexpr float kMostLoad = 4;      // Times the full weight that the main legs carry before they give way.
constexpr float kSharpestTurn = 3;  // m/s² sideways at full rudder, at any speed
constexpr float kSteerAngle = 40;   // degrees

/// The legs that carry the weight: all of a helicopter's, and all but the steering one of an aeroplane's.
bool IsMain(const AircraftDescription& description, const GearLegDescription& leg) {
  return description.IsHelicopter() || !leg.steers;
}

float MainLegCount(const AircraftDescription& description) {
  return static_cast<float>(
      std::ranges::count_if(description.gear, [&](const auto& leg) { return IsMain(description, leg); }));
}

/// Every leg has the stiffness of a main one, and is slack at whatever length leaves it half compressed at rest.
Data Suspension(const FlightParts& parts, const GearLegDescription& leg) {
  const AircraftDescription& description = parts.description;
  const Stance& stance = parts.stance;
  const float legs = MainLegCount(description);
  const float steeringShare = description.IsHelicopter() ? 0 : stance.mainGearArm / std::abs(stance.wheelbase);
  const float mainMass = parts.performance.MidMass() * (1 - steeringShare) / legs;
  const float mass = IsMain(description, leg) ? mainMass : parts.performance.MidMass() * steeringShare;
  const float sag = leg.travel / 2 * std::min(mass / mainMass, 1.0f);
  const float spring = mass * kGravity / sag;
  // The wheels behind the centre of gravity grip harder, so that the aircraft runs straight by itself.
  const bool rear = leg.steers == (stance.wheelbase < 0);
  return Data::Map(
      {{"radius", leg.wheelRadius},
       {"suspensionDistance", leg.travel},
       {"spring", spring},
       {"damper", 2 * kDampingRatio * std::sqrt(spring * mainMass)},
       {"targetPosition", 0.5f - sag / leg.travel},
       {"maxForce", kMostLoad * parts.performance.maxMass * kGravity / legs},
       {"corneringStiffness", rear ? 16 : 10},
       // Braking dips a nose wheel a little, but puts no taildragger on its nose.
       {"frictionHeight", stance.height * (description.IsHelicopter() || stance.wheelbase < 0 ? 1 : 0.85f)},
       {"steerFadeSpeed",
        std::sqrt(kSharpestTurn * std::max(std::abs(stance.wheelbase), 1.0f) / (kSteerAngle * kDegreesToRadians))}});
}

void AddLeg(const FlightParts& parts, const GearLegDescription& leg, size_t index) {
  const AircraftDescription& description = parts.description;
  const std::string path = "gear/wheel_main_" + leg.name;
  const Data suspension = Suspension(parts, leg);
  const bool main = IsMain(description, leg);
  const float braking =
      (description.IsHelicopter() ? kGravity : kBraking) * parts.performance.maxMass / MainLegCount(description);
  Data wheel = Data::Map({{"myWheelCollider", "."},
                          {"myRigidBody", "/"},
                          {"maxBrakeTorque", main ? braking * leg.wheelRadius : 0},
                          {"averageWheelsRadius", leg.wheelRadius},
                          {"averageMeshesCircunference", 2 * kPi * leg.wheelRadius},
                          {"finalTargetPosition", suspension["targetPosition"]}});
  if (!main) {
    wheel["maxSteerAngle"] = kSteerAngle;
    wheel["wheelColliderRotationSign"] = Sign(parts.stance.wheelbase);
    wheel["steerTransform"].Push(parts.root.Child(path + "/pivot").Reference());
  }
  parts.AddPart(path, "KVWheelController", "wheels", wheel);

  const float travelTime = leg.retraction == Retraction::Fixed ? 0 : Clamp(3.5f + description.Span() / 12, 4, 9);
  parts.AddPart(path, "KVLandingGear", "landingGears",
                Data::Map({{"myWheelCollider", "."},
                           {"mySphereCollider", "."},
                           {"landingGearIndex", index},
                           {"extensionTime", travelTime},
                           {"retractionTime", travelTime},
                           {"drag", parts.design.gearDrag / static_cast<float>(description.gear.size())}}));

  // The sphere meets the ground only when the leg has given way.
  TemplateNode& node = parts.AddPart(path, "KVAircraftCollider", "colliders", Data::Map());
  node.position = leg.axle + kUp * (leg.travel / 2);
  node.layer = "NoRaycast";
  node.Component("WheelCollider") = suspension;
  node.Component("SphereCollider")["radius"] = 0.8f * leg.wheelRadius;
}

}  // namespace

/// The centre of gravity lies on the thrust line, so that the throttle doesn't pitch the aircraft, and as close to the
/// main wheels as it can without the aircraft tipping over them.
Stance Stance::Of(const AircraftDescription& description) {
  const Quat atRest = Euler(description.GroundPitch(), 0, 0);
  float mains = 0;
  float steering = 0;
  for (const GearLegDescription& leg : description.gear) {
    if (IsMain(description, leg)) mains += (atRest * leg.axle).z / MainLegCount(description);
    if (leg.steers) steering = (atRest * leg.axle).z;
  }
  float thrustLine = 0;
  if (!description.IsHelicopter()) {
    for (const EngineDescription& engine : description.engines)
      thrustLine += engine.position.y / static_cast<float>(description.engines.size());
  }

  Stance stance;
  stance.wheelbase = steering - mains;
  if (!description.IsHelicopter()) {
    const float tipAngle = std::max(13.0f, 6 - description.GroundPitch()) * kDegreesToRadians;
    stance.mainGearArm =
        std::max(0.05f * std::abs(stance.wheelbase), std::tan(tipAngle) * (description.GroundHeight() + thrustLine));
  }
  const float along = mains + Sign(stance.wheelbase) * stance.mainGearArm;
  stance.centerOfGravity = {0, thrustLine, (along - (atRest * kUp).z * thrustLine) / (atRest * kForward).z};
  stance.height = description.GroundHeight() + (atRest * stance.centerOfGravity).y;
  return stance;
}

void AddGear(const FlightParts& parts) {
  for (size_t index = 0; index < parts.description.gear.size(); ++index)
    AddLeg(parts, parts.description.gear[index], index);
}

}  // namespace kv::bake
