/*
 * Paints a sprite's picture or character, a rounded box, or a raw texture into the rect of its
 * object. An Image that is only partly filled is still painted whole, but with clips on the
 * painter that cut away the rest. Those clips are taken off again afterwards, so that they don't
 * cut the graphics that follow.
 */
#include "engine/ui/image.h"

#include "engine/render/texture.h"
#include "engine/ui/draw/painter.h"
#include "engine/ui/typography/text_layout.h"

namespace kv {
namespace {

void PaintCharacter(Painter& painter, const Sprite& sprite, const Rect& rect, Color color) {
  FontLibrary& fonts = FontLibrary::Get();
  const Face face = sprite.IsIcon() ? Face::Icons : Face::SansBold;
  const uint32_t glyph = fonts.GlyphOf(face, sprite.Character());
  const float size = sprite.IsIcon() ? std::min(rect.width, rect.height) : rect.height;
  // The pen sits on the baseline at the left, so half of the advance and of the height is taken
  // off the centre. Text counts only the height of a capital, which centres capitals by eye.
  const Vec2 extent(fonts.Advance(face, glyph), sprite.IsIcon() ? 1 : TextLayout::kCapitalHeight);
  if (size > 0) painter.Glyph(face, glyph, rect.Center() - extent * size / 2.0f, size, 0, color);
}

Rect Fitted(const Rect& rect, Vec2 shape) {
  // The smaller ratio makes both sides fit: a square shape in a rect of 100 by 50 becomes 50 by
  // 50.
  const Vec2 size = shape * std::min(rect.width / shape.x, rect.height / shape.y);
  const Vec2 corner = rect.Center() - size / 2.0f;
  return {corner.x, corner.y, size.x, size.y};
}

}  // namespace

void Image::Describe(Fields& fields) {
  Graphic::Describe(fields);
  KV_FIELDS(sprite, preserveAspect, slice, gradient, horizontalGradient);
  KV_FIELDS(cornerRadius, stroke, borderWidth, borderColor, softness);
  KV_FIELDS(fill, fillAmount, fillOrigin, fillClockwise);
}

void Image::Paint(Painter& painter, const Rect& rect) {
  if (fill == Fill::None || fillAmount >= 1) return PaintWhole(painter, rect);
  if (fillAmount <= 0) return;
  if (fill == Fill::Radial) return PaintRadial(painter, rect);

  const size_t clips = painter.ClipCount();
  const Vec2 along = (fill == Fill::Horizontal ? Vec2(1, 0) : Vec2(0, 1)) * (fillOrigin == 0 ? 1.0f : -1.0f);
  // At 0.25 from origin 0, a rect 200 wide is cut 50 left of its centre, which leaves the left
  // quarter. Another origin turns `along` around and fills from the opposite side.
  painter.Clip(rect.Center() + along * rect.Size() * (fillAmount - 0.5f), -along);
  PaintWhole(painter, rect);
  painter.RestoreClips(clips);
}

void Image::PaintRadial(Painter& painter, const Rect& rect) const {
  const float turning = fillClockwise ? 1 : -1;
  // The direction in which the sweep moves after this share of a turn.
  const auto sweep = [&](float share) {
    // Origins are quarter turns clockwise from the top. A clockwise sweep from origin 0 starts out
    // to the right, and after a quarter turn it moves down.
    const float angle = (static_cast<float>(fillOrigin) / 4 + share * turning) * 2 * kPi;
    return Vec2(std::cos(angle), -std::sin(angle)) * turning;
  };
  // A wedge is convex only up to half a turn, so a larger one is drawn as two.
  for (const float start : {0.0f, 0.5f}) {
    if (fillAmount <= start) break;
    const size_t clips = painter.ClipCount();
    painter.Clip(rect.Center(), sweep(start));
    // The first clip keeps what lies ahead of the start, this one what lies behind the end. At
    // 0.25 clockwise from the top, they leave the upper right quarter. At 0.75, the first pass
    // paints a full half and the second the remaining quarter.
    if (fillAmount < start + 0.5f) painter.Clip(rect.Center(), -sweep(fillAmount));
    PaintWhole(painter, rect);
    painter.RestoreClips(clips);
  }
}

void Image::PaintWhole(Painter& painter, const Rect& rect) const {
  const Shade shade{color * gradient[0], color * gradient[1], horizontalGradient};
  if (const Asset<ImageData>& picture = sprite.Picture()) {
    const Vec2 natural = Vec2(picture->width, picture->height) / Sprite::kArtDensity;
    painter.Picture(preserveAspect ? Fitted(rect, natural) : rect, picture, shade, slice, natural);
  } else if (sprite) {
    PaintCharacter(painter, sprite, rect, color);
  } else {
    painter.Box(rect, {cornerRadius, stroke, softness}, shade);
    // The border has its own colour but fades with the image's alpha.
    const Color border = borderColor.WithAlpha(borderColor.a * color.a);
    if (borderWidth > 0) painter.Box(rect, {cornerRadius, borderWidth, softness}, {border, border});
  }
}

void RawImage::Describe(Fields& fields) {
  Graphic::Describe(fields);
  KV_FIELDS(texture, uvRect);
}

void RawImage::Paint(Painter& painter, const Rect& rect) {
  if (texture) painter.Textured(rect, *texture, uvRect, color);
}

}  // namespace kv
