/*
 * Packs charts of many sizes into one picture and rewrites mesh UVs to match. Charts are added
 * first and meshes marked with their numbers; packing then finds the largest common density at
 * which everything fits, trying ever smaller ones, and only after that can UVs be resolved. Meshes
 * on swatches or cells skip the wait, since their places are fixed.
 */
#include "bake/aircraft/paint/paint_atlas.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace kv::bake {
namespace {

// Stands in a vertex's alpha in place of a chart number, which is never negative.
constexpr int kFinalUvs = -1;
// Has to match the number of cells, because the swatches start right after them in the bottom row.
constexpr int kCellCount = 5;
constexpr float kGutter = 8;  // Texels between charts, for the mipmaps.
const Vec2 kSize(PaintAtlas::kWidth, PaintAtlas::kHeight);

/// Charts lie with their v, the long way of a loft, across the picture.
Vec2 Turned(Vec2 uv) { return {uv.y, uv.x}; }

}  // namespace

int PaintAtlas::Add(Chart chart) {
  charts_.push_back(std::move(chart));
  return static_cast<int>(charts_.size()) - 1;
}

MeshData PaintAtlas::OnChart(MeshData mesh, int chart) {
  for (Vec4& color : mesh.colors) color.a = static_cast<float>(chart);
  return mesh;
}

MeshData PaintAtlas::Painted(MeshData mesh, Paint paint, float brightness) {
  mesh = Tinted(std::move(mesh), Vec4(Vec3(brightness), 1));
  // Every vertex gets the swatch's centre, 48 texels from its edges, so that filtering does not
  // pick up the neighbours.
  return OnChart(WithUv(std::move(mesh), (CornerOf(paint) + kCellSize / 2.0f) / kSize), kFinalUvs);
}

MeshData PaintAtlas::OnCell(MeshData mesh, Cell cell) {
  for (Vec2& uv : mesh.uvs) uv = (CornerOf(cell) + uv * static_cast<float>(kCellSize)) / kSize;
  return OnChart(std::move(mesh), kFinalUvs);
}

Vec2 PaintAtlas::CornerOf(Paint swatch) {
  return Vec2((kCellCount + static_cast<int>(swatch)) * kCellSize, kHeight - kCellSize);
}

Vec2 PaintAtlas::CornerOf(Cell cell) { return Vec2(static_cast<int>(cell) * kCellSize, kHeight - kCellSize); }

void PaintAtlas::Pack() {
  // Each failed try costs 2%: 400, 392, 384.16 and so on. The origins left by the successful try
  // hold only for that density, so the two belong together.
  float density = 400;
  while (!TryPacking(density)) density *= 0.98f;
  density_ = density;
}

bool PaintAtlas::TryPacking(float density) {
  std::vector<Vec2> lows, sizes;
  for (const Chart& chart : charts_) {
    // A chart needs at least one UV.
    Vec2 low = chart.surface.uvs[0], high = low;
    for (Vec2 uv : chart.surface.uvs) {
      low = glm::min(low, uv);
      high = glm::max(high, uv);
    }
    lows.push_back(Turned(low) * density * chart.detail);
    sizes.push_back(glm::ceil(Turned(high - low) * density * chart.detail) + 2 * kGutter);
  }
  std::vector<size_t> order(charts_.size());
  std::iota(order.begin(), order.end(), 0);
  // The stable sort keeps charts of equal area in the order they were added, so the layout is
  // repeatable.
  std::ranges::stable_sort(order,
                           [&](size_t a, size_t b) { return sizes[a].x * sizes[a].y > sizes[b].x * sizes[b].y; });

  // Each chart, the largest first, drops to the lowest place along the skyline of those before it.
  constexpr int kColumnWidth = 16;
  std::vector<float> skyline(kWidth / kColumnWidth, 0);
  origins_.resize(charts_.size());
  for (size_t index : order) {
    // Widths round up to whole columns: 100 texels take 7 columns, or 112 texels.
    const auto columns = static_cast<long>(std::ceil(sizes[index].x / kColumnWidth));
    float lowest = kHeight;
    long place = 0;
    for (long first = 0; first + columns <= std::ssize(skyline); ++first) {
      const float level = *std::max_element(skyline.begin() + first, skyline.begin() + first + columns);
      // On a tie the leftmost place wins.
      if (level >= lowest) continue;
      lowest = level;
      place = first;
    }
    // The bottom row is reserved for cells and swatches. A chart wider than the picture finds no
    // place, keeps the full height as its level and fails here too.
    if (lowest + sizes[index].y > kHeight - kCellSize) return false;
    std::fill_n(skyline.begin() + place, columns, lowest + sizes[index].y);
    // Taking off the chart's low corner lets its UVs start anywhere, even below zero.
    origins_[index] = Vec2(place * kColumnWidth, lowest) + kGutter - lows[index];
  }
  return true;
}

Vec2 PaintAtlas::TexelOf(size_t chart, Vec2 uv) const {
  return origins_[chart] + Turned(uv) * density_ * charts_[chart].detail;
}

// Call this once per mesh, after packing. It resets alpha to 1, which a second call would read as
// chart 1. Each vertex is looked up by itself, so a merged mesh may span several charts.
void PaintAtlas::Resolve(MeshData& mesh) const {
  for (size_t i = 0; i < mesh.colors.size(); ++i) {
    const long chart = std::lround(mesh.colors[i].a);
    if (chart != kFinalUvs) mesh.uvs[i] = TexelOf(static_cast<size_t>(chart), mesh.uvs[i]) / kSize;
    mesh.colors[i].a = 1;
  }
}

}  // namespace kv::bake
