#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/ui/typography/font_library.h"
#include "engine/ui/typography/rich_text.h"

namespace kv {

/// Everything beside the characters that decides where glyphs go. Lengths are in canvas units.
struct TextFormat {
  float size = 20;
  float minimumSize = 0;    ///< Above 0, the text shrinks as far as this to fit the box.
  float letterSpacing = 0;  ///< Ems.
  float lineHeight = 1.3f;  ///< Ems.
  bool mono = false;
  bool bold = false;
  bool wrap = false;
  Vec2 box{0};
  Vec2 alignment{0};  ///< (0, 0) is bottom left, (1, 1) top right.

  bool operator==(const TextFormat&) const = default;
};

/// A glyph at its place, measured from the box's lower left corner.
struct PlacedGlyph {
  Vec2 pen{0};
  float size = 0;
  float advance = 0;
  std::uint32_t glyph = 0;
  std::uint16_t style = 0;
  Face face = Face::Sans;
};

/// Breaks styled text into lines and aligns them in a box. It knows nothing of pixels, so one layout serves every
/// scale.
class TextLayout {
 public:
  /// Height of capitals in ems. Lines are centred on it, which is what the eye takes for the middle.
  static constexpr float kCapitalHeight = 0.72f;

  void Build(const StyledText& text, const TextFormat& format);

  const std::vector<PlacedGlyph>& Glyphs() const { return glyphs_; }
  /// Lower left corner and size of the block of lines.
  Vec2 Corner() const { return corner_; }
  Vec2 Extent() const { return extent_; }

 private:
  /// A shaped glyph in ems of the label's size.
  struct Piece {
    ShapedGlyph shape;
    char32_t code;
    float sizeFactor;
    std::uint16_t style;
    Face face;
  };
  struct Line {
    std::size_t begin;
    std::size_t end;
    float width;
    float sizeFactor;
  };

  void Shape(const StyledText& text, const TextFormat& format);
  void BreakLines(const TextFormat& format, float size);
  void AddLine(std::size_t begin, std::size_t end, const TextFormat& format, float size);
  void Place(const TextFormat& format, float size);

  std::vector<std::uint32_t> run_;
  std::vector<Piece> pieces_;
  std::vector<Line> lines_;
  std::vector<PlacedGlyph> glyphs_;
  Vec2 corner_{0};
  Vec2 extent_{0};
};

}  // namespace kv
