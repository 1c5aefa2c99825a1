/*
 * Draws a city's ground as a square grid of patches with a border of sea, each shaped on demand
 * from the shared heightfield. CityGround submits the uncovered patches with its coarse pictures;
 * a TerrainSurface marks its own as covered and sends them through the same SubmitPatch with finer
 * ones. Both therefore use one cached shape per slot, and a patch keeps its form when its picture
 * changes. Without a heightfield at OnCreate there are no slots and nothing is drawn.
 */
#include "world/streaming/ground/city_ground.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "world/streaming/ground/terrain_patch.h"

namespace kv {
namespace {

/// Patches of open sea around the heightfield: as far as can be seen from beyond the flyable area.
constexpr int kSeaBorder = 6;
// The weight of height samples inside an exact area; all others weigh 1.
constexpr float kExactImportance = 12;
/// A mesh serves until the eye has moved by this share of its distance, or at least by that many metres.
constexpr float kStaleShare = 0.06f;
constexpr float kStaleMetres = 30;
/// The finest angle that a pixel is taken to cover: larger screens and long lenses get no more triangles than this.
constexpr float kFinestPixel = 0.0015f;

}  // namespace

/// A patch with the mesh that it last made.
struct CityGround::Shape {
  TerrainPatch patch;
  Mesh mesh;
  TerrainPatch::Pieces pieces{};
  // In the patch's own frame. Infinity makes the first use count as stale, so the mesh is built
  // then.
  Vec3 eye{kInfinity};
};

// Defined here because destroying the slots' unique_ptr needs the complete Shape, which the header
// only declares.
CityGround::CityGround() = default;
CityGround::~CityGround() = default;

void CityGround::Describe(Fields& fields) {
  Renderer::Describe(fields);
  KV_REQUIRED(heightfield);
  KV_FIELDS(openSea, seaPatches, exactAreas, errorPixels);
}

void CityGround::OnCreate() {
  if (!heightfield) return;
  // N samples in a line bound N - 1 cells. The division drops an incomplete patch at the far edge.
  patchesAcross_ = (std::min(heightfield->columns, heightfield->rows) - 1) / TerrainPatch::kCells;
  patchSize_ = heightfield->cellSize * TerrainPatch::kCells;
  const size_t side = static_cast<size_t>(patchesAcross_) + 2 * kSeaBorder;
  slots_ = std::vector<Slot>(side * side);
  for (int index = 0; index < patchesAcross_ * patchesAcross_; ++index) {
    // Slots begin as sea, so the border around the heightfield needs no marking.
    SlotAt(index % patchesAcross_, index / patchesAcross_)->sea = std::ranges::count(seaPatches, index) > 0;
  }
}

// Columns and rows count from the heightfield's first patch and are negative in the border. With 8
// patches across, the side is 20 and valid values run from -6 to 13; anything else gives null.
CityGround::Slot* CityGround::SlotAt(int column, int row) {
  const int side = patchesAcross_ + 2 * kSeaBorder, x = column + kSeaBorder, y = row + kSeaBorder;
  if (slots_.empty() || std::min(x, y) < 0 || std::max(x, y) >= side) return nullptr;
  return &slots_[static_cast<size_t>(y) * side + x];
}

// Sea bed below 0 is raised to the water's surface, which also continues at 0 outside the
// heightfield. The heightfield must be there.
float CityGround::SampleAt(int column, int row) const {
  if (std::min(column, row) < 0 || column >= heightfield->columns || row >= heightfield->rows) return 0;
  return std::max(heightfield->Height(column, row), 0.0f);
}

// Relative to the city's origin, in the middle of the grid: with 8 patches across, column 0 starts
// four patches below zero and column 4 at zero.
Vec2 CityGround::CornerOf(int column, int row) const {
  return (Vec2(column, row) - static_cast<float>(patchesAcross_) / 2) * patchSize_;
}

float CityGround::HeightAt(Vec2 point) const {
  if (!heightfield) return 0;
  const Vec2 cell = (point - CornerOf(0, 0)) / heightfield->cellSize, within = glm::fract(cell);
  // Floor, not a plain cast, keeps negative cells right: -0.25 lies between samples -1 and 0, at
  // 0.75 of the way.
  const glm::ivec2 low(glm::floor(cell));
  return Lerp(Lerp(SampleAt(low.x, low.y), SampleAt(low.x + 1, low.y), within.x),
              Lerp(SampleAt(low.x, low.y + 1), SampleAt(low.x + 1, low.y + 1), within.x), within.y);
}

void CityGround::SetCovered(int column, int row, bool covered) {
  if (Slot* slot = SlotAt(column, row)) slot->covered = covered;
}

std::unique_ptr<CityGround::Shape> CityGround::MakeShape(int column, int row) const {
  std::vector<float> heights, importance;
  for (int y = 0; y < TerrainPatch::kSide; ++y) {
    for (int x = 0; x < TerrainPatch::kSide; ++x) {
      heights.push_back(SampleAt(column * TerrainPatch::kCells + x, row * TerrainPatch::kCells + y));
      const Vec2 point = CornerOf(column, row) + Vec2(x, y) * heightfield->cellSize;
      // The area's first two numbers are its centre and the third its radius. The rim is outside:
      // for (100, 200, 50), a sample at (130, 240) is exactly 50 m away and weighs 1.
      const bool exact = std::ranges::any_of(
          exactAreas, [point](Vec3 area) { return LengthSquared(point - Vec2(area)) < Square(area.z); });
      importance.push_back(exact ? kExactImportance : 1);
    }
  }
  return std::make_unique<Shape>(TerrainPatch(std::move(heights), importance, heightfield->cellSize), Mesh());
}

void CityGround::SubmitPatch(DrawList& list, int column, int row, const Material& paint) {
  Slot* slot = SlotAt(column, row);
  if (!slot) return;
  const View& view = list.GetView();
  const Vec2 corner = CornerOf(column, row);
  const Vec3 origin = Owner()->Position() + Vec3(corner.x, 0, corner.y);
  const auto inScene = [origin](const Bounds& local) { return Bounds{local.min + origin, local.max + origin}; };
  constexpr float kHighestGround = 9000;
  // Until the shape is known, a tall box stands in for it, so that patches out of view are
  // rejected without building anything.
  const Bounds reach = inScene(slot->shape ? slot->shape->patch.LocalBounds()
                                           : Bounds{Vec3(0), Vec3(patchSize_, kHighestGround, patchSize_)});
  if (!view.Sees(reach)) return;
  if (!slot->shape) slot->shape = MakeShape(column, row);

  Shape& shape = *slot->shape;
  // Relative to the patch, so the stored eye stays valid when camera and city are shifted
  // together.
  const Vec3 eye = view.position - origin;
  // Up to 500 m away the 30 m hold; at 2000 m the mesh serves until the eye has moved 120 m.
  if (Distance(eye, shape.eye) > std::max(kStaleMetres, kStaleShare * view.DistanceTo(reach))) {
    MeshData& mesh = shape.mesh.Edit();
    shape.pieces = shape.patch.Triangulate(eye, errorPixels * std::max(view.pixelSize, kFinestPixel), mesh);
    shape.eye = eye;
    // The shaders find their place in the city's pictures by its world position.
    mesh.uvs.clear();
    // Counted from the city's origin without the owner's position, so the pictures stay in place
    // when the world is re-centred. Needs the positions that Triangulate has just written.
    for (const Vec3& position : mesh.positions) mesh.uvs.push_back(corner + Vec2(position.x, position.z));
  }

  Bounds seen;
  IndexRange range{0, 0};
  uint32_t pieceStart = 0;
  // Pieces lie one after another in the index buffer, and one range spans the first to the last
  // visible piece. With ends at 300, 600 and 900 and the middle one hidden, it still covers all
  // 900; with only the middle one visible, it starts at 300 and counts 300.
  for (const TerrainPatch::Piece& piece : shape.pieces) {
    if (view.Sees(inScene(piece.bounds))) {
      if (seen.IsEmpty()) range.first = pieceStart;
      range.count = piece.endIndex - range.first;
      seen.Include(inScene(piece.bounds));
    }
    // Advances past hidden pieces too, or the next start would be wrong.
    pieceStart = piece.endIndex;
  }
  list.AddMesh(shape.mesh, paint, Compose(origin, Quat()), seen, range);
}

void CityGround::Submit(DrawList& list) {
  const View& view = list.GetView();
  const Vec3 eye = view.position - Owner()->Position();
  for (int row = -kSeaBorder; row < patchesAcross_ + kSeaBorder; ++row) {
    for (int column = -kSeaBorder; column < patchesAcross_ + kSeaBorder; ++column) {
      Slot* slot = SlotAt(column, row);
      if (!slot) continue;
      const Asset<Material>& paint = slot->sea ? openSea : material;
      // Comes before the test for cover, so distant shapes are freed whoever draws them.
      if (Distance(CornerOf(column, row) + patchSize_ / 2, Vec2(eye.x, eye.z)) > 2 * view.camera.farClipPlane) {
        slot->shape.reset();
      } else if (paint && !slot->covered) {
        SubmitPatch(list, column, row, *paint);
      }
    }
  }
}

void TerrainSurface::Describe(Fields& fields) {
  Renderer::Describe(fields);
  KV_REQUIRED(column, row, materials);
  KV_FIELDS(baseMapDistance);
}

void TerrainSurface::OnEnable() {
  Renderer::OnEnable();
  ground_ = Owner()->GetInParent<CityGround>();
  // Needs ground_, which is looked up just before.
  Cover(true);
}

void TerrainSurface::OnDisable() {
  Renderer::OnDisable();
  Cover(false);
}

// The index runs through (0,0), (1,0), (0,1) and (1,1). A patch without a material is left to the
// CityGround; Submit must skip by the same test, or patches would be drawn twice or not at all.
void TerrainSurface::Cover(bool covered) {
  for (int index = 0; index < 4 && ground_; ++index) {
    if (materials[static_cast<size_t>(index)]) ground_->SetCovered(column + index % 2, row + index / 2, covered);
  }
}

void TerrainSurface::Submit(DrawList& list) {
  const bool distant = Length(Horizontal(list.GetView().position - Owner()->Position())) > baseMapDistance;
  for (int index = 0; index < 4 && ground_; ++index) {
    Material* paint = materials[static_cast<size_t>(index)].get();
    if (!paint) continue;
    if (distant && ground_->material) paint = ground_->material.get();
    // Sinking only yields depth to what lies on the ground. Lowering the picture too would leave houses in the air.
    paint->SetFloat("_Sink", -Owner()->LocalPosition().y);
    // SubmitPatch places the patch by the ground's owner, so this object's own lowering doesn't
    // move the triangles.
    ground_->SubmitPatch(list, column + index % 2, row + index / 2, *paint);
  }
}

}  // namespace kv
