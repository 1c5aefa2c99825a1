#include "engine/environment/sky.h"

#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/scene/scene.h"

namespace kv {
namespace {

constexpr float kSecondsPerHour = 3600;
constexpr float kSunIntensity = 1.12f;
constexpr float kOvercastLight = 0.24f;
/// The sun's heights, in degrees, between which the moon takes the light over; the sun's own is gone by then.
constexpr float kMoonlightStart = -3;
constexpr float kMoonlightFull = -9;
/// A low sun's light is tilted up to this height, or level ground would lose it long before sunset.
constexpr float kLowestLight = 0.13f;
/// The zenith angle at which clouds have lost the last of the day's colour.
constexpr float kTwilightEnd = 105;

Sky* currentSky = nullptr;

Color ToColor(Vec3 color) { return {color.r, color.g, color.b, 1}; }

}  // namespace

Sky* Sky::Current() { return currentSky; }

void Sky::Describe(Fields& fields) {
  Renderer::Describe(fields);
  KV_FIELDS(cycle, progressRate, latitude, longitude, clouds, atmosphere, dayCloudColor, nightCloudColor, palette,
            sunLight, domeMesh, starMesh, moonMesh, starMaterial, moonMaterial);
}

void Sky::OnEnable() {
  Renderer::OnEnable();
  currentSky = this;
  Refresh();
}

void Sky::OnDisable() {
  Renderer::OnDisable();
  if (currentSky != this) return;
  currentSky = nullptr;
  Lighting::Current() = {};
}

void Sky::OnLateUpdate() {
  uncountedSeconds_ += Time::Delta() * progressRate;
  if (std::abs(uncountedSeconds_) >= 1) cycle.Advance(std::exchange(uncountedSeconds_, 0) / kSecondsPerHour);
  Refresh();
}

float Sky::SunZenith() const { return std::acos(Clamp(heavens_.sun.y, -1, 1)) * kRadiansToDegrees; }

Color Sky::CloudColor() const {
  const float zenith = SunZenith();
  return Lerp(nightCloudColor.Evaluate(Clamp01((zenith - 90) / 90)), dayCloudColor.Evaluate(Clamp01(zenith / 90)),
              InverseLerp(kTwilightEnd, 90, zenith));
}

SkyMood Sky::Mood() const {
  constexpr float kFarFog = 5500;
  constexpr float kNearFog = 1800;
  constexpr float kFullDust = 0.2f;
  constexpr float kDimmestAir = 0.5f;
  const float closed = SmoothStep(InverseLerp(0.4f, 0.95f, clouds.coverage)) * Clamp01(clouds.opacity);
  const float dust = Clamp01(atmosphere.fogginess / kFullDust);
  // The air is never clear beneath a closed layer, so clear air means that the camera has climbed out of it.
  const float onTop = closed * SmoothStep(1 - dust * 1.4f);
  return {.overcast = closed - onTop,
          .mist = SmoothStep(InverseLerp(kFarFog, kNearFog, Lighting::Current().fogStart)) * (1 - onTop),
          .dust = dust,
          .gloom = InverseLerp(1, kDimmestAir, atmosphere.brightness),
          .onTop = onTop,
          .ruggedness = ruggedness};
}

void Sky::Refresh() {
  heavens_ = almanac_.Observe(cycle, latitude, longitude);
  const float sunHeight = 90 - SunZenith();
  const SkyMood mood = Mood();
  Lighting::Current().glowDirection = heavens_.sun;
  PaintAir(palette, sunHeight, mood, CloudColor(), Lighting::Current());
  if (sunLight) AimLight(sunHeight, mood);
}

void Sky::AimLight(float sunHeight, const SkyMood& mood) const {
  Vec3 towards = heavens_.sun;
  sunLight->color = palette.sunlight.Evaluate(sunHeight);
  // The eye adapts to the evening, so a low sun seems no weaker than a high one.
  sunLight->intensity = kSunIntensity * Lerp(1.45f, 1, sunHeight / 25);
  if (sunHeight < kMoonlightStart) {
    // Without a moon a little light still comes from overhead, so that the land keeps its shapes.
    const float risen = SmoothStep(heavens_.moon.y / kLowestLight);
    const float fullness = 0.5f - 0.5f * Dot(heavens_.sun, heavens_.moon);
    towards = Lerp(Normalized(Vec3(0.4f, 0.8f, -0.45f)), heavens_.moon, risen);
    sunLight->color = palette.moonlight;
    sunLight->intensity = InverseLerp(kMoonlightStart, kMoonlightFull, sunHeight) * Lerp(0.3f, 1, risen * fullness);
  }
  // Under a closed layer a weak light from overhead is left, whose shadows keep things standing on the ground.
  const float diffuse = kOvercastLight * (1 - 0.55f * mood.gloom * mood.mist) * Clamp01(std::abs(sunHeight) / 30);
  sunLight->intensity *= Lerp(diffuse, 1, mood.Clearness());
  towards = Lerp(towards, Vec3(0.1f, 1, 0), mood.overcast);
  towards.y = std::fmax(towards.y, kLowestLight);
  sunLight->Owner()->SetRotation(LookRotation(-towards));
}

void Sky::DressDome(Material& dome, float sunHeight, const SkyMood& mood) const {
  const Lighting& air = Lighting::Current();
  const Color sun = palette.sunlight.Evaluate(std::fmax(sunHeight, 1.5f));
  dome.SetColor("_SunDisc", sun.WithAlpha(mood.Clearness() * InverseLerp(-4, 0, sunHeight)));

  // A closed layer is seen from below, in the grey of the air beneath it.
  const float depth = Lerp(0.42f, 0.17f, clouds.brightness);
  const Color lit = Lerp(CloudColor(), ToColor(air.horizon * (1 + 0.45f * depth)), mood.overcast);
  const Color shade =
      Lerp(palette.cloudShade.Evaluate(sunHeight), ToColor(air.horizon * (1 - 1.2f * depth)), mood.overcast);
  const float shown = clouds.opacity * (1 - 0.55f * mood.mist * (1 - mood.gloom)) * (1 - mood.onTop);
  const float cirrus =
      InverseLerp(0, 0.1f, clouds.coverage) * Lerp(0.8f, 0.1f, InverseLerp(0.1f, 0.3f, clouds.coverage));
  const float heaps = Clamp01(clouds.coverage * Lerp(1.3f + 0.4f * mood.ruggedness, 2.3f, mood.dust));
  dome.SetColor("_CloudLit", lit.WithAlpha(shown * InverseLerp(0.1f, 0.25f, clouds.coverage)));
  // The cloud field's shader takes this one too.
  Shader::SetGlobalVector("_CloudShade", shade.WithAlpha(shown * cirrus).ToVec4());

  const auto* animation = Get<SkyAnimation>();
  const float threshold = 1 - heaps * 0.85f - 0.4f * mood.overcast;
  dome.SetVector("_CloudLayer", {animation ? animation->CloudDrift() : Vec2(0), threshold, 0.085f + 0.15f * mood.mist});
}

void Sky::Submit(DrawList& list) {
  const float sunHeight = 90 - SunZenith();
  const SkyMood mood = Mood();
  if (domeMesh && material) {
    DressDome(*material, sunHeight, mood);
    list.AddBackdrop(*domeMesh, *material);
  }

  const float starlight = InverseLerp(-4, -13, sunHeight) * Square(mood.Clearness());
  if (starMesh && starMaterial && starlight > 0.01f) {
    starMaterial->SetFloat("_Visibility", starlight);
    list.AddBackdrop(*starMesh, *starMaterial, Compose(Vec3(0), heavens_.stars));
  }

  const float moonlight = Lerp(0.22f, 1, InverseLerp(6, -5, sunHeight)) * mood.Clearness();
  if (moonMesh && moonMaterial && moonlight > 0.01f && heavens_.moon.y > -0.1f) {
    moonMaterial->SetVector("_Direction", {heavens_.moon, moonlight});
    list.AddBackdrop(*moonMesh, *moonMaterial);
  }
}

void SkyAnimation::OnUpdate() {
  constexpr float kCalmDrift = 0.0006f;
  constexpr float kGaleDrift = 0.006f;
  const float angle = windDegrees * kDegreesToRadians;
  const float step = Lerp(kCalmDrift, kGaleDrift, WindShare()) * Time::Delta();
  drift_ = glm::fract(drift_ - Vec2(std::sin(angle), std::cos(angle)) * step);
}

void SkyCamera::RefreshComponents() {
  sky_ = Scene::Find<Sky>(Search::All);
  camera_ = Get<Camera>();
}

void SkyCamera::OnLateUpdate() {
  if (!sky_ || !camera_) return;
  sky_->Owner()->SetPosition(Owner()->Position());
  sky_->Owner()->SetLocalScale(Vec3(2 * camera_->farClipPlane));
  camera_->backgroundColor = ToColor(Lighting::Current().horizon);
}

void SkyLocation::OnStart() {
  if (!Sky::Current()) return;
  Sky::Current()->latitude = latitude;
  Sky::Current()->longitude = longitude;
  Sky::Current()->ruggedness = ruggedness;
}

void RegisterEnvironmentComponents() { RegisterComponents<Sky, SkyAnimation, SkyCamera, SkyLocation>(); }

}  // namespace kv
