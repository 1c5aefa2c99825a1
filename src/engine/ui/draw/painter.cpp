/*
 * Turns boxes, lines, pictures and glyphs into triangles in pixels, grouped by texture. Use sets
 * the transform and tint for the shapes that follow, while clips are stored in pixels and so
 * outlast a change of transform. A shape picks its atlas tile and lays cuts along both axes; Cells
 * makes a polygon of each cell between them, CutPolygon trims it to the clips and EmitPolygon adds
 * it to the current batch. Clear has to come before a new painting, and the batches are read after
 * it.
 */
#include "engine/ui/draw/painter.h"

#include <algorithm>
#include <array>

namespace kv {
namespace {

constexpr int kClipsPerCorner = 10;
/// Larger glyphs are magnified from this size, and from the first of these on only every fourth size is drawn.
constexpr int kCoarseGlyphPixels = 72;
constexpr int kLargestGlyphPixels = 240;

float Depth(const Vec3& clip, Vec2 point) { return clip.x * point.x + clip.y * point.y + clip.z; }

}  // namespace

void Painter::Clear() {
  clips_.clear();
  vertices_.clear();
  indices_.clear();
  batches_.clear();
}

void Painter::Use(const Affine& toPixels, Color tint) {
  toPixels_ = toPixels;
  tint_ = tint;
  // Kept above zero because other methods divide by it.
  scale_ = glm::max(Vec2(Length(toPixels.x), Length(toPixels.y)), 1e-6f);
  // Only an upright, unmirrored transform lets shapes snap to whole pixels; the tolerance grows
  // with the scale.
  upright_ = toPixels.x.x > 0 && toPixels.y.y > 0 && std::abs(toPixels.x.y) + std::abs(toPixels.y.x) < 1e-4f * scale_.x;
}

// Maps the direction of the cutting line and takes the normal from that, because a mapped normal
// would no longer be square to the line under uneven scaling. A mirroring transform swaps the
// line's sides, which the determinant's sign undoes. With no transform, a cut at x = 100 that
// keeps the right side is stored as (1, 0, -100), so x = 99 gives -1 and is outside.
void Painter::Clip(Vec2 point, Vec2 inwards) {
  const Vec2 along = toPixels_.Direction({inwards.y, -inwards.x});
  const Vec2 normal = Vec2(-along.y, along.x) * Sign(toPixels_.Determinant());
  clips_.emplace_back(normal, -Dot(normal, toPixels_(point)));
}

// Rounded corners become tangents 9 degrees apart, so a rounded mask costs 40 clips and a square
// one 4. The tangents lie outside the true arc, by about 0.06 pixels at a radius of 20 pixels.
void Painter::ClipToBox(const Rect& rect, float cornerRadius) {
  const float radius = std::min({cornerRadius, rect.width / 2, rect.height / 2});
  const int steps = radius > 0 ? kClipsPerCorner : 1;
  for (int step = 0; step < 4 * steps; ++step) {
    const float angle = static_cast<float>(step) * kPi / 2 / static_cast<float>(steps);
    const Vec2 outwards(std::cos(angle), std::sin(angle));
    const Vec2 corner = (rect.Size() / 2.0f - radius) * Vec2(Sign(outwards.x), Sign(outwards.y));
    Clip(rect.Center() + corner + outwards * radius, -outwards);
  }
}

std::pair<Rect, Affine> Painter::InPixels(const Rect& rect) const {
  Vec2 corner = toPixels_(rect.Min());
  Vec2 size = rect.Size() * scale_;
  if (snaps_ && upright_) {
    // A thin line keeps its width wherever it lies; a larger box keeps its edges, so that neighbours meet.
    constexpr float kThin = 6;
    const Vec2 far = glm::round(corner + size);
    corner = glm::round(corner);
    for (const int axis : {0, 1}) {
      size[axis] = size[axis] < kThin ? std::max(std::round(size[axis]), 1.0f) : far[axis] - corner[axis];
    }
  }
  return {{0, 0, size.x, size.y}, {toPixels_.x / scale_.x, toPixels_.y / scale_.y, corner}};
}

// A box outside several clips only in parts gives false, even if nothing of it would be left;
// CutPolygon settles that later.
bool Painter::ClippedAway(const Rect& box, const Affine& place) const {
  const std::array corners{place(box.Min()), place({box.Max().x, box.y}), place(box.Max()),
                           place({box.x, box.Max().y})};
  return std::ranges::any_of(clips_, [&](const Vec3& clip) {
    return std::ranges::all_of(corners, [&](Vec2 corner) { return Depth(clip, corner) < 0; });
  });
}

void Painter::Box(const Rect& rect, const BoxShape& shape, const Shade& shade) {
  if (rect.width <= 0 || rect.height <= 0) return;
  const auto [box, place] = InPixels(rect);
  const float scale = std::min(scale_.x, scale_.y);
  const float radius = std::min({shape.radius * scale, box.width / 2, box.height / 2});
  const float stroke = shape.stroke > 0 ? std::max(shape.stroke * scale, 1.0f) : 0;
  const AtlasTile& tile = atlas_.Corner(radius, stroke, shape.softness * scale);
  const float margin = Atlas::CornerMargin(shape.softness * scale);

  std::array<std::array<Cut, 4>, 2> cuts{};
  for (const int axis : {0, 1}) {
    const float length = box.Size()[axis];
    // The half pixel off puts the inner cut in the middle of the tile's last texel, which the
    // cells between the corners then stretch. A box 100 wide with radius 8 and no softness has a
    // tile of 10 and cuts at -1, 8.5, 91.5 and 101. In a small box both reaches end at the middle,
    // and the cells between are empty.
    const float reach = std::min(tile.size[axis] - 0.5f, length / 2 + margin);
    const float outer = tile.uvTopLeft[axis];
    const float inner = Lerp(outer, tile.uvBottomRight[axis], reach / std::max(tile.size[axis], 1.0f));
    // The texture coordinates run in and back out again, so one corner tile serves mirrored for
    // all four.
    cuts[axis] = {
        {{-margin, outer}, {reach - margin, inner}, {length + margin - reach, inner}, {length + margin, outer}}};
  }
  Cells(cuts[0], cuts[1], place, shade, tile.texture, false, stroke > 0);
}

void Painter::Line(Vec2 from, Vec2 to, float thickness, Color color) {
  const Affine saved = toPixels_;
  const Vec2 along = from == to ? Vec2(1, 0) : Normalized(to - from);
  // The x axis now runs along the line, starting at `from`, so a box with fully rounded ends draws
  // it at any angle. Equal ends leave a dot, since the box reaches half the thickness beyond each.
  Use(saved * Affine{along, {-along.y, along.x}, from}, tint_);
  const float half = thickness / 2;
  Box({-half, -half, Distance(from, to) + thickness, thickness}, {half}, {color, color});
  Use(saved, tint_);
}

void Painter::Picture(const Rect& rect, const Asset<ImageData>& picture, const Shade& shade, Vec4 slice, Vec2 natural) {
  if (rect.width <= 0 || rect.height <= 0) return;
  const auto [box, place] = InPixels(rect);
  // A picture scrolled out of its list would be cut away whole: it needn't be shrunk into the atlas first.
  if (ClippedAway(box, place)) return;
  // A sliced picture shows its margins at their natural size, so that decides the tile rather than
  // the box.
  const AtlasTile& tile = atlas_.Picture(picture, slice == Vec4(0) ? box.Size() : natural * scale_);
  // Rows run upwards, so they start at the picture's bottom.
  const Vec2 firstUv(tile.uvTopLeft.x, tile.uvBottomRight.y);
  const Vec2 lastUv(tile.uvBottomRight.x, tile.uvTopLeft.y);
  // Both axes start at the bottom left, so the bottom margin comes before the top one.
  const Vec2 before(slice.x, slice.w);
  const Vec2 after(slice.z, slice.y);
  std::array<std::array<Cut, 4>, 2> cuts{};
  for (const int axis : {0, 1}) {
    const float length = box.Size()[axis];
    // Margins that don't fit shrink together: 30 and 30 in a box 40 long, at one pixel to a unit,
    // become 20 and 20 with no middle.
    const float scale = std::min(scale_[axis], length / std::max(before[axis] + after[axis], 1e-3f));
    cuts[axis] = {{{0, firstUv[axis]},
                   {before[axis] * scale, Lerp(firstUv[axis], lastUv[axis], before[axis] / natural[axis])},
                   {length - after[axis] * scale, Lerp(lastUv[axis], firstUv[axis], after[axis] / natural[axis])},
                   {length, lastUv[axis]}}};
  }
  // Tiles in the atlas start at least one pixel in, because of their repeated border, so a zero
  // corner marks a texture of its own.
  Cells(cuts[0], cuts[1], place, shade, tile.texture, tile.uvTopLeft == Vec2(0));
}

void Painter::Textured(const Rect& rect, const Texture& texture, const Rect& uvRect, Color color) {
  const auto [box, place] = InPixels(rect);
  const std::array<Cut, 2> columns{{{0, uvRect.x}, {box.width, uvRect.Max().x}}};
  const std::array<Cut, 2> rows{{{0, uvRect.Max().y}, {box.height, uvRect.y}}};
  Cells(columns, rows, place, {color, color}, &texture, true);
}

void Painter::Glyph(Face face, uint32_t glyph, Vec2 pen, float size, float grow, Color color) {
  const Vec2 wanted = size * scale_;
  int pixels = std::clamp(RoundToInt(std::max(wanted.x, wanted.y)), 1, kLargestGlyphPixels);
  const bool exact = snaps_ && upright_ && pixels < kCoarseGlyphPixels && std::abs(wanted.x - wanted.y) < 0.5f;
  // Rounds up to a multiple of four: 73 becomes 76, while 72 and 240 stay.
  if (pixels >= kCoarseGlyphPixels) pixels = (pixels + 3) / 4 * 4;

  const Vec2 texel = wanted / static_cast<float>(pixels);
  Affine place{toPixels_.x / scale_.x * texel.x, toPixels_.y / scale_.y * texel.y, toPixels_(pen)};
  int subpixel = 0;
  if (exact) {
    // A pen at 10.4 gives 31 thirds, hence column 10 and subpixel 1. Rounding down keeps the
    // subpixel from 0 to 2 left of zero too: -0.4 gives column -1 and subpixel 2.
    const float steps = std::round(place.origin.x * Atlas::kSubpixelSteps);
    const float column = std::floor(steps / Atlas::kSubpixelSteps);
    subpixel = static_cast<int>(steps - column * Atlas::kSubpixelSteps);
    place = {{1, 0}, {0, 1}, {column, std::round(place.origin.y)}};
  }
  // `grow` is in the units of `size`, so it is converted to pixels of the glyph as rasterized.
  const AtlasTile& tile = atlas_.Glyph(face, glyph, pixels, subpixel, grow / size * static_cast<float>(pixels));
  const std::array<Cut, 2> columns{
      {{tile.bearing.x, tile.uvTopLeft.x}, {tile.bearing.x + tile.size.x, tile.uvBottomRight.x}}};
  const std::array<Cut, 2> rows{
      {{tile.bearing.y - tile.size.y, tile.uvBottomRight.y}, {tile.bearing.y, tile.uvTopLeft.y}}};
  Cells(columns, rows, place, {color, color}, tile.texture, false);
}

void Painter::Cells(std::span<const Cut> columns, std::span<const Cut> rows, const Affine& place, const Shade& shade,
                    const Texture* texture, bool ownTexture, bool hollow) {
  const Color from = shade.from * tint_;
  const Color to = shade.to * tint_;
  if (!texture || std::max(from.a, to.a) < 0.5f / 255) return;
  const auto cornerAt = [&](const Cut& column, const Cut& row) {
    // Rows run upwards, so a vertical shade is measured from the last row: `from` is at the top.
    const float share = shade.horizontal
                            ? InverseLerp(columns.front().position, columns.back().position, column.position)
                            : InverseLerp(rows.back().position, rows.front().position, row.position);
    return Corner{place({column.position, row.position}), {column.uv, row.uv}, Lerp(from, to, share).ToVec4()};
  };
  for (size_t row = 1; row < rows.size(); ++row) {
    for (size_t column = 1; column < columns.size(); ++column) {
      const bool empty =
          rows[row].position <= rows[row - 1].position || columns[column].position <= columns[column - 1].position;
      // The middle cell of a stroked box would be fully transparent, so it is left out to save
      // fill.
      if (empty || (hollow && row == 2 && column == 2)) continue;
      // The corners go around the cell in order, which both the cutting and the triangle fan rely
      // on.
      polygon_ = {cornerAt(columns[column - 1], rows[row - 1]), cornerAt(columns[column - 1], rows[row]),
                  cornerAt(columns[column], rows[row]), cornerAt(columns[column], rows[row - 1])};
      CutPolygon();
      EmitPolygon(texture, ownTexture);
    }
  }
}

// Goes around the polygon once for each clip that touches it, keeping the corners inside and
// adding a point where an edge crosses. Depths of -2 and 6 put that point a quarter of the way
// along. The two ends lie on different sides, so the divisor can't be zero. A convex polygon stays
// convex.
void Painter::CutPolygon() {
  for (const Vec3& clip : clips_) {
    const auto outside = [&clip](const Corner& corner) { return Depth(clip, corner.position) < 0; };
    if (std::ranges::none_of(polygon_, outside)) continue;
    remainder_.clear();
    const Corner* previous = &polygon_.back();
    for (const Corner& corner : polygon_) {
      if (outside(*previous) != outside(corner)) {
        const float before = Depth(clip, previous->position);
        const float t = before / (before - Depth(clip, corner.position));
        remainder_.push_back({Lerp(previous->position, corner.position, t), Lerp(previous->uv, corner.uv, t),
                              LerpUnclamped(previous->color, corner.color, t)});
      }
      if (!outside(corner)) remainder_.push_back(corner);
      previous = &corner;
    }
    polygon_.swap(remainder_);
    if (polygon_.empty()) return;
  }
}

void Painter::EmitPolygon(const Texture* texture, bool ownTexture) {
  if (polygon_.size() < 3) return;
  // Only the latest batch is extended, even if an older one has the same texture, because shapes
  // must keep their order to overlap correctly.
  if (batches_.empty() || batches_.back().texture != texture) {
    batches_.push_back({texture, ownTexture, vertices_.size(), indices_.size()});
  }
  const auto first = static_cast<uint32_t>(vertices_.size() - batches_.back().firstVertex);
  for (const Corner& corner : polygon_) {
    const Vec4& color = corner.color;
    vertices_.push_back({Vec3(corner.position, 0), corner.uv, PackColor({color.r, color.g, color.b, color.a})});
  }
  // A fan around the first corner: five corners give the triangles 0 1 2, 0 2 3 and 0 3 4.
  for (uint32_t index = 2; index < polygon_.size(); ++index) {
    indices_.insert(indices_.end(), {first, first + index - 1, first + index});
  }
}

}  // namespace kv
