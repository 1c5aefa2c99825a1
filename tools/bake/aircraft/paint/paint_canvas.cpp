/*
 * Draws vector shapes through cairo on a canvas with its own units and y pointing up. Each shape
 * adds a path and then fills or strokes it, which empties the path for the next one. Pixels stay
 * multiplied by their alpha, as cairo keeps them, both in memory and when sampled; only the
 * exported image has that undone.
 */
#include "bake/aircraft/paint/paint_canvas.h"

#include <cairo.h>

#include <algorithm>
#include <mutex>

namespace kv::bake {

// Cairo draws straight into the pixel vector, so the vector must be declared before the image and
// the image before the context. They are then destroyed in reverse, and the vector must never be
// resized.
struct PaintCanvas::Surface {
  Surface(int columns, int rows)
      : width(columns),
        height(rows),
        pixels(static_cast<size_t>(columns) * rows),
        image(cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels.data()), CAIRO_FORMAT_ARGB32,
                                                  columns, rows, columns * 4),
              cairo_surface_destroy),
        context(cairo_create(image.get()), cairo_destroy) {}

  Vec4 At(int x, int y) const {
    // Beyond the edge all is transparent, so sampling needs no bounds checks of its own.
    if (x < 0 || y < 0 || x >= width || y >= height) return Vec4(0);
    const uint32_t pixel = pixels[static_cast<size_t>(y) * width + x];
    return Vec4((pixel >> 16) & 255, (pixel >> 8) & 255, pixel & 255, pixel >> 24) * (1.0f / 255);
  }

  int width;
  int height;
  std::vector<uint32_t> pixels;
  std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> image;
  std::unique_ptr<cairo_t, void (*)(cairo_t*)> context;
};

PaintCanvas::PaintCanvas(Rect area, float pixelsPerUnit)
    : area_(area),
      pixelsPerUnit_(pixelsPerUnit),
      surface_(
          std::make_unique<Surface>(RoundToInt(area.width * pixelsPerUnit), RoundToInt(area.height * pixelsPerUnit))) {
  cairo_t* context = surface_->context.get();
  // Together these send a point to ((x - left) * scale, (top - y) * scale): with the top at 3 and
  // 100 pixels per unit, y = 2.5 lands on row 50. Line widths are in canvas units too.
  cairo_scale(context, pixelsPerUnit, -pixelsPerUnit);
  cairo_translate(context, -area.x, -area.Max().y);
  cairo_set_line_join(context, CAIRO_LINE_JOIN_ROUND);
}

PaintCanvas::~PaintCanvas() = default;

void PaintCanvas::Trace(const std::vector<Vec2>& points) {
  // With no current point cairo treats the first line as a move, so this relies on the path being
  // empty.
  for (Vec2 point : points) cairo_line_to(surface_->context.get(), point.x, point.y);
}

void PaintCanvas::Finish(Color color, float lineWidth) {
  cairo_t* context = surface_->context.get();
  cairo_set_source_rgba(context, color.r, color.g, color.b, color.a);
  cairo_set_line_width(context, lineWidth);
  // A width of zero means fill. Both calls consume the path.
  lineWidth > 0 ? cairo_stroke(context) : cairo_fill(context);
}

void PaintCanvas::Clear(Color color) { RoundedBox(area_.Center(), area_.Size() * 1.1f, 0, color); }

void PaintCanvas::Polygon(const std::vector<Vec2>& corners, Color color) {
  Trace(corners);
  Finish(color, 0);
}

void PaintCanvas::Line(const std::vector<Vec2>& points, float width, Color color) {
  Trace(points);
  Finish(color, width);
}

void PaintCanvas::Disc(Vec2 centre, float radius, Color color) { Arc(centre, radius, 0, 360, 0, color); }

void PaintCanvas::Arc(Vec2 centre, float radius, float fromDegrees, float toDegrees, float width, Color color) {
  // Angles are given clockwise from the top, while cairo's grow anticlockwise from the right here
  // because y points up. Hence the 90 minus, and the swapped ends: 0 to 90 becomes cairo's 0 to
  // 90, drawn from the right to the top.
  cairo_arc(surface_->context.get(), centre.x, centre.y, radius, (90 - toDegrees) * kDegreesToRadians,
            (90 - fromDegrees) * kDegreesToRadians);
  Finish(color, width);
}

