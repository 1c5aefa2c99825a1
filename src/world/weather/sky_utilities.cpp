/*
 * Holds independent components that adjust lights, the sky camera and a cubemap. The most involved
 * one turns a single slider value into the sun's angle and strength and the sky's exposure, then
 * redraws the cubemap from that state, so the drawing has to come after the other settings.
 */
#include "world/weather/sky_utilities.h"

#include "engine/environment/sky.h"
#include "engine/environment/sprite_lights.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"

namespace kv {
namespace {

constexpr float kSkyCameraAngle = 179;

}  // namespace

void CopyDirectionalLightParameters::OnStart() {
  // OnUpdate uses both lights without a check, so it must not run when either is missing.
  if (!sourceLight || !destLight) return SetEnabled(false);
  destLight->shadows = shadowEnabled ? LightShadows::Soft : LightShadows::None;
}

void CopyDirectionalLightParameters::OnUpdate() {
  const Color color = sourceLight->color;
  // The weights add up to 1: white light keeps its intensity, while pure green of intensity 1
  // counts as 0.587. The colour itself is not copied.
  destLight->intensity = sourceLight->intensity * (0.299f * color.r + 0.587f * color.g + 0.114f * color.b) * mult;
}

void SkyManager::OnStart() {
  myCamera = Camera::Main();
  if (auto* skyCamera = myCamera ? myCamera->Get<SkyCamera>() : nullptr) skyCamera->SetEnabled(true);
}

void SkyFog::OnStart() {
  SetEnabled(false);
  UpdateComponents();
}

void SkyFog::UpdateComponents() {
  if (!skyCamera) skyCamera = Scene::Find<SkyCamera>();
  if (skyCamera) skyCamera->RefreshComponents();
}

void ChangeEnviroment::Describe(Fields& fields) {
  KV_REQUIRED(directionalLight);
  KV_FIELDS(skyMaterial, cubemap);
  KV_OPERATIONS(OnSliderChange);
}

void ChangeEnviroment::OnCreate() {
  skyCamera = Owner()->Add<Camera>();
  skyCamera->SetEnabled(false);
  skyCamera->cullingMask = LayerMask::Of({"KV_SKY"});
  skyCamera->order = -100;
  skyCamera->fieldOfView = kSkyCameraAngle;
  if (!cubemap) cubemap = std::make_shared<Texture>(ImageData(1, 1));
}

void ChangeEnviroment::OnSliderChange(float newValue) {
  constexpr float kFullExposure = 1.3f;
  constexpr float kStrobeTimeStep = 0.15f;
  // A value of 0.5 pitches the sun to 45 degrees, with intensity 0.5 and exposure 0.65.
  directionalLight->Owner()->SetAngles({newValue * 90, -90, 0});
  directionalLight->intensity = newValue;
  if (skyMaterial) skyMaterial->SetFloat("_Exposure", newValue * kFullExposure);
  if (Window::Current() && Window::Current()->HasContext()) RenderCubemap();
  SpriteLights::Initialize(kStrobeTimeStep, 0);
}

void ChangeEnviroment::RenderCubemap() {
  constexpr int kSide = 64;
  // The camera sits on this same object, so aiming it turns the owner, whose rotation is put back
  // at the end.
  const Quat rotation = Owner()->Rotation();
  ImageData faces(6 * kSide, kSide);
  int left = 0;
  skyCamera->fieldOfView = 90;
  // The order here is the order of the faces in the strip, so the third starts at pixel 128. Each
  // view spans 90 degrees, which makes neighbours meet at their edges.
  for (const Vec2& angles : {Vec2(0, 90), Vec2(0, -90), Vec2(-90, 0), Vec2(90, 0), Vec2(0, 0), Vec2(0, 180)}) {
    Owner()->SetAngles({angles, 0});
    faces.Paste(Graphics::RenderToImage(*skyCamera, kSide, kSide), left, 0);
    left += kSide;
  }
  skyCamera->fieldOfView = kSkyCameraAngle;
  Owner()->SetRotation(rotation);
  cubemap->Replace(std::move(faces));
}

void HolofoteRotate::OnUpdate() {
  constexpr float kDegreesPerSecond = 35;
  Owner()->Rotate({0, 0, kDegreesPerSecond * Time::Delta()});
}

}  // namespace kv
