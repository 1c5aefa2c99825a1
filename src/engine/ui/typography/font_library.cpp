/*
 * Loads packaged fonts on first use and opens each twice over the same bytes: with HarfBuzz for
 * glyph lookup, advances and shaping, and with FreeType for drawing. State owns the library
 * handles and the faces. Shape and Rasterize return members that they refill on each call, so a
 * caller has to use or copy a result before the next one.
 */
#include "engine/ui/typography/font_library.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/assets/resources.h"
#include "engine/core/data.h"
#include "engine/core/log.h"

namespace kv {
namespace {

// Indexed by Face, so the order has to match the enum.
constexpr std::array<const char*, static_cast<std::size_t>(Face::Count)> kFiles = {
    "Fonts/sans.otf",     "Fonts/sans_bold.otf",     "Fonts/mono.otf", "Fonts/mono_bold.otf",
    "Fonts/fallback.ttf", "Fonts/fallback_bold.ttf", "Fonts/icons.ttf"};
constexpr const char* kIconNames = "Fonts/icons.json";
// Shaped lengths come back in these units: 1024 is half an em.
constexpr int kShapingUnitsPerEm = 2048;
// FreeType outlines use fixed point with 64 units to a pixel.
constexpr float kOutlineUnitsPerPixel = 64;

template <auto Release>
struct Releaser {
  void operator()(auto* handle) const { Release(handle); }
};

// Both handles read from bytes without a copy. Members are destroyed in reverse order, so bytes
// has to stand before them.
struct LoadedFace {
  bool tried = false;
  std::string bytes;
  std::unique_ptr<FT_FaceRec, Releaser<FT_Done_Face>> outlines;
  std::unique_ptr<hb_font_t, Releaser<hb_font_destroy>> shaper;
};

}  // namespace

struct FontLibrary::State {
  // Declared before faces so that it is released after them; FT_Done_FreeType would otherwise free
  // faces that are released again later.
  std::unique_ptr<FT_LibraryRec_, Releaser<FT_Done_FreeType>> freeType;
  std::unique_ptr<hb_buffer_t, Releaser<hb_buffer_destroy>> buffer{hb_buffer_create()};
  std::array<LoadedFace, kFiles.size()> faces;
  std::optional<Data> iconNames;

