/*
 * Checks that a terrain patch triangulates into a closed surface of the right area, with fewer
 * triangles as the eye moves away, and that scattered items survive encoding and decoding. Both
 * tests run on small data made on the spot.
 */
#include <map>

#include "engine/core/random.h"
#include "support/test_support.h"
#include "world/streaming/ground/scatter_data.h"
#include "world/streaming/ground/terrain_patch.h"

namespace kv {
namespace {

TEST(TerrainPatch, CoversItsSquareWithoutCracksAndSpendsItsTrianglesNearTheEye) {
  constexpr float kCell = 32, kSize = kCell * TerrainPatch::kCells;
  Generator random(1);
  std::vector<float> heights(size_t{TerrainPatch::kSide} * TerrainPatch::kSide);
  for (float& height : heights) height = std::pow(random.Value(), 20.0f) * 12;
  const TerrainPatch patch(heights, std::vector<float>(heights.size(), 1), kCell);

  // The largest size_t lets the first eye pass; after that each count must be below the one
  // before.
  size_t trianglesBefore = ~size_t{0};
  for (const Vec3& eye : {Vec3(900, 50, 700), Vec3(-500, 300, 2000), Vec3(-9000, 2000, 0)}) {
    MeshData mesh;
    const auto pieces = patch.Triangulate(eye, 0.005f, mesh);
    EXPECT_EQ(pieces.back().endIndex, mesh.indices.size());
    EXPECT_LT(mesh.TriangleCount(), std::exchange(trianglesBefore, mesh.TriangleCount()));

    // Every edge of the surface must be met by its reverse: a neighbour's, or on the border a skirt's.
    std::map<std::pair<uint32_t, uint32_t>, bool> onSurface;
    double area = 0;
    for (size_t first = 0; first < mesh.indices.size(); first += 3) {
      const uint32_t* corner = &mesh.indices[first];
      const Vec3 origin = mesh.positions[corner[0]];
      const float upwards = Cross(mesh.positions[corner[1]] - origin, mesh.positions[corner[2]] - origin).y / 2;
      // Seen from above, a gap, an overlap or a flipped triangle would change the sum, while
      // upright skirts add nothing.
      area += static_cast<double>(upwards);
      // Edges are keyed by vertex index, so neighbours must share vertices, not merely positions.
      for (size_t side = 0; side < 3; ++side) onSurface[{corner[side], corner[(side + 1) % 3]}] = upwards != 0;
    }
    EXPECT_DOUBLE_EQ(area, kSize * kSize);
    for (const auto& [edge, surface] : onSurface)
      ASSERT_TRUE(!surface || onSurface.contains({edge.second, edge.first}));
  }
}

TEST(ScatterData, GroupsItemsByCellWithTheMostProminentFirstAndRefusesADamagedFile) {
  using Shape = ScatterItem::Shape;
  const Bytes file = ScatterData::Encode({{Shape::House, {10, 10}, {12, 6, 9}, 200},
                                          {Shape::Palm, {8191.99f, 600}, Vec3(12)},
                                          {Shape::GlassTower, {500, 20}, {40, 310, 50}}},
                                         512);
  const ScatterData data = ScatterData::Decode(file);
  ASSERT_EQ(data.cells.size(), 2u);
  EXPECT_EQ(data.cells[0].count, 2u);
  // 8191.99 / 512 is just under 16, so the palm belongs to column 15, whose corner is 15 * 512 =
  // 7680.
  EXPECT_EQ(data.cells[1].corner, Vec2(7680, 512));
  EXPECT_EQ(data.Item(0).size, Vec3(40, 310, 50));
  // A heading of 200 comes back as 20, half a turn less.
  EXPECT_NEAR(data.Item(1).heading, 20, 0.5f);
  // The last of these keeps its length, so checking the size alone would miss it.
  for (const Bytes& damaged : {Bytes(), file.substr(0, file.size() - 1), "X" + file.substr(1)}) {
    EXPECT_ANY_THROW(ScatterData::Decode(damaged));
  }
}

}  // namespace
}  // namespace kv
