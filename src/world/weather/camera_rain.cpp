/*
 * Places rain and splashes around the camera and fades screen drops at night. CameraRain and
 * WaterRipple stay idle until Initialize gives them a camera; after that the rain moves on each
 * fixed step, and the splashes move when their interval has run out. The wind comes from the
 * scene's SkyAnimation, and the camera's own motion supplies the airflow past the drops.
 */
#include "world/weather/camera_rain.h"

#include "engine/effects/particle_system.h"
#include "engine/environment/sky.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"

namespace kv {
namespace {

constexpr float kFallSpeed = 14;
/// Drops that rushed by at an aircraft's true speed would be gone before they were seen.
constexpr float kFastestAirflow = 34;
constexpr float kAirflowResponse = 2;

}  // namespace

void CameraRain::Initialize(Object* camera) {
  CamTransform = camera;
  lastCameraPosition_ = camera->Position();
  skyAnimation = Scene::Find<SkyAnimation>(Search::All);
  const auto emitters = Owner()->GetAllInChildren<ParticleSystem>(Search::All);
  emitters_.assign(emitters.begin(), emitters.end());
  Started = true;
}

Vec3 CameraRain::Lean() const {
  if (!skyAnimation || skyAnimation->windSpeed == 0) return kUp;
  // With the default bounds, a windSpeed of 0.5 gives a share of 0.5 and so a lean of 22.5
  // degrees.
  const float share = Lerp(windBounds.x, windBounds.y, 100 * skyAnimation->windSpeed / windBounds.y) / windBounds.y;
  return Euler(-Lerp(rotationBounds.x, rotationBounds.y, share), skyAnimation->windDegrees, 0) * kUp;
}

void CameraRain::OnFixedStep() {
  if (!Started || !CamTransform) return;
  const Vec3 camera = CamTransform->Position();
  // offset.z runs along the camera's view, while x and y follow the world's axes. The object's
  // forward axis points up along the lean, so drops fall along its opposite.
  Owner()->SetPose(camera + CamTransform->Forward() * offset.z + Vec3(offset.x, offset.y, 0),
                   FromToRotation(kForward, Lean()));
  BlowParticles((camera - std::exchange(lastCameraPosition_, camera)) / Time::kFixedStep);
}

/// The drops live in this object's frame, so their drag must carry them along with the air that streams past it.
void CameraRain::BlowParticles(Vec3 cameraVelocity) {
  airflow_ = Lerp(airflow_, ClampLength(-cameraVelocity, kFastestAirflow), kAirflowResponse * Time::kFixedStep);
  const Vec3 velocity = airflow_ - Owner()->Forward() * kFallSpeed;
  for (ParticleSystem* emitter : emitters_) {
    // With drag proportional to speed, a push of velocity times drag balances at just that
    // velocity.
    if (emitter) emitter->acceleration = emitter->Owner()->InverseTransformDirection(velocity) * emitter->drag;
  }
}

void WaterRipple::Initialize(Object* camera) {
  source = camera;
  layerMask = LayerMask::Of({"KV_GROUND"});
  Owner()->SetParent(nullptr);
  Started = true;
}

void WaterRipple::OnUpdate() {
  constexpr float kRayLift = 0.1f;
  constexpr float kDecalLift = 0.2f;
  if (!Started) return;
  elapsedTime += Time::Delta();
  if (elapsedTime <= interval + sleepInterval) return;
  elapsedTime = sleepInterval = 0;

  const auto hit =
      source ? Physics::Raycast(source->Position() + kUp * kRayLift, kDown, VerticalDistance, layerMask) : std::nullopt;
  if (hit) return Owner()->SetPose(hit->point + kUp * kDecalLift, FromToRotation(kForward, hit->normal));
  Owner()->SetPosition(Vec3(0));
  // After a miss the next ray waits a second longer, 1.2 s with the default interval.
  sleepInterval = 1;
}

void DimAtNight::OnStart() { group_ = Get<CanvasGroup>(); }

void DimAtNight::OnUpdate() { group_->alpha = Lerp(1, nightAlpha, Lighting::Current().night); }

}  // namespace kv
