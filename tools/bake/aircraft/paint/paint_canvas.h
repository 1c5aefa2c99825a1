#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/image_data.h"

namespace kv::bake {

enum class Typeface { Sans, SansItalic, Serif, Cockpit };

/// A picture to draw on in a unit of one's own, such as metres, with y up.
class PaintCanvas {
 public:
  /// `area` is what the picture covers.
  PaintCanvas(Rect area, float pixelsPerUnit);
  ~PaintCanvas();

  void Clear(Color color);
  void Polygon(const std::vector<Vec2>& corners, Color color);
  void Line(const std::vector<Vec2>& points, float width, Color color);
  void Disc(Vec2 centre, float radius, Color color);
  /// Angles run clockwise from straight up, as on a dial.
  void Arc(Vec2 centre, float radius, float fromDegrees, float toDegrees, float width, Color color);
  /// Filled, or outlined when `lineWidth` is above 0.
  void RoundedBox(Vec2 centre, Vec2 size, float corner, Color color, float lineWidth = 0);
  /// Centred, with capitals `height` tall unless it would be wider than `maxWidth`.
  void Text(const std::string& text, Vec2 centre, float height, Color color, Typeface face = Typeface::Cockpit,
            float maxWidth = kInfinity, bool mirrored = false);

  /// Filtered, with the colour multiplied by the alpha; clear outside the area.
  Vec4 Sample(Vec2 point) const;
  ImageData ToImage() const;

 private:
  struct Surface;

  void Trace(const std::vector<Vec2>& points);
  void Finish(Color color, float lineWidth);

  Rect area_;
  float pixelsPerUnit_;
  std::unique_ptr<Surface> surface_;
};

/// The point at an angle clockwise from straight up.
inline Vec2 OnDial(Vec2 centre, float radius, float degrees) {
  return centre + radius * Vec2(std::sin(degrees * kDegreesToRadians), std::cos(degrees * kDegreesToRadians));
}

}  // namespace kv::bake
