/*
 * Shows a flickering veil in front of the main camera inside an overcast layer, and changes the
 * weather in the layer's upper half. Initialize makes the effect and keeps it in a static
 * reference; OnLateUpdate then tests the camera's altitude and either drives the veil or hides it
 * on leaving. The rain and atmosphere met on entering from below are put aside for a later
 * descent.
 */
#include "world/weather/kv_effect_cloud_on_camera.h"

#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"

namespace kv {
namespace {

constexpr float kDistance = 5;
constexpr float kFlickerPeriod = 0.2f;
constexpr float kFlickerStep = 0.05f;

}  // namespace

void KVEffectCloudOnCamera::Initialize() {
  const Camera* camera = Camera::Main();
  if (initialized || !camera) return;
  Object* effect = Instantiate(resourceName, camera->Owner());
  if (!effect) return LogError("There is no template \"{}\"", resourceName);
  effect->SetLocalPosition({0, 0, kDistance});
  effect->SetLocalAngles(Vec3(0));

  instance = effect->Get<KVEffectCloudOnCamera>();
  instance->target = camera->Owner();
  instance->weatherManager = Scene::Find<WeatherManager>();
  instance->renderer = effect->Get<Renderer>();
  instance->matColor = instance->renderer->OwnMaterial()->GetColor("_Color");
  instance->mat = instance->renderer->material;
  instance->SetOpacity(0);
  // Set last, so a call that found no camera or no template can be repeated.
  initialized = true;
}

void KVEffectCloudOnCamera::SetVisibility(bool visible) {
  if (instance) instance->renderer->SetEnabled(visible);
}

void KVEffectCloudOnCamera::OnDisable() { initialized = false; }

void KVEffectCloudOnCamera::SetOpacity(float opacity) {
  matColor.a = opacity;
  mat->SetColor("_Color", matColor);
}

bool KVEffectCloudOnCamera::IsInsideLayer() const {
  if (!weatherManager || weatherManager->Clouds != WeatherManager::CloudType::Overcast) return false;
  const float altitude = target->Position().y;
  // With the default values the layer runs from 8000 to 10000 m, both ends included.
  return altitude >= height && altitude <= height + size;
}

void KVEffectCloudOnCamera::OnLateUpdate() {
  if (!initialized || instance != this) return;
  if (IsInsideLayer()) {
    SwitchWeather();
    Flicker();
  } else if (std::exchange(active, false)) {
    SetOpacity(0);
  }
}

void KVEffectCloudOnCamera::SwitchWeather() {
  const bool inLowerHalf = target->Position().y < height + size / 2;
  if (!std::exchange(active, true)) {
    // The side of entry is fixed for the whole visit. With the defaults, coming in at 8500 m sets
    // it to true and stores the weather, while coming in at 9500 m leaves the stored values alone.
    below = inLowerHalf;
    if (below) {
      realRainType = weatherManager->Rain;
      realAtmosphereType = weatherManager->Atmosphere;
      hasRealWeather_ = true;
    }
  }

  // A flight that began above the layer has put nothing aside, and keeps the weather that it was given.
  if (inLowerHalf && !below && hasRealWeather_) {
    weatherManager->Rain = realRainType;
    weatherManager->Atmosphere = realAtmosphereType;
  } else if (!inLowerHalf && below) {
    weatherManager->Rain = WeatherManager::RainType::None;
    weatherManager->Atmosphere = WeatherManager::AtmosphereType::Clear;
  }
}

void KVEffectCloudOnCamera::Flicker() {
  time += Time::Delta();
  if (time > kFlickerPeriod) {
    time = 0;
    hasToBe = static_cast<float>(Random::Integer(127, 255)) / 255;
  }
  // The opacity moves by one step on each call, even at its target, so it trembles around that
  // value.
  SetOpacity(matColor.a + (matColor.a < hasToBe ? kFlickerStep : -kFlickerStep));
}

}  // namespace kv
