#pragma once

#include <span>

#include "engine/render/draw_vertex.h"
#include "engine/ui/affine.h"
#include "engine/ui/draw/atlas.h"

namespace kv {

/// The outline of a box, in the units of the rect it is drawn in; see `Image`.
struct BoxShape {
  float radius = 0;
  float stroke = 0;
  float softness = 0;
};

/// A colour that may change from the top to the bottom, or from left to right.
struct Shade {
  Color from;
  Color to;
  bool horizontal = false;
};

/// Turns shapes in an object's own space into textured triangles in pixels. It cuts them itself, to masks and to
/// partial fills alike, so neither costs a draw call or any fill.
class Painter {
 public:
  /// Triangles that share a texture. Its indices count from its own first vertex.
  struct Batch {
    const Texture* texture;
    /// A large picture, which needs its mipmaps.
    bool ownTexture;
    size_t firstVertex;
    size_t firstIndex;
  };

  /// With `snaps`, upright shapes are moved to whole pixels.
  Painter(Atlas& atlas, bool snaps) : atlas_(atlas), snaps_(snaps) {}

  void Clear();
  template <class Visit>
  void ForEachBatch(Visit visit) const {
    for (size_t index = 0; index < batches_.size(); ++index) {
      const Batch& batch = batches_[index];
      const bool last = index + 1 == batches_.size();
      const size_t vertexEnd = last ? vertices_.size() : batches_[index + 1].firstVertex;
      const size_t indexEnd = last ? indices_.size() : batches_[index + 1].firstIndex;
      visit(batch, std::span(vertices_).subspan(batch.firstVertex, vertexEnd - batch.firstVertex),
            std::span(indices_).subspan(batch.firstIndex, indexEnd - batch.firstIndex));
    }
  }

  /// Where the following shapes go, and what their colours are multiplied by.
  void Use(const Affine& toPixels, Color tint);
  /// Keeps only what lies on the side of `point` that `inwards` points to, until `RestoreClips`.
  void Clip(Vec2 point, Vec2 inwards);
  void ClipToBox(const Rect& rect, float cornerRadius);
  size_t ClipCount() const { return clips_.size(); }
  void RestoreClips(size_t count) { clips_.resize(count); }

  void Box(const Rect& rect, const BoxShape& shape, const Shade& shade);
  void Line(Vec2 from, Vec2 to, float thickness, Color color);
  /// `slice` holds the left, top, right and bottom margins that don't stretch, in the rect's units, and `natural` the
  /// whole picture's size in those.
  void Picture(const Rect& rect, const Asset<ImageData>& picture, const Shade& shade, Vec4 slice, Vec2 natural);
  void Textured(const Rect& rect, const Texture& texture, const Rect& uvRect, Color color);
  /// `pen` is on the baseline, and `grow` widens the strokes.
  void Glyph(Face face, uint32_t glyph, Vec2 pen, float size, float grow, Color color);

 private:
  struct Corner {
    Vec2 position;
    Vec2 uv;
    Vec4 color;
  };
  /// A line that cuts a shape into cells: where it lies and what the texture shows there.
  struct Cut {
    float position;
    float uv;
  };

  /// In pixels, as a rect in an upright space of its own, and the map from there to the target.
  std::pair<Rect, Affine> InPixels(const Rect& rect) const;
  /// True when the whole of `box`, put in place by `place`, lies outside one of the clips.
  bool ClippedAway(const Rect& box, const Affine& place) const;
  void Cells(std::span<const Cut> columns, std::span<const Cut> rows, const Affine& place, const Shade& shade,
             const Texture* texture, bool ownTexture, bool hollow = false);
  void CutPolygon();
  void EmitPolygon(const Texture* texture, bool ownTexture);

  Atlas& atlas_;
  bool snaps_;
  Affine toPixels_;
  /// Pixels to a unit along each own axis.
  Vec2 scale_{1};
  bool upright_ = true;
  Color tint_;
  /// A point p is kept when x * p.x + y * p.y + z is not negative.
  std::vector<Vec3> clips_;
  std::vector<Corner> polygon_;
  std::vector<Corner> remainder_;
  std::vector<DrawVertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<Batch> batches_;
};

}  // namespace kv
