/*
 * Computes the aerodynamic force on one wing panel and applies it to the aircraft's rigid body.
 * Each fixed step rebuilds the corners from the object's transform, lets the control surface bend
 * copies of them, and takes airflow, angle of attack and area from the bent shape. Flaps and
 * spoilers add coefficients, and the ground effect scales lift and drag. The order matters: the
 * stall warning, for one, reads the angle measured earlier in the step.
 */
#include "aircraft/aero/kv_wing.h"

#include <algorithm>

#include "aircraft/aero/kv_control_surface.h"
#include "aircraft/aero/kv_flap.h"
#include "aircraft/aero/kv_ground_effect.h"
#include "aircraft/aero/kv_spoiler.h"
#include "aircraft/flight_laws.h"
#include "aircraft/kv_aircraft.h"
#include "aircraft/presentation/sound/kv_aircraft_sound_manager.h"

namespace kv {
namespace {

constexpr float kVortexSpeed = 15;       // m/s
constexpr float kStallWarningSpeed = 1;  // m/s

}  // namespace

Vec3 KVPropWash::GetPropWash() const { return PropWashSource ? PropWashSource->Thrust : Vec3(); }

void KVWing::UpdateWingGeometry() {
  tPosition = Owner()->Position();
  tRight = Owner()->Right();
  tForward = Owner()->Forward();
  tLocalScale = Owner()->LocalScale() / 2.0f;

  const Vec3 root = tPosition - tRight * tLocalScale.x;
  WingRootLeadingEdge = root + tForward * tLocalScale.z;
  WingRootTrailingEdge = root - tForward * tLocalScale.z;
  const Vec3 tip = tPosition + tRight * tLocalScale.x + tForward * WingTipSweep;
  // With a z scale of 2 the halved scale is 1, so a width of 0.5 puts the tip corners 0.5 m either
  // side of the tip's middle.
  Vec3 halfTipChord = tForward * (tLocalScale.z * WingTipWidthZeroToOne);
  if (WingTipAngle != 0) halfTipChord = AngleAxis(WingTipAngle, tRight) * halfTipChord;
  WingTipLeadingEdge = tip + halfTipChord;
  WingTipTrailingEdge = tip - halfTipChord;
  CalculateArea(WingRootLeadingEdge, WingTipLeadingEdge, WingTipTrailingEdge, WingRootTrailingEdge);
}

void KVWing::UpdateWingRoot() {
  UpdateWingGeometry();
  // Fresh copies each time keep a deflection from building up step after step.
  a = WingRootLeadingEdge;
  b = WingTipLeadingEdge;
  c = WingTipTrailingEdge;
  d = WingRootTrailingEdge;
  if (AttachedControlSurface) AttachedControlSurface->ModifyWingGeometry(a, b, c, d);
}

float KVWing::CalculateArea(Vec3 pointA, Vec3 pointB, Vec3 pointC, Vec3 pointD) {
  // The points must go round the panel in order, or diagonals would be taken for sides. A 4 by 2
  // rectangle has half its perimeter at 6, which leaves 2, 4, 2 and 4; the root of their product,
  // 64, is 8.
  const Vec4 sides(Distance(pointA, pointB), Distance(pointB, pointC), Distance(pointC, pointD),
                   Distance(pointD, pointA));
  const Vec4 rest = (sides.x + sides.y + sides.z + sides.w) / 2 - sides;
  // Rounding on a collapsed panel could put a negative number under the root, hence the floor of
  // 0.
  WingArea = std::sqrt(std::max(rest.x * rest.y * rest.z * rest.w, 0.0f));
  return WingArea;
}

void KVWing::FixedUpdateCustom(float /*totalFixedTime*/) {
  UpdateWingRoot();
  const Vec3 chord = ((a - d) + (b - c)) / 2.0f;
  const Vec3 chordDirection = Normalized(chord);
  const Vec3 rootLiftPoint = LerpUnclamped(d, a, LiftLineChordPosition);
  const Vec3 tipLiftPoint = LerpUnclamped(c, b, LiftLineChordPosition);
  const Vec3 forcePoint = (rootLiftPoint + tipLiftPoint) / 2.0f;
  const Vec3 air = AirflowAt(forcePoint);
  const Vec3 airDirection = Normalized(air);
  MeasureAngleOfAttack(chordDirection, tipLiftPoint - rootLiftPoint, airDirection);

  float liftMultiplier = 1;
  float dragMultiplier = 1;
  if (AttachedGroundEffect)
    AttachedGroundEffect->GetGroundEffectCoefficients(a, b, c, d, liftMultiplier, dragMultiplier);
  const Vec3 increments = Increments();
  const float forcePerCoefficient = LengthSquared(air) * kHalfAirDensity * CalculateArea(a, b, c, d);
  ShowWarnings(Length(air));

  const float liftCoefficient = kLiftSlope * AngleOfAttack * kDegreesToRadians + increments.x;
  // tRight is not mirrored with the x scale, so left and right panels lift the same way.
  const Vec3 lift = Normalized(Cross(tRight, air)) * (forcePerCoefficient * liftMultiplier * liftCoefficient);
  const Vec3 drag = airDirection * (forcePerCoefficient * dragMultiplier * increments.y);
  RigidBody& body = *aircraft->aircraftRigidBody;
  // The lift fades with height; the drag goes in whole.
  body.AddForceAtPosition(lift * HeightFade(aircraft->aircraftTransform->Position().y) + drag, forcePoint);
  if (increments.z == 0) return;
  body.AddTorque(Normalized(Cross(chordDirection, Normalized(lift))) *
                 (forcePerCoefficient * Length(chord) * increments.z));
}

/// Without its part along the span.
Vec3 KVWing::AirflowAt(Vec3 point) const {
  const RigidBody& body = *aircraft->aircraftRigidBody;
  // The air moves opposite to the point, whose motion is the body's velocity plus its turning
  // about the centre of mass, the latter weighted by RollwiseDamping.
  Vec3 air =
      -Cross(body.AngularVelocity(), point - body.WorldCenterOfMass()) * aircraft->RollwiseDamping - body.Velocity();
  // Thrust points forward, so subtracting it sends air backward: 2000 N at a strength of 0.01 adds
  // 20 m/s.
  if (AttachedPropWash) air -= AttachedPropWash->GetPropWash() * AttachedPropWash->PropWashStrength;
  return air - tRight * Dot(air, tRight);
}

void KVWing::MeasureAngleOfAttack(Vec3 chordDirection, Vec3 span, Vec3 airDirection) {
  // The arc cosine of the dot product would lose the small angles of fast flight to rounding.
  const float sine = Length(Cross(chordDirection, airDirection));
  // In straight flight the air runs against the chord; the minus makes that 0 degrees, not 180.
  const float cosine = -Dot(chordDirection, airDirection);
  AngleOfAttack = sine == 0 && cosine == 0 ? 90 : std::atan2(sine, cosine) * kRadiansToDegrees;
  // A mirrored panel's span runs the other way and flips the cross product, which the sign of the
  // scale undoes.
  if (Dot(airDirection, Cross(chordDirection, span)) * Sign(tLocalScale.x) < 0) AngleOfAttack = -AngleOfAttack;
}

Vec3 KVWing::Increments() const {
  Vec3 sum;
  for (const auto& flap : AttachedFlaps) sum += Vec3(flap->GetCL(), flap->GetCD(), flap->GetCM());
  // This comes before the spoilers are added, so the flap factors don't touch their share.
  sum *= Vec3(flap_CL, flap_CD, flap_CM);
  for (const auto& spoiler : AttachedSpoilers) sum += Vec3(spoiler->GetCL(), spoiler->GetCD(), spoiler->GetCM());
  return sum;
}

void KVWing::ShowWarnings(float airspeed) {
  const bool steep = AngleOfAttack > kStallWarningAngle;
  if (hasWingTipVortice) {
    if (steep && airspeed > kVortexSpeed) {
      wingTipVortice.Play(tPosition, false);
    } else {
      wingTipVortice.Stop(StopBehaviour::StopEmitting);
    }
  }
  if (!evaluateStall || aircraft->destroyed) return;
  KVInstrumentsManager& instruments = *aircraft->instrumentsManager;
  // The speed floor keeps a panel in still air quiet, since its angle reads 90. Each panel with
  // evaluateStall overwrites isStalling, so the last one updated decides.
  instruments.isStalling = steep && !instruments.isOnGround && airspeed > kStallWarningSpeed;
  if (aircraft->soundsManager) aircraft->soundsManager->PlayStallWarning(instruments.isStalling);
}

void KVWing::Describe(Fields& fields) {
  KV_REQUIRED(aircraft);
  KV_FIELDS(WingTipWidthZeroToOne, WingTipSweep, WingTipAngle, flap_CL, flap_CD, flap_CM, evaluateStall,
            LiftLineChordPosition, AttachedControlSurface, AttachedPropWash, AttachedGroundEffect, AttachedFlaps,
            AttachedSpoilers, wingTipVortice);
}

}  // namespace kv
