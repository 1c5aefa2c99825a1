/*
 * Lays out pictures from files in a grid on one dark sheet, each scaled to fit its cell and
 * centred there, with its file name drawn by cairo underneath.
 */
#include "kvtool/gallery/contact_sheet.h"

#include <cairo.h>

#include <algorithm>
#include <memory>

namespace kv::tool {
namespace {

constexpr int kSheetWidth = 2000;
constexpr int kGap = 6;
constexpr int kCaptionHeight = 20;
constexpr Color kBackground = Color::Hex(0x101010);

/// White on the grey of the background, so the order of cairo's channels doesn't matter.
ImageData Caption(const std::string& text, int width) {
  ImageData strip(width, kCaptionHeight, kBackground);
  // The surface draws straight into the strip's pixels, 4 bytes each, and doesn't own them, so
  // strip is declared first and outlives both surface and pen.
  const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
      cairo_image_surface_create_for_data(strip.pixels.data(), CAIRO_FORMAT_ARGB32, width, kCaptionHeight, width * 4),
      cairo_surface_destroy);
  const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> pen(cairo_create(surface.get()), cairo_destroy);
  cairo_select_font_face(pen.get(), "B612", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(pen.get(), 13);
  cairo_set_source_rgb(pen.get(), 1, 1, 1);
  cairo_move_to(pen.get(), 2, kCaptionHeight - 5);
  cairo_show_text(pen.get(), text.c_str());
  // The surface is still open when strip is returned, so pending drawing has to reach the pixels
  // here.
  cairo_surface_flush(surface.get());
  return strip;
}

}  // namespace

ImageData MakeContactSheet(std::span<const std::string> files) {
  const int count = static_cast<int>(files.size());
  const int columns = count <= 4 ? 2 : count <= 9 ? 3 : 4;
  // With 7 files there are 3 columns: width is 1994 / 3 - 6 = 658, height 370 and rowHeight 396,
  // and 3 rows make the sheet 1194 high.
  const int width = (kSheetWidth - kGap) / columns - kGap;
  const int height = width * 9 / 16;
  const int rowHeight = height + kCaptionHeight + kGap;
  ImageData sheet(kSheetWidth, (count + columns - 1) / columns * rowHeight + kGap, kBackground);
  for (int index = 0; index < count; ++index) {
    const ImageData picture = ImageData::Decode(ReadFile(files[index]).value_or(""));
    // The tighter of the two limits wins, which keeps the proportions: in a cell of 658 by 370 a
    // square picture becomes 370 by 370 and is pasted 144 in from the left.
    const ImageData small = picture.Resized(std::min(width, picture.width * height / picture.height),
                                            std::min(height, picture.height * width / picture.width));
    const int x = kGap + index % columns * (width + kGap);
    const int y = kGap + index / columns * rowHeight;
    sheet.Paste(small, x + (width - small.width) / 2, y + (height - small.height) / 2);
    sheet.Paste(Caption(std::string(WithoutExtension(FileName(files[index]))), width), x, y + height);
  }
  return sheet;
}

}  // namespace kv::tool
