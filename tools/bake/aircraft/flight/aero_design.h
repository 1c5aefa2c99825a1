#pragma once

#include <vector>

#include "bake/aircraft/flight/performance.h"

namespace kv::bake {

/// A value at an airspeed in metres per second.
struct SpeedKey {
  float speed = 0;
  float value = 0;
};

/// What the sizing needs to know of an aeroplane's shape and engines.
struct Airframe {
  float span = 0;              ///< m
  float length = 0;            ///< m
  float mainGearArm = 0;       ///< m between the centre of gravity and the main wheels
  float ratedThrust = 0;       ///< N, all engines, where their curve reads 1
  float thrustAtTopSpeed = 0;  ///< N that the published power would give there
  bool taildragger = false;
  bool hasFlaps = false;
  bool retractsGear = false;
};

/// The invisible panels that an aeroplane flies on, and the forces that go with them.
///
/// The wing stands at the neutral point, between a foreplane and a tailplane of equal size and arm. Flaps, ailerons
/// and ground effect then leave the pitch alone, and each quality of the handling follows from one dimension.
struct AeroDesign {
  float wingArea = 0;                    ///< m², both halves
  float wingArm = 0;                     ///< m from the centre line to the middle of a half
  float dihedral = 0;                    ///< rad
  float incidence = 0;                   ///< rad, of every level panel
  float planeArea = 0;                   ///< m², of the foreplane and of the tailplane
  float planeArm = 0;                    ///< m from the neutral point
  float decalage = 0;                    ///< rad added to the foreplane's incidence and taken from the tailplane's
  float staticMargin = 0;                ///< m from the centre of gravity back to the neutral point
  float finArea = 0;                     ///< m²
  float finArm = 0;                      ///< m
  float sideArea = 0;                    ///< m², the fuselage seen from the side
  Vec3 inertia{0};                       ///< kg m² about the pitch, yaw and roll axes
  float angularDrag = 0;                 ///< 1/s
  float aileronAngle = 0;                ///< rad that a wing half turns at full stick
  float rudderAngle = 0;                 ///< rad
  std::vector<SpeedKey> foreplaneAngle;  ///< rad of lift added at full back stick
  std::vector<SpeedKey> tailplaneAngle;  ///< rad of lift taken away at full back stick
  float bodyDrag = 0;                    ///< 1/s
  float gearDrag = 0;                    ///< 1/s, all legs together
  float flapLift = 0;                    ///< coefficients at full flap
  float flapDrag = 0;
  float flapMoment = 0;
  std::vector<SpeedKey> thrust;  ///< fraction of the rated thrust
  float cruiseThrust = 0;        ///< N

  float WingChord() const { return wingArea / (4 * wingArm); }
  /// Of all level panels, in m².
  float LiftingArea() const;
};

/// Sizes the panels, controls, drag and thrust so that the aeroplane meets its figures and handles as its class does.
AeroDesign DesignAeroplane(const Performance& performance, const Airframe& airframe);

}  // namespace kv::bake
