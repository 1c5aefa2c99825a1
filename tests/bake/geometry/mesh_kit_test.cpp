/*
 * Checks generated meshes through quantities that can be worked out by hand: volume, area, length
 * of a cut and share of open sky. SumOverTriangles is the common tool, and the function passed to
 * it decides what is summed.
 */
#include <gtest/gtest.h>

#include "bake/geometry/mesh_cutting.h"
#include "bake/geometry/mesh_shapes.h"
#include "bake/geometry/occlusion.h"

namespace kv::bake {
namespace {

template <class Measure>
float SumOverTriangles(const MeshData& mesh, Measure measure) {
  float sum = 0;
  for (size_t i = 0; i < mesh.indices.size(); i += 3) {
    const MeshVertex a = VertexAt(mesh, mesh.indices[i]);
    // Half the cross product of two edges is a vector whose length is the triangle's area and
    // whose direction is the side it faces. A measure that returns a bool turns the sum into a
    // count.
    sum += measure(
        a, Cross(mesh.positions[mesh.indices[i + 1]] - a.position, mesh.positions[mesh.indices[i + 2]] - a.position) /
               2.0f);
  }
  return sum;
}

float Area(const MeshData& mesh) {
  return SumOverTriangles(mesh, [](const MeshVertex&, Vec3 face) { return Length(face); });
}

TEST(MeshKit, SolidsEncloseTheirVolumeAndFaceOutwards) {
  const std::vector<Vec2> corner = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
  const struct {
    const char* name;
    MeshData mesh;
    float volume;
  } cases[] = {
      {"box", Box({5, 1, 0}, {1, 2, 3}), 6},
      {"mirrored box", Mirrored(Box({5, 1, 0}, {1, 2, 3})), 6},
      {"ellipsoid", Ellipsoid({0, 3, 0}, {1, 2, 3}, 48), 8 * kPi},
      {"simplified ball", Simplified(Ellipsoid({}, Vec3(1), 64), 1500), 4 * kPi / 3},
      {"upright cone", Cylinder({1, 0, 0}, {1, 3, 0}, 1, 0, 48), kPi},
      {"concave prism", Extrude(corner, 0, 2), 6},
      {"the same, drawn the other way round", Extrude({corner.rbegin(), corner.rend()}, 0, 2), 6},
  };
  for (const auto& [name, mesh, volume] : cases) {
    SCOPED_TRACE(name);
    // Each triangle spans a signed tetrahedron with the origin, and the volumes add up to that of
    // a closed mesh; faces wound inwards would make the sum negative. The 3% allows for flat
    // facets on round shapes.
    EXPECT_NEAR(SumOverTriangles(mesh, [](const MeshVertex& a, Vec3 face) { return Dot(a.position, face) / 3; }),
                volume, volume * 0.03f);
    // Counts triangles whose first vertex normal does not point to the side the face does; one
    // without area counts too.
    EXPECT_EQ(SumOverTriangles(mesh, [](const MeshVertex& a, Vec3 face) { return Dot(a.normal, face) <= 0; }), 0);
  }
}

TEST(MeshKit, ACutLosesNothingAndFollowsTheOutline) {
  const MeshData box = Box({}, Vec3(4));
  // The diamond has diagonals of 2, so its area is 2 and its outline 4 * sqrt(2). The half-space
  // keeps it to one face of the box; alone, the prism would pierce two and give an area of 4.
  const CutMesh cut =
      Cut(box, ConvexVolume().Behind({}, -kRight).Within({{0, 0, -1}, {0, 1, 0}, {0, 0, 1}, {0, -1, 0}}, kRight));
  EXPECT_NEAR(Area(cut.inside), 2, 1e-4f);
  EXPECT_NEAR(Area(cut.outside), Area(box) - 2, 1e-3f);
  float rim = 0;
  for (const auto& [from, to] : cut.edges) rim += Distance(from.position, to.position);
  EXPECT_NEAR(rim, 4 * std::sqrt(2.0f), 1e-4f);
}

TEST(MeshKit, ACornerSeesHalfAsMuchSkyAsARoof) {
  MeshData scene = Box({0, -0.5f, 0}, {20, 1, 20});
  Append(scene, Box({0, 5, 5}, {20, 10, 10}));
  const Occlusion occlusion(scene);
  EXPECT_GT(occlusion.Openness({0, 10, 5}, kUp), 0.97f);
  // The point is on the floor, 0.3 in front of a wall 10 high, which hides nearly half the sky.
  EXPECT_NEAR(occlusion.Openness({0, 0, -0.3f}, kUp), 0.5f, 0.08f);
}

}  // namespace
}  // namespace kv::bake
