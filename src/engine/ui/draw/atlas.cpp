/*
 * Makes the tiles that shapes are drawn with, packs them into one square texture and hands out
 * references to them. Glyph, Corner and Picture look a tile up by its rounded measures; on a miss
 * they make the pixels and pass them to Add, which finds a shelf and uploads them. Add can't free
 * a single tile, so a patch without room sets a flag and yields an empty tile. Tidy then drops the
 * tiles together, and what was painted with them has to be painted again.
 */
#include "engine/ui/draw/atlas.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/render/texture.h"

namespace kv {
namespace {

constexpr Color kClearWhite{1, 1, 1, 0};
// Shelf heights are multiples of this, so that tiles of nearly equal height can share a shelf: a
// padded patch 21 pixels high goes onto one of 24.
constexpr int kShelfStep = 8;
constexpr float kLargestSharedPicture = 400;
/// A picture is kept at sizes this many to each halving, which is close enough to look exact.
constexpr float kReductionsPerOctave = 6;

/// Quarter pixels are as fine as an eye can tell, and keep animated sizes from filling the atlas.
uint64_t Steps(float pixels) { return static_cast<uint64_t>(Clamp(pixels, 0, 4000) * 4 + 0.5f); }

// At a softness of 6 the ramp runs from 3 pixels outside the edge to 3 inside; up to 1 it is a
// single pixel wide, as plain antialiasing.
float EdgeCoverage(float distanceInside, float softness) {
  return softness > 1 ? SmoothStep(distanceInside / softness + 0.5f) : Clamp01(distanceInside + 0.5f);
}

}  // namespace

const AtlasTile& Atlas::Glyph(Face face, uint32_t glyph, int pixels, int subpixel, float grow) {
  // The fields mustn't overlap: Steps gives at most 16000, which fits the 16 bits between `face`
  // and `pixels`.
  const uint64_t key = uint64_t{glyph} << 40 | static_cast<uint64_t>(pixels) << 24 | Steps(grow) << 8 |
                       static_cast<uint64_t>(face) << 4 | static_cast<uint64_t>(subpixel);
  const auto [place, added] = glyphs_.try_emplace(key);
  if (!added) return place->second;
  const GlyphBitmap& bitmap =
      FontLibrary::Get().Rasterize(face, glyph, pixels, static_cast<float>(subpixel) / kSubpixelSteps, grow);
  // A glyph without pixels keeps its empty entry, so it isn't rasterized again.
  if (bitmap.width == 0 || bitmap.height == 0) return place->second;

  ImageData patch(bitmap.width + 2, bitmap.height + 2, kClearWhite);
  for (int y = 0; y < bitmap.height; ++y) {
    for (int x = 0; x < bitmap.width; ++x) patch.At(x + 1, y + 1)[3] = bitmap.coverage[y * bitmap.width + x];
  }
  place->second = Add(patch);
  // The clear pixel around the bitmap puts the patch's corner one further left and one higher.
  place->second.bearing = Vec2(bitmap.left - 1, bitmap.top + 1);
  return place->second;
}

const AtlasTile& Atlas::Corner(float radius, float stroke, float softness) {
  const auto [place, added] = corners_.try_emplace(Steps(radius) << 32 | Steps(stroke) << 16 | Steps(softness));
  if (!added) return place->second;
  const float margin = CornerMargin(softness);
  const int side = static_cast<int>(std::ceil(std::max(radius, stroke)) + 2 * margin);
  ImageData patch(side, side, kClearWhite);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const Vec2 past = radius + margin - (Vec2(x, y) + 0.5f);
      // `past` runs from the arc's centre towards the corner; where both parts are negative, the
      // last term keeps the distance growing. With radius 8 and margin 1, the first pixel of the
      // last row gets -0.5 and no coverage, the second 0.5 and full coverage.
      const float inside = radius - Length(glm::max(past, Vec2(0))) - std::min(std::max(past.x, past.y), 0.0f);
      const float coverage =
          EdgeCoverage(inside, softness) - (stroke > 0 ? EdgeCoverage(inside - stroke, softness) : 0);
      patch.At(x, y)[3] = static_cast<uint8_t>(coverage * 255 + 0.5f);
    }
  }
  return place->second = Add(patch);
}

const AtlasTile& Atlas::Picture(const Asset<ImageData>& picture, Vec2 pixels) {
  PictureTiles& tiles = pictures_[picture.get()];
  // The key is a bare address, which a new picture may take over from a dead one. A new entry
  // counts as expired too and is filled in here.
  if (tiles.source.expired()) tiles = {picture, {}, {}};
  const Vec2 whole(picture->width, picture->height);
  const float scale = Clamp(std::max(pixels.x / whole.x, pixels.y / whole.y), 1.0f / 64, 1);
  // Truncating picks the next larger size, and the 0.1 absorbs rounding errors at exact steps. A
  // picture 400 wide shown at 300 gives 2.59, so reduction 2, which is 317 wide.
  const int reduction = static_cast<int>(-std::log2(scale) * kReductionsPerOctave + 0.1f);
  const Vec2 size =
      glm::max(glm::round(whole * std::exp2(-static_cast<float>(reduction) / kReductionsPerOctave)), 1.0f);

  const auto [place, added] = tiles.byReduction.try_emplace(reduction);
  if (!added) return place->second;
  if (std::max(size.x, size.y) <= kLargestSharedPicture) {
    return place->second = Add(picture->Resized(static_cast<int>(size.x), static_cast<int>(size.y)));
  }
  if (!tiles.ownTexture) tiles.ownTexture = std::make_shared<Texture>(*picture);
  return place->second = {tiles.ownTexture.get(), Vec2(0), Vec2(1), whole};
}

AtlasTile Atlas::Add(const ImageData& patch) {
  if (!texture_) texture_ = std::make_shared<Texture>(ImageData(side_, side_, kClearWhite), "interface atlas");
  ImageData padded(patch.width + 2, patch.height + 2);
  const int height = (padded.height + kShelfStep - 1) / kShelfStep * kShelfStep;
  auto shelf = std::ranges::find_if(shelves_, [&](const Shelf& candidate) {
    return candidate.height == height && candidate.used + padded.width <= side_;
  });
  if (shelf == shelves_.end()) {
    const int top = shelves_.empty() ? 0 : shelves_.back().top + shelves_.back().height;
    if (top + height > side_ || padded.width > side_) {
      full_ = true;
      return {};
    }
    shelf = shelves_.insert(shelves_.end(), {top, height, 0});
  }

  for (int y = 0; y < padded.height; ++y) {
    for (int x = 0; x < padded.width; ++x) {
      std::memcpy(padded.At(x, y),
                  patch.At(std::clamp(x - 1, 0, patch.width - 1), std::clamp(y - 1, 0, patch.height - 1)), 4);
    }
  }
  texture_->Update(padded, shelf->used, shelf->top);
  const Vec2 corner(shelf->used + 1, shelf->top + 1);
  const Vec2 size(patch.width, patch.height);
  shelf->used += padded.width;
  return {texture_.get(), corner / static_cast<float>(side_), (corner + size) / static_cast<float>(side_), size};
}

bool Atlas::Tidy() {
  std::erase_if(pictures_, [](const auto& entry) { return entry.second.source.expired(); });
  if (!std::exchange(full_, false)) return false;
  glyphs_.clear();
  corners_.clear();
  shelves_.clear();
  // The large pictures' own textures stay, since they take no room here.
  for (auto& entry : pictures_) entry.second.byReduction.clear();
  return true;
}

}  // namespace kv
