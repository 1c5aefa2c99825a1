/*
 * Turns an aircraft's description into named parts that are painted and shaded. Each builder step
 * appends meshes to parts looked up by path, and may add charts to the atlas they share. Livery
 * UVs are final only after the last step, which packs the atlas, resolves those parts against it
 * and darkens what the finished exterior hides. A step added after that one would miss all three.
 */
#include "bake/aircraft/model/aircraft_model.h"

#include <algorithm>

#include "bake/geometry/occlusion.h"

namespace kv::bake {
namespace {

// A strut 0.1 m wide gets radii of 0.02 and 0.05 m, a flattened section. Under 0.03 m it counts as
// a wire, which is round and has three sides.
void BuildStruts(const AircraftDescription& aircraft, AircraftModel& model) {
  constexpr float kWireWidth = 0.03f;
  for (const StrutDescription& strut : aircraft.struts) {
    const bool isWire = strut.width < kWireWidth;
    const Vec2 radii(strut.width * (isWire ? 0.5f : 0.2f), strut.width * 0.5f);
    const std::vector<Vec3> path = {strut.from, glm::mix(strut.from, strut.to, 0.5f), strut.to};
    MeshData mesh = PaintAtlas::Painted(Tube(path, radii, isWire ? 3 : 8), isWire ? Paint::Dark : Paint::Body);
    // Only a strut lying wholly in the plane of symmetry is added once. One that starts at x = 0
    // and ends off it still needs its mirror image.
    model.AddFixed(strut.from.x == 0 && strut.to.x == 0 ? mesh : WithMirrorImage(mesh));
  }
}

/// Aerials on the spine and the keel, and the navigation lights' lenses.
void BuildFittings(const AircraftDescription& aircraft, AircraftModel& model) {
  const BodyShape fuselage(aircraft.fuselage);
  const float size = 0.17f + aircraft.Length() * 0.005f;
  const bool isAirliner = aircraft.cockpit.style == CockpitStyle::Airliner;
  const auto aerial = [&](float along, float up) {
    const BodySection section = fuselage.SectionAt(Lerp(fuselage.Front(), fuselage.Back(), along));
    const auto blade = [&](float rise, float back, float chord) {
      // The root's rise of -0.1 starts the blade inside the hull. `side` changes sign with `up`,
      // so an aerial on the keel is a half turn of one on the spine and keeps its winding.
      const Vec3 front(0, (up > 0 ? section.top : section.bottom) + up * rise * size, section.z - back * size);
      const Vec3 tail = front - kForward * chord * size, side = kRight * up * chord * size * 0.07f;
      return Ring{tail, Lerp(front, tail, 0.4f) - side, front, Lerp(front, tail, 0.4f) + side, tail};
    };
    model.AddFixed(PaintAtlas::Painted(Loft({blade(-0.1f, 0, 0.7f), blade(1, 0.65f, 0.3f)}), Paint::Body));
  };
  if (!aircraft.cockpit.open) {
    aerial(isAirliner ? 0.22f : 0.66f, 1);
    aerial(0.62f, -1);
    if (isAirliner) aerial(0.58f, 1);
  }
  const WingDescription* wing = aircraft.FindWing(WingRole::Wing);
  if (wing == nullptr || aircraft.cockpit.open) return;
  const WingRib& tip = wing->ribs.back();
  const MeshData lens = Ellipsoid(tip.leadingEdge + Vec3(0.05f, 0, -0.16f) * std::min(tip.chord, 2.0f),
                                  Vec3(0.2f, 0.13f, 0.4f) * size, 6);
  model.AddFixed(PaintAtlas::Painted(Tinted(lens, {0.1f, 0.8f, 0.3f, 1}), Paint::White));
  model.AddFixed(PaintAtlas::Painted(Tinted(Mirrored(lens), {0.9f, 0.1f, 0.1f, 1}), Paint::White));
}

void ShadeAndResolve(AircraftModel& model) {
  constexpr float kShadeStrength = 0.34f;
  // Only airframe parts cast shade: livery parts elsewhere, such as the distant model, can receive
  // it but are not in this mesh.
  const Occlusion occlusion(model.Exterior());
  model.atlas.Pack();
  for (ModelPart& part : model.parts) {
    if (part.finish != Finish::Livery) continue;
    model.atlas.Resolve(part.mesh);
    const bool turns = part.role == Role::EngineBlades || part.role == Role::RotorBlades || part.role == Role::Wheel;
    // What is hidden at rest is in the open once it has moved.
    const bool opens = part.role == Role::Spoiler || part.path.ends_with("/door");
    if (!turns && !opens) occlusion.Shade(part.mesh, kShadeStrength);
  }
}

}  // namespace

// Searches by the full path. References stay valid while more parts are added, because a deque
// does not move its elements when it grows at the end.
ModelPart& AircraftModel::Part(const std::string& path) {
  const auto found = std::ranges::find(parts, path, &ModelPart::path);
  if (found != parts.end()) return *found;
  parts.emplace_back().path = path;
  return parts.back();
}

const ModelPart* AircraftModel::Find(const std::string& path) const {
  const auto found = std::ranges::find(parts, path, &ModelPart::path);
  return found == parts.end() ? nullptr : &*found;
}

MeshData AircraftModel::Exterior() const {
  MeshData mesh;
  for (const ModelPart& part : parts) {
    // The prefix also takes in children such as the reversers and fans. No pose is applied, since
    // the meshes are already in the aircraft's frame.
    if (part.path.starts_with(kAirframe)) Append(mesh, part.mesh);
  }
  return mesh;
}

AircraftModel BuildAircraftModel(const AircraftDescription& aircraft) {
  AircraftModel model;
  BuildFuselage(aircraft, model);
  for (const BodyDescription& body : aircraft.bodies) BuildBody(body, model);
  BuildWings(aircraft, model);
  BuildStruts(aircraft, model);
  BuildFittings(aircraft, model);
  BuildEngines(aircraft, model);
  BuildPropellersAndRotors(aircraft, model);
  BuildGear(aircraft, model);
  BuildCockpit(aircraft, model);
  ShadeAndResolve(model);
  return model;
}

// Takes the half width from max.x alone, so the bounds must be symmetric in x. A max.x of 10 with
// z from -12 to 8 gives 22.4 by 26.88.
Vec2 ShadowSize(const Bounds& bounds) {
  constexpr float kMargin = 1.12f;
  return Vec2(bounds.max.x, std::max(bounds.max.z, -bounds.min.z)) * 2.0f * kMargin;
}

// A negative distance shrinks the mesh. Vertices that share a place but not a normal move apart,
// so hard edges open up.
MeshData Inflated(MeshData mesh, float distance) {
  for (size_t i = 0; i < mesh.positions.size(); ++i) mesh.positions[i] += mesh.normals[i] * distance;
  return mesh;
}

MeshData PictureDisc(float radius, int sides) {
  MeshData disc = Revolve({{0, 0}, {radius, 0}}, sides);
  // Both axes are flipped to suit a viewer who faces the disc from +z. With x = radius, u is
  // 0.005, and with x = -radius it is 0.995, so the rim stays just inside the picture.
  for (size_t i = 0; i < disc.uvs.size(); ++i) disc.uvs[i] = 0.5f - Vec2(disc.positions[i]) * (0.495f / radius);
  return disc;
}

}  // namespace kv::bake
