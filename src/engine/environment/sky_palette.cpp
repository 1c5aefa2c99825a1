/*
 * Turns a palette's clear-sky colours at one height of the sun into the air and ambient light of a
 * `Lighting`, as the weather in `SkyMood` alters them. Colours are picked from the gradients,
 * blended by `veil` towards one grey taken from the horizon, then darkened by the gloom. The
 * colour below the horizon reads the finished horizon, so that one must be set first.
 */
#include "engine/environment/sky_palette.h"

namespace kv {
namespace {

constexpr Vec3 kLuma{0.3f, 0.55f, 0.15f};
constexpr Vec3 kDustTint{1.06f, 1.0f, 0.9f};
constexpr Vec3 kMistTint{0.99f, 1.0f, 1.01f};
constexpr Vec3 kStormTint{0.9f, 1.0f, 1.13f};
constexpr Vec3 kNightTint{0.98f, 1.12f, 1.55f};

/// Per metre: the faint blue that tells far hills from near ones on the clearest day.
constexpr float kClearHaze = 2.6e-5f;
constexpr float kDustHaze = 7e-5f;
constexpr float kCloudHaze = 6e-5f;
constexpr float kMistHaze = 3.5e-4f;

/// The sun's heights between which lamps come on.
constexpr float kDuskStart = 2;
constexpr float kDuskEnd = -6;

// Keeps the brightness of `color` and replaces its hue. The weights of `kLuma` add up to 1, so an
// even grey of 0.5 comes out as half the tint.
Vec3 Tinted(Vec3 color, Vec3 tint) { return tint * Dot(color, kLuma); }

}  // namespace

void PaintAir(const SkyPalette& palette, float sunHeight, const SkyMood& mood, Color cloud, Lighting& lighting) {
  const auto pick = [sunHeight](const Gradient& gradient) { return Vec3(gradient.Evaluate(sunHeight).ToVec4()); };
  // Full mist leaves 12% of the clear colours, while a full overcast hides them and, through
  // `veil`, the dust as well.
  const float veil = std::fmax(mood.overcast, 0.88f * mood.mist);
  const float dust = mood.dust * (1 - veil);
  // A night is dark enough as it is, and stays blue in any weather.
  const float daylight = InverseLerp(kDuskEnd, kDuskStart, sunHeight);
  // With gloom and mist both 1 this is 0.48 by day, but 0.072 once `daylight` is 0.
  const float darkness = mood.gloom * (0.16f + 0.32f * mood.mist) * Lerp(0.15f, 1, daylight);
  const Vec3 tint = Lerp(kNightTint, Lerp(kMistTint, kStormTint, 0.45f * mood.overcast + darkness), daylight);
  const Vec3 grey = Tinted(pick(palette.horizon), tint) * (1 - 0.13f * mood.overcast);
  const auto weathered = [&](Vec3 clear, float greyLevel) {
    return Lerp(clear, grey * greyLevel, veil) * (1 - darkness);
  };
  const auto dusty = [&](Vec3 clear) { return Lerp(clear, Tinted(clear, kDustTint), 0.55f * dust); };

  lighting.zenith = weathered(Lerp(pick(palette.zenith), pick(palette.horizon), 0.16f * dust), 0.86f);
  lighting.horizon = weathered(dusty(pick(palette.horizon)), 1);
  lighting.below = weathered(Lerp(pick(palette.below), lighting.horizon, 0.2f * dust), Lerp(0.72f, 0.94f, mood.mist));
  // Blended in after the weathering, so the sunlit cloud tops are neither greyed nor darkened with
  // the rest.
  lighting.below = Lerp(lighting.below, Lerp(pick(palette.cloudShade), Vec3(cloud.ToVec4()), 0.7f), mood.onTop);
  lighting.sunward = weathered(dusty(pick(palette.sunward)), 1.04f);
  lighting.glow = pick(palette.glow) * (1 - 0.85f * mood.overcast);
  lighting.horizonWidth = 0.2f + 0.14f * dust + 0.4f * veil;
  lighting.belowWidth = 0.17f * lighting.horizonWidth + 0.3f * mood.ruggedness;
  lighting.saturation = 1 - (0.3f * mood.overcast + 0.12f * mood.mist) * daylight;
  // `Sky::Mood` takes the mist away as the camera climbs out of the cloud, so `onTop` has its own
  // share here.
  lighting.haze =
      kClearHaze + kDustHaze * dust + kCloudHaze * mood.overcast + kMistHaze * (mood.mist + 0.8f * mood.onTop);

  // Cloud and fog scatter a part of the sunlight that they hold back.
  const auto light = [&](const Gradient& gradient) { return pick(gradient) * pick(gradient); };
  // The sun adds up to 0.27 of its squared colour, in full from 30 degrees: at 15 degrees it is
  // 0.135, below the horizon nothing.
  const Vec3 scattered =
      Tinted(light(palette.skylight) + light(palette.sunlight) * 0.27f * Clamp01(sunHeight / 30), tint);
  lighting.ambientSky = Lerp(light(palette.skylight), scattered, veil) * (1 - darkness);
  lighting.ambientGround = Lerp(light(palette.groundlight), scattered * 0.42f, veil) * (1 - darkness);
  // Gloom brings the lamps on early: a darkness of 0.48 lowers the sun by 4.8 degrees, so at a
  // height of 2 the blend is already 0.6 of the way, before smoothing.
  lighting.night = SmoothStep(InverseLerp(kDuskStart, kDuskEnd, sunHeight - 10 * darkness));
}

}  // namespace kv
