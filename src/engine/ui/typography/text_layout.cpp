/*
 * Shapes styled text into glyphs once, in ems of the label's size, then breaks, measures and
 * places them at a real size. Build runs the steps in order: Shape fills pieces_, BreakLines turns
 * them into lines_ and extent_, and Place writes glyphs_ and corner_. Since the pieces don't
 * depend on the size, shrinking to fit repeats only the line breaking.
 */
#include "engine/ui/typography/text_layout.h"

#include <algorithm>

namespace kv {
namespace {

constexpr float kShrinkStep = 0.95f;
constexpr float kFitTolerance = 0.01f;
/// An icon fills its em, so it is drawn a little larger and lower to sit level with the capitals beside it.
constexpr float kIconScale = 1.2f;
// In ems: (1.2 - 0.72) / 2 = 0.24, half of what an enlarged icon has over the capitals.
constexpr float kIconDrop = (kIconScale - TextLayout::kCapitalHeight) / 2;

Face FaceOf(const StyledCharacter& character, const TextStyle& style, const TextFormat& format) {
  if (character.icon) return Face::Icons;
  const bool bold = format.bold || style.bold;
  const Face wanted = format.mono ? (bold ? Face::MonoBold : Face::Mono) : (bold ? Face::SansBold : Face::Sans);
  // Characters up to '~', spaces and newlines among them, skip the glyph lookup. Glyph 0 means
  // that the face lacks the character; the fallback faces keep bold but not mono.
  if (character.code <= '~' || FontLibrary::Get().GlyphOf(wanted, character.code) != 0) return wanted;
  return bold ? Face::FallbackBold : Face::Fallback;
}

}  // namespace

void TextLayout::Build(const StyledText& text, const TextFormat& format) {
  Shape(text, format);
  float size = format.size;
  BreakLines(format, size);
  const auto overflows = [&] {
    // The height of a single line never counts, so only its width can shrink it.
    const bool tooHigh = lines_.size() > 1 && extent_.y > format.box.y + kFitTolerance;
    return tooHigh || extent_.x > format.box.x + kFitTolerance;
  };
  while (format.minimumSize > 0 && size > format.minimumSize && overflows()) {
    // Clamping ends the loop at the minimum even if the text still overflows: from 20 with a
    // minimum of 18, the sizes are 19, 18.05 and 18.
    size = std::max(size * kShrinkStep, format.minimumSize);
    BreakLines(format, size);
  }
  Place(format, size);
}

void TextLayout::Shape(const StyledText& text, const TextFormat& format) {
  pieces_.clear();
  const std::vector<StyledCharacter>& characters = text.characters;
  for (std::size_t begin = 0; begin < characters.size(); begin += run_.size()) {
    const StyledCharacter& first = characters[begin];
    const TextStyle& style = text.styles[first.style];
    const Face face = FaceOf(first, style, format);
    run_.assign(1, first.code);
    // A newline is a run of its own, because BreakLines looks for its piece. The first character
    // is always taken, so run_ is never empty and the outer loop advances.
    for (std::size_t i = begin + 1; i < characters.size() && first.code != '\n'; ++i) {
      const StyledCharacter& next = characters[i];
      if (next.code == '\n' || next.style != first.style || FaceOf(next, style, format) != face) break;
      run_.push_back(next.code);
    }
    const float factor = style.sizeFactor * (first.icon ? kIconScale : 1);
    for (ShapedGlyph shape : FontLibrary::Get().Shape(face, run_)) {
      // The spacing is added after scaling, so it is the same between large and small characters.
      shape.advance = shape.advance * factor + format.letterSpacing;
      shape.offset *= factor;
      if (first.icon) shape.offset.y -= kIconDrop * style.sizeFactor;
      pieces_.push_back({shape, run_[shape.character], factor, first.style, face});
    }
  }
}

void TextLayout::BreakLines(const TextFormat& format, float size) {
  lines_.clear();
  extent_ = Vec2(0);
  std::size_t begin = 0;
  std::size_t wordStart = 0;
  float width = 0;
  for (std::size_t i = 0; i < pieces_.size();) {
    const Piece& piece = pieces_[i];
    width += piece.shape.advance * size;
    // Spaces never force a break, as AddLine trims them from the end. A line takes at least one
    // piece, so a box narrower than a glyph can't stall the loop.
    const bool full = format.wrap && piece.code != ' ' && i > begin &&
                      width - format.letterSpacing * size > format.box.x + kFitTolerance;
    if (piece.code == '\n') {
      AddLine(begin, i++, format, size);
    } else if (full) {
      // A word longer than the line is cut where it meets the edge.
      if (wordStart > begin) i = wordStart;
      // Piece i opens the next line and is measured again there, since the width restarts at 0.
      AddLine(begin, i, format, size);
    } else {
      ++i;
      // A word starts after the space or hyphen, so a hyphen stays on the line that it ends.
      if (piece.code == ' ' || piece.code == '-') wordStart = i;
      continue;
    }
    begin = i;
    width = 0;
  }
  // A newline at the very end adds no empty line after it.
  if (begin < pieces_.size()) AddLine(begin, pieces_.size(), format, size);
}

void TextLayout::AddLine(std::size_t begin, std::size_t end, const TextFormat& format, float size) {
  while (end > begin && pieces_[end - 1].code == ' ') --end;
  Line line{begin, end, 0, 0};
  for (std::size_t i = begin; i < end; ++i) {
    line.width += pieces_[i].shape.advance * size;
    // The icon's enlargement is divided out again, so an icon doesn't make its line higher than
    // text of the same size would.
    line.sizeFactor =
        std::max(line.sizeFactor, pieces_[i].sizeFactor / (pieces_[i].face == Face::Icons ? kIconScale : 1));
  }
  if (end > begin) {
    // The spacing after the last glyph is not part of the line.
    line.width -= format.letterSpacing * size;
  } else {
    // An empty line is as high as one of plain text.
    line.sizeFactor = 1;
  }
  extent_ = {std::max(extent_.x, line.width), extent_.y + line.sizeFactor * size * format.lineHeight};
  lines_.push_back(line);
}

void TextLayout::Place(const TextFormat& format, float size) {
  glyphs_.clear();
  corner_ = (format.box - extent_) * format.alignment;
  float top = corner_.y + extent_.y;
  for (const Line& line : lines_) {
    const float em = line.sizeFactor * size;
    // At 20 units and a line height of 1.3, the baseline lies 20.2 below the top of a 26 unit
    // line. Capitals are 14.4 high, which leaves 5.8 above and below them.
    Vec2 pen((format.box.x - line.width) * format.alignment.x, top - em * (format.lineHeight + kCapitalHeight) / 2);
    for (std::size_t i = line.begin; i < line.end; ++i) {
      const Piece& piece = pieces_[i];
      const float advance = piece.shape.advance * size;
      glyphs_.push_back({pen + piece.shape.offset * size, piece.sizeFactor * size, advance, piece.shape.glyph,
                         piece.style, piece.face});
      pen.x += advance;
    }
    top -= em * format.lineHeight;
  }
}

}  // namespace kv
