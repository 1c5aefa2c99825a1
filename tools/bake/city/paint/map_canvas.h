#pragma once

#include <cmath>
#include <memory>

#include "bake/city/city_description.h"
#include "bake/city/land/field.h"
#include "bake/city/plane.h"
#include "engine/assets/image_data.h"

namespace kv::bake {

/// A square of the map as a picture, north up. The outermost pixels' centres lie on its edges, so that neighbouring
/// squares meet without a seam.
struct MapSquare {
  /// The south-western corner.
  Vec2 corner;
  float size = 1;
  int pixels = 2;

  float PixelSize() const { return size / static_cast<float>(pixels - 1); }
  Vec2 PointOf(int x, int y) const { return corner + Vec2(x, pixels - 1 - y) * PixelSize(); }
  Vec2 Centre() const { return corner + size / 2; }
};

/// Draws smooth-edged shapes, given in metres, into a square that starts out clear.
class MapCanvas {
 public:
  explicit MapCanvas(const MapSquare& square);
  /// One pixel for each sample of the field.
  explicit MapCanvas(const Field& field);
  ~MapCanvas();

  void Fill(const std::vector<Vec2>& outline, Vec4 colour);
  void Stroke(const std::vector<Vec2>& path, float width, Vec4 colour);
  void Disc(Vec2 centre, float radius, Vec4 colour);
  /// Its outline, or its path with rounded bends.
  void Draw(const AreaDescription& area, Vec4 colour);

  /// With the colour multiplied by its alpha.
  Vec4 Pixel(int x, int y) const;
  ImageData ToImage() const;
  /// The red channel.
  Field ToField() const;

 private:
  struct Surface;
  void Trace(const std::vector<Vec2>& points, Vec4 colour);

  MapSquare square_;
  std::unique_ptr<Surface> surface_;
};

/// Writes a colour into a picture, held to 0..1.
inline void SetPixel(ImageData& image, int x, int y, Vec4 colour) {
  uint8_t* pixel = image.At(x, y);
  for (int channel = 0; channel < 4; ++channel)
    pixel[channel] = static_cast<uint8_t>(std::lround(Clamp01(colour[channel]) * 255));
}

/// A square picture whose pixels are `paint(x, y)`.
template <class Paint>
ImageData PaintPixels(int side, Paint paint) {
  ImageData image(side, side);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) SetPixel(image, x, y, paint(x, y));
  }
  return image;
}

}  // namespace kv::bake
