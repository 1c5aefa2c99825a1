/*
 * Draws a pilot by seeding a generator with the hash of the player id, letting it choose colours
 * and markings, and shading each pixel on its own. Shade lays shapes over one another from back to
 * front, each given as a signed distance that also yields its soft edge. The palettes, their
 * lengths and the order of the picks together fix how a player looks, so a change to one of them
 * changes existing portraits.
 */
#include "online/scores/avatar.h"

#include <array>

#include "engine/core/random.h"

namespace kv {
namespace {

constexpr std::array kSkies = {Color::Hex(0x3D8FE0), Color::Hex(0xF08A4B), Color::Hex(0x2FB8A6), Color::Hex(0x8B6FE0),
                               Color::Hex(0xE0608A), Color::Hex(0x5FB85A), Color::Hex(0xE8B33A)};
constexpr std::array kHelmets = {Color::Hex(0xF4F7FA), Color::Hex(0xFFE9A8), Color::Hex(0xC9D6E3),
                                 Color::Hex(0x2C3A52)};
constexpr std::array kStripes = {Color::Hex(0xE5483C), Color::Hex(0x1F6FD6), Color::Hex(0xF5A623),
                                 Color::Hex(0x18A37B)};
constexpr std::array kSkins = {Color::Hex(0xF6D0B1), Color::Hex(0xDDA57A), Color::Hex(0xB07850), Color::Hex(0x7A4E32)};
constexpr std::array kSuits = {Color::Hex(0x1C2B45), Color::Hex(0x46553A), Color::Hex(0x5A3A2A)};
constexpr Color kVisor = Color::Hex(0x101A2B);

/// What tells one pilot from another.
struct Looks {
  Color sky, helmet, stripe, skin, suit;
  float stripeOffset;  ///< 0 gives one stripe down the middle, more gives a pair.
};

template <size_t Count>
Color Pick(const std::array<Color, Count>& colors, Generator& random) {
  return colors[random.Bits() % Count];
}

// The shapes are distances, negative inside, in a square from -1 to 1 with y down.
float Disc(const Vec2& point, const Vec2& center, float radius) { return Distance(point, center) - radius; }

float RoundedBox(const Vec2& point, const Vec2& center, const Vec2& halfSize, float radius) {
  // Shrinking the box by the radius here and subtracting the radius again at the end rounds the
  // corners without changing the outer size.
  const Vec2 beyond = glm::abs(point - center) - halfSize + radius;
  return Length(glm::max(beyond, Vec2(0))) + std::min(std::max(beyond.x, beyond.y), 0.0f) - radius;
}

Color Shade(const Looks& looks, const Vec2& point, float pixel) {
  Color color = Lerp(looks.sky, kWhite, 0.18f + 0.18f * point.y);
  // The edge is blended over one pixel: a distance of 0 covers half, half a pixel inside covers it
  // fully and half a pixel outside not at all.
  const auto coverage = [pixel](float distance) { return Clamp01(0.5f - distance / pixel); };
  const auto paint = [&](float distance, Color paintColor, float opacity = 1) {
    color = Lerp(color, paintColor, coverage(distance) * opacity);
  };
  const Vec2 mirrored{std::abs(point.x), point.y};
  const float shell = Disc(point, {0, -0.12f}, 0.56f);
  const float visor = RoundedBox(point, {0, -0.07f}, {0.43f, 0.17f}, 0.16f);

  paint(RoundedBox(point, {0, 1}, {0.72f, 0.42f}, 0.36f), looks.suit);
  paint(RoundedBox(point, {0, 0.5f}, {0.17f, 0.2f}, 0.15f), Lerp(looks.skin, kBlack, 0.2f));
  paint(RoundedBox(mirrored, {0.53f, 0.04f}, {0.1f, 0.18f}, 0.09f), looks.stripe);
  paint(shell, looks.helmet);
  // The larger of two distances is the part both shapes share, here a band 0.14 wide clipped to
  // the helmet. An offset of 0.1 puts bands from 0.03 to 0.17 on both sides.
  paint(std::max(shell, std::abs(mirrored.x - looks.stripeOffset) - 0.07f), looks.stripe);
  // A negated distance is the outside of a shape, so this darkens a crescent at the lower right.
  paint(std::max(shell, -Disc(point, {-0.1f, -0.17f}, 0.56f)), kBlack, 0.13f);
  paint(RoundedBox(point, {0, 0.16f}, {0.35f, 0.35f}, 0.32f), looks.skin);
  // A thin ring cut off above y = 0.28 leaves a smile.
  paint(std::max(std::abs(Disc(point, {0, 0.14f}, 0.19f)) - 0.018f, 0.28f - point.y), kVisor, 0.7f);
  paint(visor, kVisor);
  paint(std::max(visor + 0.02f, std::abs(point.x + 0.6f * point.y + 0.2f) - 0.07f), looks.sky, 0.55f);
  return color.WithAlpha(coverage(Disc(point, {0, 0}, 1 - pixel)));
}

}  // namespace

ImageData DrawAvatar(std::string_view playerId, int size) {
  Generator random(StableHash(playerId));
  // Braces evaluate from left to right, so the draws from the generator keep this order.
  const Looks looks{Pick(kSkies, random), Pick(kHelmets, random), Pick(kStripes, random),
                    Pick(kSkins, random), Pick(kSuits, random),   0.1f * static_cast<float>(random.Integer(0, 3))};
  const float pixel = 2 / static_cast<float>(size);
  ImageData image(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) image.Set(x, y, Shade(looks, (Vec2(x, y) + 0.5f) * pixel - 1.0f, pixel));
  }
  return image;
}

}  // namespace kv
