/*
 * Lays out a label's string in a box and paints the resulting glyphs. Painting, measuring, link
 * lookup and fitting share one cached layout through LayOut, which rebuilds it when the string,
 * the rich flag or the format differs. A call with another box therefore replaces the contents
 * behind references that earlier calls returned.
 */
#include "engine/ui/text.h"

#include "engine/ui/draw/painter.h"
#include "engine/ui/typography/text_layout.h"

namespace kv {

/// The last layout and what it was made from.
struct Text::Cache {
  std::string source;
  bool rich = false;
  // Empty until the first layout, so a new label cannot match by its defaults.
  std::optional<TextFormat> format;
  StyledText styled;
  TextLayout layout;
};

Text::Text() : cache_(std::make_unique<Cache>()) {}
Text::~Text() = default;

void Text::Describe(Fields& fields) {
  Graphic::Describe(fields);
  KV_FIELDS(text, richText, font, bold, size, minimumSize, letterSpacing, lineHeight, alignment, wrap, fit);
  KV_FIELDS(outline, outlineColor, shadowOffset);
  KV_OPERATIONS(SetText);
}

const Text::Cache& Text::LayOut(Vec2 box) {
  const TextFormat format{.size = size,
                          .minimumSize = minimumSize,
                          .letterSpacing = letterSpacing,
                          .lineHeight = lineHeight,
                          .mono = font == Font::Mono,
                          .bold = bold,
                          .wrap = wrap,
                          .box = box,
                          .alignment = AnchorPoint(alignment)};
  Cache& cache = *cache_;
  // A field that affects the layout has to be part of this comparison, or its change would go
  // unseen. Colors, outline and shadow are left out because they matter only while painting.
  if (cache.format == format && cache.rich == richText && cache.source == text) return cache;
  cache.source = text;
  cache.rich = richText;
  cache.format = format;
  ParseRichText(text, richText, size, cache.styled);
  cache.layout.Build(cache.styled, format);
  return cache;
}

void Text::Paint(Painter& painter, const Rect& rect) {
  if (color.a <= 0 || size <= 0) return;
  const Cache& cache = LayOut(rect.Size());
  if (outline > 0 || shadowOffset != Vec2(0)) {
    const Color behind = outlineColor.WithAlpha(outlineColor.a * color.a);
    // The outlines get a pass of their own, since drawn letter by letter each would cover part of
    // the letter before it.
    for (const PlacedGlyph& glyph : cache.layout.Glyphs()) {
      painter.Glyph(glyph.face, glyph.glyph, rect.Min() + glyph.pen + shadowOffset, glyph.size, outline, behind);
    }
  }
  for (const PlacedGlyph& glyph : cache.layout.Glyphs()) {
    const std::optional<Color>& own = cache.styled.styles[glyph.style].color;
    // A span's own color is scaled by the label's alpha, so fading the label fades the span too.
    painter.Glyph(glyph.face, glyph.glyph, rect.Min() + glyph.pen, glyph.size, 0,
                  own ? own->WithAlpha(own->a * color.a) : color);
  }
}

std::string Text::PlainText() { return LayOut(UiFrame::Of(Owner()).rect.Size()).styled.Plain(); }

Rect Text::TextBounds() {
  const Rect rect = UiFrame::Of(Owner()).rect;
  const TextLayout& layout = LayOut(rect.Size()).layout;
  const Vec2 corner = rect.Min() + layout.Corner();
  return {corner.x, corner.y, layout.Extent().x, layout.Extent().y};
}

std::optional<std::string> Text::LinkAt(Vec2 screenPoint) {
  const UiFrame frame = UiFrame::Of(Owner());
  const Cache& cache = LayOut(frame.rect.Size());
  const Vec2 point = frame.ScreenToLocal(screenPoint) - frame.rect.Min();
  for (const PlacedGlyph& glyph : cache.layout.Glyphs()) {
    const int link = cache.styled.styles[glyph.style].link;
    // Centers a cell of lineHeight ems on the capitals. If kCapitalHeight were 0.7, size 20 and
    // lineHeight 1.3 would give a cell 26 high that starts 6 below the pen.
    const float below = glyph.size * (lineHeight - TextLayout::kCapitalHeight) / 2;
    const Rect cell{glyph.pen.x, glyph.pen.y - below, glyph.advance, glyph.size * lineHeight};
    if (link >= 0 && cell.Contains(point)) return cache.styled.links[link];
  }
  return std::nullopt;
}

// Corrects one axis by the difference between the text and the rect, which sizeDelta passes on
// unchanged while the anchors stay put. Fit::None is treated like Height here. The tolerance keeps
// rounding from being reported as a change.
bool Text::FitRect(RectTransform& transform, Vec2 rectSize) {
  constexpr float kTolerance = 0.01f;
  const int axis = fit == Fit::Width ? 0 : 1;
  const float missing = LayOut(rectSize).layout.Extent()[axis] - rectSize[axis];
  if (std::abs(missing) < kTolerance) return false;
  transform.sizeDelta[axis] += missing;
  return true;
}

}  // namespace kv
