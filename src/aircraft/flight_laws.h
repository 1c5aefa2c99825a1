#pragma once

#include <string_view>

#include "engine/core/math.h"

namespace kv {

/// The layer of terrain, sea and runways.
inline constexpr std::string_view kGroundLayer = "KV_GROUND";
/// kg/m³, the same at every height.
inline constexpr float kHalfAirDensity = 0.645f;
/// A panel's lift coefficient for each radian of attack.
inline constexpr float kLiftSlope = 6.2831855f;
inline constexpr float kStallWarningAngle = 10;  ///< degrees
/// A propeller engine pushes with this many newtons for each horsepower and second of a physics step.
inline constexpr float kWattsPerHorsepower = 745.7f;
inline constexpr float kNewtonsPerPound = 4.4482217f;
/// Fuel burnt for each newton and second, at a specific consumption and a flow scalar of 1.
inline constexpr float kFuelPerNewtonSecond = 3.84e-6f;
/// Height in metres at which neither wings nor engines work any more.
inline constexpr float kCeiling = 16764;

/// The share of lift and thrust left at a height. It drops at once on passing 13 km, which keeps aircraft below that.
constexpr float HeightFade(float height) { return height > 13000 ? 1 - Clamp01(height / kCeiling) : 1; }

/// What a ground collider's tag means for the effects of touching it.
enum class GroundKind { Other, Paved, Dirt, Water, Snow };

constexpr GroundKind GroundKindOf(std::string_view tag) {
  if (tag == "Asphalt" || tag == "Concrete") return GroundKind::Paved;
  if (tag == "Turf_Grass" || tag == "Dirt_Brown" || tag == "Gravel_Grey" || tag == "Dry_Lakebed")
    return GroundKind::Dirt;
  if (tag == "Water_Runways") return GroundKind::Water;
  return tag == "Snow_Ice" ? GroundKind::Snow : GroundKind::Other;
}

}  // namespace kv
