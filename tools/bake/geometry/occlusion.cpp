/*
 * Takes orthographic depth pictures of a model from directions spread over the sphere, then judges
 * how open a point is by the share of views that reach it. The constructor does the costly part
 * and fills views_; Openness and Shade afterwards just read it. Project puts occluders and queried
 * points on the same texel grid, so their depths compare directly. Points must therefore be given
 * in the occluders' own space.
 */
#include "bake/geometry/occlusion.h"

#include <limits>

#include "bake/geometry/rasterizer.h"

namespace kv::bake {
namespace {

/// Evenly spread over the sphere, along a golden-angle spiral.
Vec3 SpreadDirection(int index, int count) {
  constexpr float kGoldenAngle = 2.3999632f;
  // Takes the middles of equal slices of height, which cover equal areas of the sphere. With 64
  // directions y runs from 0.984 to -0.984, so none is a pole.
  const float y = 1 - (2 * static_cast<float>(index) + 1) / static_cast<float>(count);
  const float radius = std::sqrt(1 - y * y), angle = kGoldenAngle * static_cast<float>(index);
  return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

}  // namespace

Occlusion::Occlusion(const MeshData& occluders, int resolution, int directions) : resolution_(resolution) {
  if (occluders.positions.empty()) return;
  centre_ = occluders.ComputeBounds().Center();
  // Half the picture's side, as a bounding sphere fits from any direction. The floor keeps
  // texelSize_ above zero when all the points coincide.
  float radius = 1e-3f;
  for (Vec3 position : occluders.positions) radius = std::max(radius, glm::distance(position, centre_));
  texelSize_ = 2 * radius / static_cast<float>(resolution);

  std::vector<Vec3> projected(occluders.positions.size());
  for (int i = 0; i < directions; ++i) {
    View& view = views_.emplace_back();
    view.direction = SpreadDirection(i, directions);
    view.toTexels = Mat3(Compose(Vec3(0), Inverse(LookRotation(view.direction)))) / texelSize_;
    view.nearest.assign(static_cast<size_t>(resolution) * static_cast<size_t>(resolution),
                        std::numeric_limits<float>::lowest());
    for (size_t v = 0; v < projected.size(); ++v) projected[v] = Project(view, occluders.positions[v]);
    for (size_t t = 0; t + 2 < occluders.indices.size(); t += 3) {
      const Vec3 a = projected[occluders.indices[t]], b = projected[occluders.indices[t + 1]],
                 c = projected[occluders.indices[t + 2]];
      RasterizeTriangle(Vec2(a), Vec2(b), Vec2(c), resolution, resolution, [&](int x, int y, Vec3 weights) {
        float& nearest =
            view.nearest[static_cast<size_t>(y) * static_cast<size_t>(resolution) + static_cast<size_t>(x)];
        // Depth grows towards the viewer, so the largest is the surface seen first. Texels no
        // triangle covers stay at the lowest float and hide nothing.
        nearest = std::max(nearest, glm::dot(weights, Vec3(a.z, b.z, c.z)));
      });
    }
  }
}

Vec3 Occlusion::Project(const View& view, Vec3 position) const {
  const float half = static_cast<float>(resolution_) / 2;
  return view.toTexels * (position - centre_) + Vec3(half, half, 0);
}

float Occlusion::Openness(Vec3 position, Vec3 normal) const {
  constexpr float kLiftTexels = 1.2f;  // Keeps a surface from shading itself.
  position += normal * (kLiftTexels * texelSize_);
  float open = 0, total = 0;
  for (const View& view : views_) {
    const float weight = glm::dot(view.direction, normal);
    if (weight <= 0) continue;
    const Vec3 at = Project(view, position);
    // A plain cast would round -0.5 up to texel 0 and count a point outside the picture as inside.
    const int x = static_cast<int>(std::floor(at.x)), y = static_cast<int>(std::floor(at.y));
    const bool pictured = x >= 0 && y >= 0 && x < resolution_ && y < resolution_;
    if (!pictured ||
        at.z >= view.nearest[static_cast<size_t>(y) * static_cast<size_t>(resolution_) + static_cast<size_t>(x)])
      open += weight;
    total += weight;
  }
  // Without views, as for an empty model, the point counts as open.
  return total > 0 ? open / total : 1;
}

void Occlusion::Shade(MeshData& mesh, float strength) const {
  mesh.colors.resize(mesh.positions.size(), Vec4(1));
  for (size_t i = 0; i < mesh.positions.size(); ++i) {
    // At strength 0.7 a half-open vertex is multiplied by 1 - 0.7 * 0.5 = 0.65; alpha is kept.
    mesh.colors[i] *= Vec4(Vec3(1 - strength * (1 - Openness(mesh.positions[i], mesh.normals[i]))), 1);
  }
}

}  // namespace kv::bake
