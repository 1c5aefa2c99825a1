#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace kv {

/// The typefaces that ship with the game.
enum class Face : std::uint8_t { Sans, SansBold, Mono, MonoBold, Fallback, FallbackBold, Icons, Count };

/// One glyph of a shaped run. Lengths are in ems.
struct ShapedGlyph {
  std::uint32_t glyph = 0;
  std::uint32_t character = 0;  ///< Index in the run of the first character that it stands for.
  float advance = 0;
  Vec2 offset{0};
};

/// A glyph's coverage, top row first.
struct GlyphBitmap {
  int width = 0;
  int height = 0;
  int left = 0;  ///< Pixels from the pen to the left column.
  int top = 0;   ///< Pixels from the baseline up to the top edge.
  std::vector<std::uint8_t> coverage;
};

/// Shapes and rasterises text. Faces are read from the packaged "Fonts" folder on first use; a missing one is
/// reported once and has no glyphs.
class FontLibrary {
 public:
  static FontLibrary& Get();
  ~FontLibrary();

  /// The glyph of a character, or 0 when the face has none.
  std::uint32_t GlyphOf(Face face, char32_t code);
  /// The icon font's character for a name such as "flight_takeoff", or 0.
  char32_t IconCharacter(std::string_view name);
  float Advance(Face face, std::uint32_t glyph);
  /// The run's glyphs from left to right; valid until the next call.
  std::span<const ShapedGlyph> Shape(Face face, std::span<const std::uint32_t> characters);
  /// Draws a glyph `pixels` to the em, moved right by `shift` of a pixel and grown all round by `grow` pixels. Valid
  /// until the next call.
  const GlyphBitmap& Rasterize(Face face, std::uint32_t glyph, int pixels, float shift, float grow);

 private:
  struct State;
  FontLibrary();

  std::unique_ptr<State> state_;
  std::vector<ShapedGlyph> shaped_;
  GlyphBitmap bitmap_;
};

}  // namespace kv
