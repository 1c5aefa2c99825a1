#pragma once

#include "aircraft/kv_input_manager.h"
#include "engine/core/curve.h"

namespace kv {

class KVAircraft;

/// Turns an input channel into a deflection: of its models, and of the rear of the wing panel that names it.
class KVControlSurface : public Component {
 public:
  KVControllerSurface AxisName = KVControllerSurface::ELEVATOR;
  float MaxDeflectionDegrees = 0;
  float DeflectionEffectiveness = 0;  ///< The share of the deflection that reaches the panel.
  Vec3 ModelRotationAxis{-1, 0, 0};
  std::vector<Ref<Object>> visualModels;
  std::vector<Quat> visualModelsStartRotation;
  float MaxTrimDeflectionDegrees = 0;  ///< Elevators only.
  float TrimEffectiveness = 0;
  Vec3 TrimModelRotationAxis{-1, 0, 0};
  std::vector<Ref<Object>> visualTrimModels;
  std::vector<Quat> visualTrimModelsStartRotation;
  float RootHingeDistanceFromTrailingEdge = 0.25f;  ///< In chords.
  float TipHingeDistanceFromTrailingEdge = 0.25f;
  Curve KeyboardResponse{{0, 1}};  ///< Scales the player's elevator by the airspeed in knots.
  bool Invert = false;             ///< For the panel; the models keep their sense.
  Vec3 WingRootAileronHingePos;
  Vec3 WingTipAileronHingePos;
  float CurrentDeflection = 0;  ///< Of the panel, degrees.
  Ref<KVAircraft> aircraft;
  float input_angle = 0;
  float trim_angle = 0;

  void StartCustom();
  void UpdateCustom();
  /// Turns the two trailing corners about the hinge, which runs from root to tip.
  void ModifyWingGeometry(const Vec3& PointA, const Vec3& PointB, Vec3& PointC, Vec3& PointD);

  void Describe(Fields& fields) override;
};

}  // namespace kv
