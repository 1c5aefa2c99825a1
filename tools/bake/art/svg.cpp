/*
 * Turns SVG text into an ImageData with straight alpha. librsvg parses the document and draws it
 * through cairo into the image's own pixel memory, and a second pass rewrites each pixel in place,
 * because cairo stores colours premultiplied.
 */
#include "bake/art/svg.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cstring>
#include <memory>

#include "engine/core/data.h"

namespace kv::bake {
namespace {

// Takes ownership of the error, so it is freed on the throw as well; a null error passes through.
void ThrowOn(GError* error, const std::string& file) {
  const std::unique_ptr<GError, decltype(&g_error_free)> owned(error, g_error_free);
  if (error) throw ContentError(file + ": " + error->message);
}

/// Clear pixels become white, so that filtering leaves no dark fringe around art that is tinted later.
Color Unpremultiplied(uint32_t pixel) {
  const auto alpha = static_cast<float>(pixel >> 24);
  if (alpha == 0) return kWhite.WithAlpha(0);
  const Color stored = Color::Hex(pixel);
  // At alpha 102 the gain is 2.5, so a stored red of 0.2 comes back as 0.5.
  const float gain = 255 / alpha;
  return {stored.r * gain, stored.g * gain, stored.b * gain, alpha / 255};
}

}  // namespace

ImageData RenderSvg(std::string_view document, float scale, const std::string& file) {
  GError* error = nullptr;
  const std::unique_ptr<RsvgHandle, decltype(&g_object_unref)> drawing(
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(document.data()), document.size(), &error),
      g_object_unref);
  ThrowOn(error, file);
  RsvgRectangle area{};
  const bool sized = rsvg_handle_get_intrinsic_size_in_pixels(drawing.get(), &area.width, &area.height) != 0;
  area.width = std::round(area.width * scale);
  area.height = std::round(area.height * scale);
  // Tested after rounding, so a side of 0.4 pixels counts as 0 and fails, and before the sizes are
  // cast to int.
  if (!sized || std::min(area.width, area.height) < 1 || std::max(area.width, area.height) > ImageData::kMaxSide) {
    throw ContentError(file + ": the drawing needs a width and a height of a sensible size");
  }

  ImageData image(static_cast<int>(area.width), static_cast<int>(area.height));
  // The surface borrows the image's pixels, which must not be reallocated while it lives.
  const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
      cairo_image_surface_create_for_data(image.pixels.data(), CAIRO_FORMAT_ARGB32, image.width, image.height,
                                          image.width * 4),
      cairo_surface_destroy);
  const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> context(cairo_create(surface.get()), cairo_destroy);
  rsvg_handle_render_document(drawing.get(), context.get(), &area, &error);
  ThrowOn(error, file);
  // Cairo may hold drawing back until a flush, so this must come before the pixels are read
  // directly.
  cairo_surface_flush(surface.get());
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      uint32_t pixel = 0;
      std::memcpy(&pixel, image.At(x, y), sizeof pixel);
      image.Set(x, y, Unpremultiplied(pixel));
    }
  }
  return image;
}

}  // namespace kv::bake
