#pragma once

#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace kv {

class Texture;

/// A sprite or, without one, a box that may have round corners, a border and a soft edge.
class Image : public Graphic {
 public:
  /// `Radial` sweeps a whole turn about the centre.
  enum class Fill { None, Horizontal, Vertical, Radial };

  Sprite sprite;
  /// Fits a picture inside the rect instead of stretching it. Icons are never stretched.
  bool preserveAspect = false;
  /// Nine-slice: the picture's left, top, right and bottom margins that keep their size, in units of its drawing.
  Vec4 slice{0};
  /// Multiplies `color` at the top (or left) and at the bottom (or right).
  std::array<Color, 2> gradient{kWhite, kWhite};
  bool horizontalGradient = false;

  /// Half the shorter side or more makes a capsule or a disc.
  float cornerRadius = 0;
  /// Draws only a band this wide along the edge, in `color`.
  float stroke = 0;
  /// A line along the edge over the filled box; its alpha is multiplied by that of `color`.
  float borderWidth = 0;
  Color borderColor = kWhite;
  /// The width over which the edge fades out, for shadows and glows.
  float softness = 0;

  Fill fill = Fill::None;
  float fillAmount = 1;
  /// Linear: 0 fills from the left or bottom, 1 from the right or top. Radial: quarter turns clockwise from the top.
  int fillOrigin = 0;
  bool fillClockwise = true;

  void Describe(Fields& fields) override;
  void Paint(Painter& painter, const Rect& rect) override;

 private:
  void PaintRadial(Painter& painter, const Rect& rect) const;
  void PaintWhole(Painter& painter, const Rect& rect) const;
};

/// A texture as it stands, such as a map, a download or what a camera drew. Nothing is drawn without one.
class RawImage : public Graphic {
 public:
  Asset<Texture> texture;
  /// The part shown, as fractions from the picture's top left.
  Rect uvRect{0, 0, 1, 1};

  void Describe(Fields& fields) override;
  void Paint(Painter& painter, const Rect& rect) override;
};

}  // namespace kv
