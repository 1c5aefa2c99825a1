/*
 * Packs the view, the scene's lighting and its lights into the vectors that shaders read, with a
 * spare scalar riding in most fourth components. `Capture` fills all of these but leaves both
 * matrices alone, and it zeroes the shadow texel, so it has to run before `ShadowMap::Update`
 * enters its own values. `LampReaches` answers from the captured lamps and eye, so its result is
 * only as fresh as the last capture.
 */
#include "engine/render/gl/frame_uniforms.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/lighting.h"
#include "engine/render/view.h"

namespace kv {
namespace {

/// Shader time starts again after this many seconds, before a float gets too coarse for animation.
constexpr double kTimePeriod = 10000;

std::array<const Light*, FrameUniforms::kLampCount> NearestLamps(const View& view) {
  std::array<const Light*, FrameUniforms::kLampCount> nearest{};
  const auto distance = [&](const Light* light) {
    return light ? Distance(light->Owner()->Position(), view.position) : kInfinity;
  };
  for (const Light* light : Light::Enabled()) {
    if (light->type == Light::Kind::Directional || light->intensity <= 0 || light->range <= 0) continue;
    const Vec3 position = light->Owner()->Position();
    // The box spans the lamp's whole range, so a lamp outside the picture still counts while its
    // light may fall into it.
    if (!view.Sees({position - light->range, position + light->range})) continue;
    // Keeps the slots sorted by passing the displaced light on to the next slot. With slots at 5 m
    // and 9 m, a lamp at 3 m takes the first, the 5 m one moves to the second and the 9 m one
    // drops out. An empty slot counts as infinitely far, so any lamp fills it.
    for (const Light*& slot : nearest) {
      if (distance(light) < distance(slot)) std::swap(light, slot);
    }
  }
  return nearest;
}

/// Directional lights other than the sun only add to the ambient light, more so on the side that they face.
Vec3 FillLight(const Light* sun, Vec3 normal) {
  Vec3 fill{0};
  for (const Light* light : Light::Enabled()) {
    if (light == sun || light->type != Light::Kind::Directional) continue;
    // The weight is 1 when the light shines straight against the normal, 0.25 when it grazes the
    // surface and 0 from behind.
    fill += light->Radiance() * Square(0.5f - 0.5f * Dot(light->Owner()->Forward(), normal));
  }
  return fill;
}

}  // namespace

void FrameUniforms::Capture(const View& view) {
  const Lighting& lighting = Lighting::Current();
  const Camera& camera = view.camera;
  const Light* sun = Light::Sun();
  const bool foggy = camera.fog && !camera.orthographic;
  // At least 1 m, so that equal or swapped fog distances can't divide by zero or turn the fog's
  // sign.
  const float fogDepth = std::max(lighting.fogEnd - lighting.fogStart, 1.0f);

  eyeAndTime = {view.position, static_cast<float>(std::fmod(Time::Now(), kTimePeriod))};
  rightAndPixelAngle = {view.right, camera.orthographic ? 0 : view.pixelSize};
  upAndNight = {view.up, lighting.night};
  forwardAndShadowTexel = {view.forward, 0};
  sunDirectionAndFogStart = {sun ? -sun->Owner()->Forward() : kUp, lighting.fogStart};
  sunColorAndFogScale = {sun ? sun->Radiance() : Vec3(0), foggy ? 1 / fogDepth : 0};
  ambientSkyAndHaze = {lighting.ambientSky + FillLight(sun, kUp), foggy ? lighting.haze : 0};
  ambientGroundAndHorizonWidth = {lighting.ambientGround + FillLight(sun, kDown), lighting.horizonWidth};
  zenithAndFarPlane = {lighting.zenith, camera.farClipPlane};
  horizonAndSaturation = {lighting.horizon, lighting.saturation};
  belowAndItsWidth = {lighting.below, lighting.belowWidth};
  // The pixel's size goes here for an orthographic camera and into `rightAndPixelAngle` for a
  // perspective one; the other place holds 0.
  sunwardAndPixelSize = {lighting.sunward, camera.orthographic ? view.pixelSize : 0};
  glow = {lighting.glow, 0};
  glowDirection = {lighting.glowDirection, 0};

  const auto lamps = NearestLamps(view);
  for (size_t index = 0; index < kLampCount; ++index) {
    const Light* lamp = lamps[index];
    // A zero in `lampPosition`'s fourth component marks the slot as empty, which `LampReaches`
    // relies on.
    lampPosition[index] = lampDirection[index] = lampColor[index] = Vec4(0);
    if (!lamp) continue;
    // A point light is a cone that is wider than all directions.
    const float edge = lamp->type == Light::Kind::Spot ? std::cos(lamp->spotAngle * kDegreesToRadians / 2) : -9;
    lampPosition[index] = {lamp->Owner()->Position() - view.position, 1 / Square(lamp->range)};
    lampDirection[index] = {lamp->Owner()->Forward(), edge};
    // A 60 degree cone has the edge 0.866 and gets about 9.7, a point light gets 1.3 / 10 = 0.13.
    // The lower limit keeps a cone of zero width from dividing by zero.
    lampColor[index] = {lamp->Radiance(), 1.3f / std::max(1 - edge, 1e-4f)};
  }
}

bool FrameUniforms::LampReaches(const Bounds& bounds) const {
  return std::ranges::any_of(lampPosition, [&](const Vec4& lamp) {
    const Vec3 position = Vec3(lamp) + Vec3(eyeAndTime);
    // Measures from the lamp to the nearest point of the box, in units of the range. At a range of
    // 10 m, a box 6 m away gives 36 * 0.01 = 0.36 and is reached; one 12 m away gives 1.44 and
    // isn't.
    return lamp.w > 0 && LengthSquared(glm::clamp(position, bounds.min, bounds.max) - position) * lamp.w < 1;
  });
}

}  // namespace kv