void PaintCanvas::RoundedBox(Vec2 centre, Vec2 size, float corner, Color color, float lineWidth) {
  // The centres of the corner arcs, so `corner` should not exceed half the shorter side. At zero
  // the arcs shrink to points and the box is sharp.
  const Vec2 half = size / 2.0f - corner;
  float angle = 0;
  // The corners go round in the direction in which the angle grows, and cairo joins each arc to
  // the last with a straight side.
  for (Vec2 sign : {Vec2(1, 1), Vec2(-1, 1), Vec2(-1, -1), Vec2(1, -1)}) {
    cairo_arc(surface_->context.get(), centre.x + sign.x * half.x, centre.y + sign.y * half.y, corner, angle,
              angle + kPi / 2);
    angle += kPi / 2;
  }
  cairo_close_path(surface_->context.get());
  Finish(color, lineWidth);
}

void PaintCanvas::Text(const std::string& text, Vec2 centre, float height, Color color, Typeface face, float maxWidth,
                       bool mirrored) {
  constexpr double kFontSize = 100, kCapitalHeight = 74;
  // One lock serves all canvases, so threads that draw on different ones take turns at text.
  static std::mutex fonts;
  const std::lock_guard lock(fonts);
  cairo_t* context = surface_->context.get();
  cairo_save(context);
  cairo_matrix_t toPixels;
  cairo_get_matrix(context, &toPixels);
  // The outline is measured in plain pixels, with y down, whatever the canvas's scale.
  cairo_identity_matrix(context);
  const char* family = face == Typeface::Cockpit ? "B612" : face == Typeface::Serif ? "DejaVu Serif" : "DejaVu Sans";
  cairo_select_font_face(context, family,
                         face == Typeface::SansItalic ? CAIRO_FONT_SLANT_OBLIQUE : CAIRO_FONT_SLANT_NORMAL,
                         CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(context, kFontSize);
  cairo_text_extents_t extents;
  cairo_text_extents(context, text.c_str(), &extents);
  // Outlines are taken at a large size and then scaled, so that small lettering is not bent by hinting.
  cairo_move_to(context, -extents.x_bearing - extents.width / 2, kCapitalHeight / 2);
  cairo_text_path(context, text.c_str());
  const std::unique_ptr<cairo_path_t, void (*)(cairo_path_t*)> outline(cairo_copy_path(context), cairo_path_destroy);
  cairo_new_path(context);
  // The tighter limit wins. For capitals 0.74 high and a text 500 wide, a maximum width of 4 gives
  // 0.008 instead of 0.01, so the capitals end up 0.59 high. The floor of 1 avoids dividing by
  // zero for blank text.
  const double scale = std::min(height / kCapitalHeight, maxWidth / std::max(extents.width, 1.0));
  cairo_set_matrix(context, &toPixels);
  cairo_translate(context, centre.x, centre.y);
  // The outline has y down and the canvas y up, so y is flipped back.
  cairo_scale(context, mirrored ? -scale : scale, -scale);
  // A copied path holds user coordinates, so appending it now applies the new position and scale.
  cairo_append_path(context, outline.get());
  Finish(color, 0);
  cairo_restore(context);
}

Vec4 PaintCanvas::Sample(Vec2 point) const {
  // Pixel centres lie at half steps, so taking off 0.5 makes a point on a centre return exactly
  // that pixel. Others blend their four neighbours.
  const Vec2 at = Vec2(point.x - area_.x, area_.Max().y - point.y) * pixelsPerUnit_ - 0.5f;
  const Vec2 corner = glm::floor(at), t = at - corner;
  const int x = static_cast<int>(corner.x), y = static_cast<int>(corner.y);
  return glm::mix(glm::mix(surface_->At(x, y), surface_->At(x + 1, y), t.x),
                  glm::mix(surface_->At(x, y + 1), surface_->At(x + 1, y + 1), t.x), t.y);
}

ImageData PaintCanvas::ToImage() const {
  ImageData image(surface_->width, surface_->height);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const Vec4 pixel = surface_->At(x, y);
      // Divides the alpha back out. Fully transparent pixels are skipped, as they would divide by
      // zero.
      if (pixel.a > 0) image.Set(x, y, {pixel.r / pixel.a, pixel.g / pixel.a, pixel.b / pixel.a, pixel.a});
    }
  }
  return image;
}

}  // namespace kv::bake
