#pragma once

#include <memory>
#include <unordered_map>

#include "engine/assets/asset_types.h"
#include "engine/assets/image_data.h"
#include "engine/ui/typography/font_library.h"

namespace kv {

class Texture;

/// A stretch of a texture.
struct AtlasTile {
  /// Null when there is nothing to draw.
  const Texture* texture = nullptr;
  Vec2 uvTopLeft{0};
  Vec2 uvBottomRight{1};
  /// In pixels.
  Vec2 size{0};
  /// For a glyph, from the pen to the top left corner.
  Vec2 bearing{0};
};

/// One texture that holds every glyph, corner and small picture at the very size it is shown at, so that the interface
/// is sharp and takes few draw calls. Tiles are made when first asked for.
class Atlas {
 public:
  /// Horizontal glyph positions are rounded to this fraction of a pixel.
  static constexpr int kSubpixelSteps = 3;

  explicit Atlas(int side) : side_(side) {}

  const AtlasTile& Glyph(Face face, uint32_t glyph, int pixels, int subpixel, float grow);
  /// The top left corner of a box, with `CornerMargin` pixels outside it. Its last row and column continue as the
  /// box's edges. A `stroke` above 0 leaves only that band.
  const AtlasTile& Corner(float radius, float stroke, float softness);
  static float CornerMargin(float softness) { return std::ceil(softness / 2) + 1; }
  /// The picture for showing at about `pixels`. A large one is a texture of its own.
  const AtlasTile& Picture(const Asset<ImageData>& picture, Vec2 pixels);

  /// Forgets large pictures that are gone, and every tile if one found no room; true in that case.
  bool Tidy();

 private:
  struct PictureTiles {
    std::weak_ptr<ImageData> source;
    Asset<Texture> ownTexture;
    std::unordered_map<int, AtlasTile> byReduction;
  };

  /// The patch's outermost pixels are repeated around it, so that filtering doesn't reach its neighbours.
  AtlasTile Add(const ImageData& patch);

  int side_;
  Asset<Texture> texture_;
  std::unordered_map<uint64_t, AtlasTile> glyphs_;
  std::unordered_map<uint64_t, AtlasTile> corners_;
  std::unordered_map<const ImageData*, PictureTiles> pictures_;
  /// Rows of tiles of about one height.
  struct Shelf {
    int top;
    int height;
    int used;
  };
  std::vector<Shelf> shelves_;
  bool full_ = false;
};

}  // namespace kv
