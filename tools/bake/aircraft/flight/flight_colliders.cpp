#include <algorithm>

#include "bake/aircraft/flight/flight_parts.h"

namespace kv::bake {
namespace {

float Girth(const BodySection& section) { return (section.top - section.bottom) / 2; }
Vec3 Middle(const BodySection& section) { return {0, (section.top + section.bottom) / 2, section.z}; }

/// Hidden from rays, which game code casts down from inside the aircraft to find the ground.
TemplateNode& AddCollider(const FlightParts& parts, const std::string& name, Vec3 position) {
  TemplateNode& node = parts.AddPart("colliders/" + name, "KVAircraftCollider", "colliders", Data::Map());
  node.position = position;
  node.layer = "NoRaycast";
  return node;
}

/// A ball that would drag on the ground at rest, or as the legs flex, is moved up.
void AddBall(const FlightParts& parts, const std::string& name, Vec3 position, float radius) {
  const AircraftDescription& description = parts.description;
  const float clearance = description.GroundHeight() + (Euler(description.GroundPitch(), 0, 0) * position).y - radius;
  position.y += std::max(description.gear.back().travel - clearance, 0.0f);
  AddCollider(parts, name, position).Component("SphereCollider")["radius"] = radius;
}

/// A capsule along the full-bodied part, and a ball at each end.
void AddFuselage(const FlightParts& parts) {
  const std::vector<BodySection>& sections = parts.description.fuselage.sections;
  const BodySection& widest = *std::ranges::max_element(sections, {}, Girth);
  const auto isFull = [&](const BodySection& section) { return Girth(section) > 0.7f * Girth(widest); };
  const float front = std::ranges::find_if(sections, isFull)->z;
  const float back = std::find_if(sections.rbegin(), sections.rend(), isFull)->z;
  const float radius = 0.85f * Girth(widest);
  AddCollider(parts, "fuselage", {0, Middle(widest).y, (front + back) / 2}).Component("CapsuleCollider") =
      Data::Map({{"radius", radius}, {"height", 0.8f * (front - back)}, {"axis", 2}});
  const float end = 0.35f * radius;
  AddBall(parts, "nose", Middle(sections.front()) - kForward * end, end);
  AddBall(parts, "tail", Middle(sections.back()) + kForward * end, end);
}

void AddTips(const FlightParts& parts, float radius) {
  const AircraftDescription& description = parts.description;
  const auto tipOf = [](const WingDescription& wing) {
    return wing.ribs.back().leadingEdge - kForward * (wing.ribs.back().chord / 2);
  };
  if (const WingDescription* wing = description.FindWing(WingRole::Wing)) {
    AddBall(parts, "tip_right", tipOf(*wing), radius);
    AddBall(parts, "tip_left", tipOf(*wing) * Vec3(-1, 1, 1), radius);
  }
  if (description.IsHelicopter()) {
    AddBall(parts, "mast", description.rotors.front().hub, radius);
  } else if (const WingDescription* fin = description.FindWing(WingRole::Fin)) {
    AddBall(parts, "fin", tipOf(*fin) * Vec3(0, 1, 1), radius);
  }
}

}  // namespace

void AddCrashColliders(const FlightParts& parts) {
  const float radius = 0.1f + 0.01f * parts.description.Length();
  AddFuselage(parts);
  AddTips(parts, radius);
  // An aircraft whose centre of gravity gets below the ground is taken to have fallen through it.
  AddCollider(parts, "keel", parts.stance.centerOfGravity).Component("SphereCollider")["radius"] =
      0.4f * parts.stance.height;
}

}  // namespace kv::bake
