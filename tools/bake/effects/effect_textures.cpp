// The pictures of the particle effects. All are white or grey; the effects colour them.

#include <libnoise/noise.h>

#include <algorithm>

#include "bake/plan.h"
#include "engine/assets/image_data.h"
#include "engine/core/random.h"

namespace kv::bake {
namespace {

/// `shade` is asked for the colour at points from (-1, -1), the top left, to (1, 1).
template <class Shade>
ImageData Paint(int width, int height, const Shade& shade) {
  ImageData image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) image.Set(x, y, shade((Vec2(x, y) + 0.5f) / Vec2(width, height) * 2.0f - 1.0f));
  }
  return image;
}

Color Grey(float brightness, float alpha) {
  const float level = Clamp01(brightness);
  return {level, level, level, Clamp01(alpha)};
}

/// 0 at `from`, 1 at `to`, eased.
float Edge(float from, float to, float value) { return SmoothStep(InverseLerp(from, to, value)); }

float Bell(float distance, float width) { return std::exp(-Square(distance / width)); }

float Noise(Vec3 point, int octaves = 4) {
  noise::module::Perlin perlin;
  perlin.SetOctaveCount(octaves);
  return static_cast<float>(perlin.GetValue(point.x, point.y, point.z));
}

/// A cauliflower of overlapping balls: bright on their crowns, dark in the creases, frayed at the rim.
ImageData Puff(int side, int variant) {
  constexpr int kLobes = 26;
  Generator random(variant + 11);
  std::vector<Vec4> lobes{{0, 0, 0, 0.56f}};
  while (lobes.size() < kLobes) {
    const Vec3 way = random.OnUnitSphere();
    lobes.emplace_back(Vec3(way.x, way.y, std::abs(way.z)) * random.Range(0.42f, 0.6f), random.Range(0.2f, 0.36f));
  }
  const float depth = static_cast<float>(variant) * 7.3f + 0.4f;
  return Paint(side, side, [&](Vec2 point) {
    const Vec2 warp{Noise({point * 2.6f, depth}), Noise({point * 2.6f, depth + 3.1f})};
    float thickness = 0;
    float front = -1;
    float crown = 0;
    for (const Vec4& lobe : lobes) {
      const float inside = 1 - LengthSquared(point + warp * 0.07f - Vec2(lobe)) / Square(lobe.w);
      if (inside <= 0) continue;
      thickness += inside * inside * lobe.w;
      const float surface = lobe.z + std::sqrt(inside) * lobe.w;
      crown = Lerp(crown, inside, Edge(-0.09f, 0.09f, surface - front));
      front = std::max(front, surface);
    }
    const float grain = Noise({point * 4.5f, depth + 5});
    const float cover = 1 - std::exp(-thickness * (3.4f + 1.6f * grain));
    return Grey(Lerp(0.8f, 0.64f + 0.34f * crown, cover) + 0.05f * grain, cover * Edge(1, 0.72f, Length(point)));
  });
}

/// Thin, torn vapour without a shape of its own.
ImageData Wisp(int side, int variant) {
  const float depth = static_cast<float>(variant) * 5.7f + 0.3f;
  return Paint(side, side, [&](Vec2 point) {
    const float cloud = Noise({point * 1.25f, depth}, 3);
    const float cover = Edge(1, 0.15f, Length(point)) * (0.78f + 0.4f * cloud);
    return Grey(0.93f + 0.09f * cloud, cover);
  });
}

/// Two by two variants.
ImageData Sheet(ImageData (*tile)(int side, int variant)) {
  constexpr int kSide = 128;
  ImageData sheet(2 * kSide, 2 * kSide);
  for (int variant = 0; variant < 4; ++variant)
    sheet.Paste(tile(kSide, variant), variant % 2 * kSide, variant / 2 * kSide);
  return sheet;
}

Color SoftDot(Vec2 point) {
  return Grey(1, Square(Edge(1.15f, -0.15f, Length(point))) * Edge(1, 0.85f, Length(point)));
}

/// A lamp as an eye sees it: a core, a halo and six faint rays.
Color Flare(Vec2 point) {
  const float radius = Length(point);
  const float rays = std::pow(std::abs(std::cos(3 * std::atan2(point.y, point.x))), 8 + 90 * radius);
  const float light = Bell(radius, 0.13f) + 0.55f / (1 + Square(radius / 0.2f)) + 0.3f * rays * (1 - radius);
  return Grey(1, light * Edge(1, 0.35f, radius));
}

Color Ring(Vec2 point) {
  const float away = Length(point) - 0.76f;
  return Grey(1, (Bell(away, 0.045f) + 0.35f * Bell(away, 0.13f)) * Edge(1, 0.92f, Length(point)));
}

/// Runs along x and repeats there, because the noise is read around a circle.
Color Trail(Vec2 point) {
  const Vec2 around = Vec2(std::cos(point.x * kPi), std::sin(point.x * kPi)) * 1.6f;
  const float billow = Noise({around, point.y * 1.3f + 0.5f});
  const float across = std::abs(point.y + 0.14f * Noise({around * 0.8f, 9.5f}, 2));
  const float cover = Edge(0.8f + 0.25f * billow, 0.05f, across) * (0.85f + 0.25f * billow);
  return Grey(0.93f + 0.09f * billow, cover * Edge(1, 0.8f, std::abs(point.y)));
}

/// The disc of a turning propeller or rotor: three smeared blades, fine rings and a band where the tips are painted.
Color PropellerBlur(Vec2 point) {
  const float radius = Length(point);
  const float smear = std::pow(0.5f + 0.5f * std::cos(3 * std::atan2(point.y, point.x) + radius * 1.2f), 2.0f);
  const float rings = Noise({radius * 22, 0.5f, 0.5f}, 2);
  const float tips = Bell(radius - 0.92f, 0.035f);
  const float cover = Lerp(0.42f, 0.17f, radius) * (0.75f + 0.45f * smear + 0.12f * rings) + 0.12f * tips;
  return Grey(0.16f + 0.05f * rings + 0.7f * tips, cover * Edge(0.995f, 0.96f, radius));
}

void BakeEffectTextures(Output& output) {
  const auto write = [&](const std::string& name, const ImageData& image) {
    output.WriteResource("textures/effects/" + name + ".png", image.Encode());
  };
  write("puffs", Sheet(Puff));
  write("wisps", Sheet(Wisp));
  write("dot", Paint(64, 64, SoftDot));
  write("flare", Paint(128, 128, Flare));
  write("ring", Paint(128, 128, Ring));
  write("trail", Paint(256, 64, Trail));
  write("propeller_blur", Paint(256, 256, PropellerBlur));
}

void PlanEffectTextures(Plan& plan) {
  plan.push_back({"effects/textures", {"tools/bake/effects"}, BakeEffectTextures});
}

KV_BAKE_STEP(PlanEffectTextures);

}  // namespace
}  // namespace kv::bake
