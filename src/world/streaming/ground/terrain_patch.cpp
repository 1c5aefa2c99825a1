/*
 * Builds a triangle mesh of a height grid that is fine near the eye and coarse far away. The
 * constructor stores an error and a radius for each sample that can halve an edge, working from
 * the finest level to the coarsest. Triangulate then has a Builder halve two large triangles
 * recursively, asking those stored values whether each middle is needed. The values grow from
 * child to parent, so a needed sample has all its ancestors needed too, and neighbours agree on
 * their shared edge.
 */
#include "world/streaming/ground/terrain_patch.h"

#include <algorithm>

namespace kv {
namespace {

/// Flat ground counts as this wrong for each metre of an edge, so that it has enough vertices to carry the fog.
constexpr float kFlatError = 0.005f;
/// Three halvings of the two first triangles give the pieces.
constexpr int kPieceDepth = 3;

}  // namespace

/// One triangulation in progress.
class TerrainPatch::Builder {
 public:
  Builder(const TerrainPatch& patch, Vec3 eye, float errorAngle, MeshData& mesh)
      : patch_(patch), eye_(eye), errorAngle_(errorAngle), mesh_(mesh) {}

  /// The triangle's long edge runs from `from` to `to`; from, to, apex is clockwise.
  void Add(Point from, Point to, Point apex, int depth) {
    const Point middle = (from + to) / 2;
    // With short edges of one cell, the middle of the long edge falls between samples, so the
    // triangle can't be halved.
    const bool smallest = std::abs(from.x - apex.x) + std::abs(from.y - apex.y) == 1;
    if (depth < kPieceDepth || (!smallest && IsNeeded(middle))) {
      // Each half takes an old short edge as its long edge and the middle as its apex, which keeps
      // the clockwise order.
      Add(apex, from, middle, depth + 1);
      Add(to, apex, middle, depth + 1);
    } else {
      mesh_.indices.insert(mesh_.indices.end(), {VertexAt(from), VertexAt(to), VertexAt(apex)});
      AddSkirt(from, to);
      AddSkirt(to, apex);
      AddSkirt(apex, from);
    }
    // This runs after everything below the triangle has been added, so the indices of a piece lie
    // together. Two triangles halved three times give 2 * 8 = 16 pieces, which is kPieces.
    if (depth == kPieceDepth) FinishPiece();
  }

  Pieces pieces;

 private:
  // An error looks smaller than errorAngle beyond error / errorAngle. An error of 0.5 m at 0.002
  // radians matters within 250 m; with a radius of 90 m around the dependent samples, the point is
  // needed within 340 m. Only the point counts, so both triangles on an edge get the same answer.
  bool IsNeeded(Point point) const {
    const size_t index = IndexOf(point);
    return LengthSquared(patch_.PositionOf(point) - eye_) <
           Square(patch_.errors_[index] / errorAngle_ + patch_.radii_[index]);
  }

  // Shares one vertex among all triangles that meet at a sample. 16 bits are enough: 129 * 129
  // samples and two skirt vertices for each of at most 512 border edges make 17665 positions.
  uint32_t VertexAt(Point point) {
    uint16_t& number = vertexNumbers_[IndexOf(point)];
    if (number == 0) {
      mesh_.positions.push_back(patch_.PositionOf(point));
      number = static_cast<uint16_t>(mesh_.positions.size());
    }
    return number - 1u;
  }

  // Hangs a wall from an edge that lies on the patch's border and ignores the others. The edge is
  // taken backwards, as a neighbouring triangle would have it, so the wall faces outwards.
  void AddSkirt(Point from, Point to) {
    if (!(from.x == to.x && from.x % kCells == 0) && !(from.y == to.y && from.y % kCells == 0)) return;
    const auto low = static_cast<uint32_t>(mesh_.positions.size());
    for (const Point& point : {from, to}) {
      const Vec3 top = patch_.PositionOf(point);
      // The depth grows with the error allowed at that distance: at 1000 m and 0.002 radians it is
      // 1 + 3 * 2 = 7 m.
      mesh_.positions.push_back(top + kDown * (1 + 3 * errorAngle_ * Distance(top, eye_)));
    }
    mesh_.indices.insert(mesh_.indices.end(), {VertexAt(to), VertexAt(from), low, VertexAt(to), low, low + 1});
  }

