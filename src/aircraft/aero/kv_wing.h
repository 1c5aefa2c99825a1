#pragma once

#include "aircraft/presentation/kv_particles_config.h"
#include "engine/core/curve.h"

namespace kv {

class KVControlSurface;
class KVEngine;
class KVFlap;
class KVGroundEffect;
class KVSpoiler;

/// Blows an engine's thrust over a wing panel.
class KVPropWash : public Component {
 public:
  Ref<KVEngine> PropWashSource;
  float PropWashStrength = 0.01f;  ///< m/s of airflow for each newton

  /// The source's thrust, or zero.
  Vec3 GetPropWash() const;

  void Describe(Fields& fields) override { KV_FIELDS(PropWashSource, PropWashStrength); }
};

/// A section's coefficients by angle of attack, as a note in the template: panels lift by the thin-aerofoil law.
class KVAerofoil : public Component {
 public:
  Curve CL;
  Curve CD;
  Curve CM;

  void Describe(Fields& fields) override { KV_FIELDS(CL, CD, CM); }
};

/// A flat panel whose lift grows with the angle of attack and never stalls. Its object's x and z scales are its span
/// and root chord; a negative x scale puts the tip on the left. Drag and moment come only from flaps and spoilers.
class KVWing : public Component {
 public:
  float WingTipWidthZeroToOne = 1;  ///< Tip chord over root chord.
  float WingTipSweep = 0;           ///< m forward
  float WingTipAngle = 0;           ///< Twist, degrees.
  float WingArea = 0;               ///< m²
  float AngleOfAttack = 0;          ///< degrees
  /// These scale what the flaps add.
  float flap_CL = 1;
  float flap_CD = 1;
  float flap_CM = 1;
  bool evaluateStall = false;  ///< This panel drives the stall warning.
  Vec3 WingRootLeadingEdge;
  Vec3 WingRootTrailingEdge;
  Vec3 WingTipLeadingEdge;
  Vec3 WingTipTrailingEdge;
  float LiftLineChordPosition = 0.75f;  ///< From the trailing edge.
  Ref<KVAircraft> aircraft;
  Ref<KVControlSurface> AttachedControlSurface;
  Ref<KVPropWash> AttachedPropWash;
  Ref<KVGroundEffect> AttachedGroundEffect;
  std::vector<Ref<KVFlap>> AttachedFlaps;
  std::vector<Ref<KVSpoiler>> AttachedSpoilers;
  /// The corners as the control surface bent them: root and tip leading edge, tip and root trailing edge.
  Vec3 a, b, c, d;
  KVParticlesConfig wingTipVortice;
  bool hasWingTipVortice = false;
  Vec3 tPosition;
  Vec3 tRight;
  Vec3 tForward;
  Vec3 tLocalScale;  ///< Halved.

  void StartCustom() { hasWingTipVortice = wingTipVortice.HasTemplate(); }
  void UpdateWingGeometry();
  void UpdateWingRoot();
  /// As if the corners lay on a circle, which overstates a swept panel.
  float CalculateArea(Vec3 pointA, Vec3 pointB, Vec3 pointC, Vec3 pointD);
  void FixedUpdateCustom(float totalFixedTime);

  void Describe(Fields& fields) override;

 private:
  Vec3 AirflowAt(Vec3 point) const;
  void MeasureAngleOfAttack(Vec3 chordDirection, Vec3 span, Vec3 airDirection);
  /// The lift, drag and moment coefficients that flaps and spoilers add.
  Vec3 Increments() const;
  void ShowWarnings(float airspeed);
};

}  // namespace kv
