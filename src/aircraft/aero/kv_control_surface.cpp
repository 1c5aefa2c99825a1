/*
 * Maps an input channel to an angle each frame, turns the visible models by it and, on the
 * player's aircraft, bends a wing panel too. UpdateCustom leaves the panel's angle in
 * CurrentDeflection, and KVWing later passes its corners to ModifyWingGeometry, which reads it.
 * StartCustom has to run first, because the models don't move without their rest rotations.
 */
#include "aircraft/aero/kv_control_surface.h"

#include "aircraft/aero/hinged_models.h"
#include "aircraft/kv_aircraft.h"

namespace kv {

void KVControlSurface::StartCustom() {
  visualModelsStartRotation = RestRotations(visualModels);
  visualTrimModelsStartRotation = RestRotations(visualTrimModels);
}

void KVControlSurface::UpdateCustom() {
  const bool elevator = AxisName == KVControllerSurface::ELEVATOR;
  input_angle = aircraft->Channel(AxisName) * MaxDeflectionDegrees;
  if (elevator) {
    trim_angle = aircraft->Channel(KVControllerSurface::ELEVATOR_TRIM) * MaxTrimDeflectionDegrees;
    TurnFromRest(visualTrimModels, visualTrimModelsStartRotation, -trim_angle, TrimModelRotationAxis);
  }
  TurnFromRest(visualModels, visualModelsStartRotation, input_angle, ModelRotationAxis);
  // Other aircraft stop here: their models move, but CurrentDeflection stays as it was.
  if (!aircraft->isPlayer) return;

  if (Invert) {
    input_angle = -input_angle;
    trim_angle = -trim_angle;
  }
  const float response = elevator ? KeyboardResponse.Evaluate(aircraft->instrumentsManager->GetAirspeedKnots()) : 1;
  // With an input_angle of 10, a DeflectionEffectiveness of 0.5, no trim and a response of 1, the
  // panel bends by 5 degrees while the models show 10.
  CurrentDeflection = response * (input_angle * DeflectionEffectiveness + trim_angle * TrimEffectiveness);
}

void KVControlSurface::ModifyWingGeometry(const Vec3& PointA, const Vec3& PointB, Vec3& PointC, Vec3& PointD) {
  // A share of 0.25 on a 2 m chord puts the hinge 0.5 m ahead of the trailing edge.
  WingRootAileronHingePos = LerpUnclamped(PointD, PointA, RootHingeDistanceFromTrailingEdge);
  WingTipAileronHingePos = LerpUnclamped(PointC, PointB, TipHingeDistanceFromTrailingEdge);
  if (CurrentDeflection == 0) return;
  const Quat turn = AngleAxis(CurrentDeflection, Normalized(WingTipAileronHingePos - WingRootAileronHingePos));
  PointD = WingRootAileronHingePos + turn * (PointD - WingRootAileronHingePos);
  PointC = WingTipAileronHingePos + turn * (PointC - WingTipAileronHingePos);
}

void KVControlSurface::Describe(Fields& fields) {
  KV_REQUIRED(aircraft);
  KV_FIELDS(AxisName, MaxDeflectionDegrees, DeflectionEffectiveness, ModelRotationAxis, visualModels,
            MaxTrimDeflectionDegrees, TrimEffectiveness, TrimModelRotationAxis, visualTrimModels,
            RootHingeDistanceFromTrailingEdge, TipHingeDistanceFromTrailingEdge, KeyboardResponse, Invert);
}

}  // namespace kv