  LoadedFace& Load(Face which) {
    LoadedFace& face = faces[static_cast<std::size_t>(which)];
    // Marked before the attempt, so a missing font is read and logged once, not on every lookup.
    if (std::exchange(face.tried, true)) return face;
    const char* file = kFiles[static_cast<std::size_t>(which)];
    face.bytes = Resources::Store().Read(file).value_or("");
    FT_Face outlines = nullptr;
    if (FT_New_Memory_Face(freeType.get(), reinterpret_cast<const FT_Byte*>(face.bytes.data()),
                           static_cast<FT_Long>(face.bytes.size()), 0, &outlines) != 0) {
      LogError("The font {} is missing or damaged", file);
    }
    face.outlines.reset(outlines);
    // Without bytes HarfBuzz still returns a usable font that has no glyphs, so the shaper needs
    // no null check; outlines does.
    hb_blob_t* blob = hb_blob_create(face.bytes.data(), face.bytes.size(), HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    hb_face_t* tables = hb_face_create(blob, 0);
    face.shaper.reset(hb_font_create(tables));
    hb_font_set_scale(face.shaper.get(), kShapingUnitsPerEm, kShapingUnitsPerEm);
    // The font holds a reference to the face, and the face one to the blob, so these calls only
    // give up the local references.
    hb_face_destroy(tables);
    hb_blob_destroy(blob);
    return face;
  }
};

FontLibrary::FontLibrary() : state_(std::make_unique<State>()) {
  FT_Library library = nullptr;
  FT_Init_FreeType(&library);
  state_->freeType.reset(library);
}

FontLibrary::~FontLibrary() = default;

FontLibrary& FontLibrary::Get() {
  static FontLibrary library;
  return library;
}

std::uint32_t FontLibrary::GlyphOf(Face face, char32_t code) {
  hb_codepoint_t glyph = 0;
  return hb_font_get_nominal_glyph(state_->Load(face).shaper.get(), code, &glyph) ? glyph : 0;
}

char32_t FontLibrary::IconCharacter(std::string_view name) {
  if (!state_->iconNames)
    state_->iconNames = Data::Parse(Resources::Store().Read(kIconNames).value_or("{}"), kIconNames);
  return static_cast<char32_t>(std::as_const(*state_->iconNames)[name].AsInt());
}

float FontLibrary::Advance(Face face, std::uint32_t glyph) {
  return static_cast<float>(hb_font_get_glyph_h_advance(state_->Load(face).shaper.get(), glyph)) / kShapingUnitsPerEm;
}

std::span<const ShapedGlyph> FontLibrary::Shape(Face face, std::span<const std::uint32_t> characters) {
  hb_buffer_t* buffer = state_->buffer.get();
  hb_buffer_clear_contents(buffer);
  // Takes the whole span as the run. HarfBuzz numbers clusters by index in it, which becomes
  // ShapedGlyph::character.
  hb_buffer_add_utf32(buffer, characters.data(), static_cast<int>(characters.size()), 0, -1);
  // Sets direction, script and language from the characters; shaping needs a direction.
  hb_buffer_guess_segment_properties(buffer);
  hb_shape(state_->Load(face).shaper.get(), buffer, nullptr, 0);

  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
  constexpr float kEms = 1.0f / kShapingUnitsPerEm;
  shaped_.clear();
  for (unsigned i = 0; i < count; ++i) {
    // After shaping, codepoint holds a glyph index and no longer a character.
    shaped_.push_back({infos[i].codepoint, infos[i].cluster, static_cast<float>(positions[i].x_advance) * kEms,
                       Vec2(positions[i].x_offset, positions[i].y_offset) * kEms});
  }
  return shaped_;
}

const GlyphBitmap& FontLibrary::Rasterize(Face face, std::uint32_t glyph, int pixels, float shift, float grow) {
  // An early return then yields an empty bitmap, though coverage may still hold an earlier glyph's
  // bytes.
  bitmap_.width = bitmap_.height = 0;
  FT_Face outlines = state_->Load(face).outlines.get();
  // Light hinting sharpens horizontal strokes and leaves widths alone, so the shaped advances stay right.
  const FT_Int32 hinting = face == Face::Icons ? FT_LOAD_NO_HINTING : FT_LOAD_TARGET_LIGHT;
  if (!outlines || FT_Set_Pixel_Sizes(outlines, 0, pixels) != 0 ||
      FT_Load_Glyph(outlines, glyph, FT_LOAD_NO_BITMAP | hinting) != 0) {
    return bitmap_;
  }
  FT_GlyphSlot slot = outlines->glyph;
  const FT_Pos growth = std::lround(grow * kOutlineUnitsPerPixel);
  // Emboldening widens the outline by its full strength toward the upper right. For a grow of 1.5
  // pixels, growth is 96 and the strength 192; moving back by 96 leaves 96 on each side.
  if (growth > 0) FT_Outline_Embolden(&slot->outline, 2 * growth);
  FT_Outline_Translate(&slot->outline, std::lround(shift * kOutlineUnitsPerPixel) - growth, -growth);
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return bitmap_;

  bitmap_.width = static_cast<int>(slot->bitmap.width);
  bitmap_.height = static_cast<int>(slot->bitmap.rows);
  bitmap_.left = slot->bitmap_left;
  bitmap_.top = slot->bitmap_top;
  bitmap_.coverage.clear();
  for (int row = 0; row < bitmap_.height; ++row) {
    // Rows can be padded, so the start advances by pitch while only width bytes are copied.
    const std::uint8_t* start = slot->bitmap.buffer + static_cast<std::ptrdiff_t>(row) * slot->bitmap.pitch;
    bitmap_.coverage.insert(bitmap_.coverage.end(), start, start + bitmap_.width);
  }
  return bitmap_;
}

}  // namespace kv
