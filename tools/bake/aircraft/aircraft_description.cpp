/*
 * Derives an aircraft's overall measures from its parsed description: wing sections, lengths and
 * areas, and how it stands on its wheels. Wing measures all rest on the same distance between
 * ribs, and the standing height rests on the standing pitch. Nothing is cached, so each call
 * reflects the current lists.
 */
#include "bake/aircraft/aircraft_description.h"

#include <algorithm>

namespace kv::bake {
namespace {

// Leaves out z, so sweep does not lengthen a wing.
float SpanBetween(const WingRib& inner, const WingRib& outer) {
  return Distance(Vec2(inner.leadingEdge), Vec2(outer.leadingEdge));
}

}  // namespace

WingRib WingDescription::RibAt(float fraction) const {
  float left = fraction * Length();
  size_t rib = 0;
  for (; rib + 2 < ribs.size() && left > SpanBetween(ribs[rib], ribs[rib + 1]); ++rib)
    left -= SpanBetween(ribs[rib], ribs[rib + 1]);
  const WingRib &inner = ribs[rib], &outer = ribs[rib + 1];
  const float t = left / SpanBetween(inner, outer);
  return {Lerp(inner.leadingEdge, outer.leadingEdge, t), Lerp(inner.chord, outer.chord, t),
          Lerp(inner.thickness, outer.thickness, t)};
}

float WingDescription::Length() const {
  float length = 0;
  for (size_t i = 1; i < ribs.size(); ++i) length += SpanBetween(ribs[i - 1], ribs[i]);
  return length;
}

float WingDescription::Area() const {
  float area = 0;
  for (size_t i = 1; i < ribs.size(); ++i)
    area += SpanBetween(ribs[i - 1], ribs[i]) * (ribs[i - 1].chord + ribs[i].chord) / 2;
  return area;
}

bool WingDescription::Has(SurfaceKind kind) const {
  return std::ranges::find(surfaces, kind, &SurfaceDescription::kind) != surfaces.end();
}

const WingDescription* AircraftDescription::FindWing(WingRole role) const {
  const auto found = std::ranges::find(wings, role, &WingDescription::role);
  return found == wings.end() ? nullptr : &*found;
}

float AircraftDescription::Length() const {
  float back = fuselage.sections.back().z;
  // Z points forward, so the rearmost trailing edge is the smallest z; a swept tail may reach
  // behind the fuselage.
  for (const WingDescription& wing : wings)
    back = std::min(back, wing.ribs.back().leadingEdge.z - wing.ribs.back().chord);
  return fuselage.sections.front().z - back;
}

float AircraftDescription::Span() const {
  if (IsHelicopter()) return rotors.front().diameter;
  float halfSpan = 0;
  for (const WingDescription& wing : wings) halfSpan = std::max(halfSpan, wing.ribs.back().leadingEdge.x);
  return 2 * halfSpan;
}

float AircraftDescription::GroundPitch() const {
  const auto z = [](const GearLegDescription& leg) { return leg.axle.z; };
  const GearLegDescription &front = *std::ranges::max_element(gear, {}, z),
                           &back = *std::ranges::min_element(gear, {}, z);
  const Vec3 base = front.axle - back.axle;
  // Wheels of unequal size tilt the ground line against the line between axles. With the front
  // axle 1 lower and 5 ahead, and radii of 0.3 and 0.1, the pitch is -11.3 - 2.2, about -13.6
  // degrees.
  const float tilt = std::asin((front.wheelRadius - back.wheelRadius) / std::hypot(base.y, base.z));
  return (std::atan2(base.y, base.z) - tilt) * kRadiansToDegrees;
}

float AircraftDescription::GroundHeight() const {
  // The axle lies below the origin, so its rotated y is negative: level, an axle at -1.5 with a
  // radius of 0.4 gives 1.9.
  return gear.back().wheelRadius - (Euler(GroundPitch(), 0, 0) * gear.back().axle).y;
}

}  // namespace kv::bake