  void FinishPiece() {
    const uint32_t first = finished_ == 0 ? 0 : pieces[finished_ - 1].endIndex;
    Piece& piece = pieces[finished_++];
    piece.endIndex = static_cast<uint32_t>(mesh_.indices.size());
    for (uint32_t index = first; index < piece.endIndex; ++index) {
      piece.bounds.min = glm::min(piece.bounds.min, mesh_.positions[mesh_.indices[index]]);
      piece.bounds.max = glm::max(piece.bounds.max, mesh_.positions[mesh_.indices[index]]);
    }
  }

  const TerrainPatch& patch_;
  Vec3 eye_;
  float errorAngle_;
  MeshData& mesh_;
  size_t finished_ = 0;
  /// Counted from 1; 0 for a sample that has no vertex yet.
  std::array<uint16_t, size_t{kSide} * kSide> vertexNumbers_{};
};

TerrainPatch::TerrainPatch(std::vector<float> heights, const std::vector<float>& importance, float cellSize)
    : heights_(std::move(heights)), errors_(heights_.size()), radii_(heights_.size()), cellSize_(cellSize) {
  const auto [lowest, highest] = std::ranges::minmax(heights_);
  bounds_ = {{0, lowest, 0}, {kCells * cellSize, highest, kCells * cellSize}};
  // Finer steps come first, because Measure reads the finished values of the children. Within a
  // step, the middles of straight edges precede those of diagonals, which have them as children.
  for (int step = 1; step < kCells; step *= 2) {
    const int half = step / 2;
    // At step 1, half is 0 and the children fall on the point itself; Measure skips them.
    const std::array<Point, 4> diagonal{{{-half, -half}, {half, -half}, {-half, half}, {half, half}}};
    for (int y = 0; y <= kCells; y += step) {
      const bool across = (y / step) % 2 == 0;
      for (int x = across ? step : 0; x <= kCells; x += 2 * step) {
        Measure({x, y}, across ? Point(step, 0) : Point(0, step), diagonal, importance[IndexOf({x, y})]);
      }
    }
    const std::array<Point, 4> straight{{{-step, 0}, {step, 0}, {0, -step}, {0, step}}};
    for (int y = step; y < kCells; y += 2 * step) {
      for (int x = step; x < kCells; x += 2 * step) {
        // The diagonals alternate like a chessboard, as halving produces them. At step 64 the only
        // one rises from (0, 0) to (128, 128), the edge Triangulate starts with.
        const bool rising = (x / (2 * step) + y / (2 * step)) % 2 == 0;
        Measure({x, y}, {step, rising ? step : -step}, straight, importance[IndexOf({x, y})]);
      }
    }
  }
}

void TerrainPatch::Measure(Point point, Point half, const std::array<Point, 4>& children, float importance) {
  const size_t index = IndexOf(point);
  const float between = (heights_[IndexOf(point - half)] + heights_[IndexOf(point + half)]) / 2;
  // Flat ground on an edge of 1280 m still counts as 1280 * 0.005 = 6.4 m wrong.
  float error =
      std::max(std::abs(heights_[index] - between) * importance, kFlatError * 2 * cellSize_ * Length(Vec2(half)));
  float radius = 0;
  for (const Point& offset : children) {
    const Point child = point + offset;
    if (child == point || std::min(child.x, child.y) < 0 || std::max(child.x, child.y) > kCells) continue;
    error = std::max(error, errors_[IndexOf(child)]);
    radius = std::max(radius, radii_[IndexOf(child)] + Distance(PositionOf(child), PositionOf(point)));
  }
  errors_[index] = error;
  radii_[index] = radius;
}

TerrainPatch::Pieces TerrainPatch::Triangulate(Vec3 eye, float errorAngle, MeshData& mesh) const {
  mesh.positions.clear();
  mesh.indices.clear();
  Builder builder(*this, eye, errorAngle, mesh);
  // The two triangles share the diagonal and fill pieces 0 to 7 and 8 to 15.
  builder.Add({0, 0}, {kCells, kCells}, {kCells, 0}, 0);
  builder.Add({kCells, kCells}, {0, 0}, {0, kCells}, 0);
  return builder.pieces;
}

}  // namespace kv
