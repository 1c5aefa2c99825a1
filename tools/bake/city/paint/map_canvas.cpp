/*
 * Draws shapes given in metres through cairo into an array of 32-bit pixels, then reads them back
 * as a picture or a field. The constructor fixes the mapping from map to pixels, so later calls
 * pass plain map coordinates. The shape methods end in a fill or a stroke, which uses up the path
 * that Trace has just laid down.
 */
#include "bake/city/paint/map_canvas.h"

#include <cairo.h>

namespace kv::bake {

// The order of the members matters: the image draws into the memory of `pixels` and the pen into
// the image, so they are built in this order and destroyed in reverse.
struct MapCanvas::Surface {
  explicit Surface(int side)
      : pixels(static_cast<size_t>(side * side)),
        image(cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels.data()), CAIRO_FORMAT_ARGB32,
                                                  side, side, side * 4),
              &cairo_surface_destroy),
        pen(cairo_create(image.get()), &cairo_destroy) {}

  std::vector<uint32_t> pixels;
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> image;
  std::unique_ptr<cairo_t, decltype(&cairo_destroy)> pen;
};

MapCanvas::MapCanvas(const MapSquare& square) : square_(square), surface_(std::make_unique<Surface>(square.pixels)) {
  cairo_t* pen = surface_->pen.get();
  // A point passes through these transforms from the last to the first. With a size of 4 and 5
  // pixels, the corner lands at (0.5, 4.5), the centre of the bottom left pixel.
  cairo_translate(pen, 0.5, square.pixels - 0.5);
  cairo_scale(pen, 1 / square.PixelSize(), -1 / square.PixelSize());
  cairo_translate(pen, -square.corner.x, -square.corner.y);
  cairo_set_line_cap(pen, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(pen, CAIRO_LINE_JOIN_ROUND);
}

MapCanvas::MapCanvas(const Field& field) : MapCanvas({Vec2(-field.HalfSize()), 2 * field.HalfSize(), field.Side()}) {}

MapCanvas::~MapCanvas() = default;

void MapCanvas::Trace(const std::vector<Vec2>& points, Vec4 colour) {
  cairo_set_source_rgba(surface_->pen.get(), colour.r, colour.g, colour.b, colour.a);
  for (const Vec2& point : points) cairo_line_to(surface_->pen.get(), point.x, point.y);
}

void MapCanvas::Fill(const std::vector<Vec2>& outline, Vec4 colour) {
  Trace(outline, colour);
  cairo_fill(surface_->pen.get());
}

void MapCanvas::Stroke(const std::vector<Vec2>& path, float width, Vec4 colour) {
  Trace(path, colour);
  // The width is in metres too, since cairo scales it by the transform in force when the line is
  // stroked.
  cairo_set_line_width(surface_->pen.get(), width);
  cairo_stroke(surface_->pen.get());
}

// A line of no length with round caps comes out as a disc.
void MapCanvas::Disc(Vec2 centre, float radius, Vec4 colour) { Stroke({centre, centre}, 2 * radius, colour); }

void MapCanvas::Draw(const AreaDescription& area, Vec4 colour) {
  if (!area.outline.points.empty()) Fill(area.outline.points, colour);
  if (!area.path.points.empty()) Stroke(area.Course(), area.widthMetres, colour);
}

Vec4 MapCanvas::Pixel(int x, int y) const {
  const uint32_t pixel = surface_->pixels[static_cast<size_t>(y * square_.pixels + x)];
  return Vec4((pixel >> 16) & 255, (pixel >> 8) & 255, pixel & 255, pixel >> 24) / 255.0f;
}

ImageData MapCanvas::ToImage() const {
  return PaintPixels(square_.pixels, [this](int x, int y) {
    const Vec4 pixel = Pixel(x, y);
    // Undoes the multiplication by alpha: (0.5, 0, 0, 0.5) becomes (1, 0, 0, 0.5).
    return pixel.a > 0 ? Vec4(Vec3(pixel) / pixel.a, pixel.a) : pixel;
  });
}

Field MapCanvas::ToField() const {
  Field field(square_.size / 2, square_.PixelSize());
  for (int row = 0; row < field.Side(); ++row) {
    // The field's first row is the southern one, the canvas's the northern one.
    for (int column = 0; column < field.Side(); ++column) field(column, row) = Pixel(column, field.Side() - 1 - row).r;
  }
  return field;
}

}  // namespace kv::bake
