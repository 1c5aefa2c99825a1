#pragma once

#include "engine/core/curve.h"
#include "engine/physics/physics.h"
#include "engine/scene/component.h"

namespace kv {

class KVAircraft;

/// On a wing panel's object: more lift and less drag close to the ground.
class KVGroundEffect : public Component {
 public:
  Curve CLHeightVsChord;
  Curve CDHeightVsSpan;
  Vec3 RayCastAxis{kDown};  ///< In the panel's frame.
  LayerMask RayCastLayers;
  float Wingspan = 10;  ///< m; higher than this there is no effect.
  Ref<KVAircraft> aircraft;
  /// What the last probe found, in the world.
  Vec3 rootChordWiseCenter;
  Vec3 tipChordWiseCenter;
  Vec3 center;
  Vec3 castDirection;
  Ray ray;
  RaycastHit hitInfo;
  float averageChord = 0;  ///< m
  /// How squarely the ground faces the probe, and the same held to 0..1.
  float castDirectionDotNormal = 0;
  float castDirectionDotNormalClamped = 0;
  /// The hit's distance over the chord and over the span, held to 0..1.
  float heightVsChord = 0;
  float heightVsSpan = 0;
  /// Where the curves were read.
  float clLookUp = 1;
  float cdLookUp = 1;

  void StartCustom(KVAircraft* owner);
  /// The points are the panel's root and tip leading edge and its tip and root trailing edge.
  void GetGroundEffectCoefficients(Vec3 PointA, Vec3 PointB, Vec3 PointC, Vec3 PointD, float& clMultiplier,
                                   float& cdMultiplier);
  /// Gives a curve without keys the usual ones.
  void AddKeys();

  void Describe(Fields& fields) override { KV_FIELDS(CLHeightVsChord, CDHeightVsSpan, RayCastAxis, Wingspan); }
  void OnLoaded(Loader& /*loader*/) override { AddKeys(); }
};

}  // namespace kv
