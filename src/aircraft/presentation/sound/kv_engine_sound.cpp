/*
 * Sets an engine sound's volume and pitch from curves over the RPM share, and lowers the volume as
 * the camera moves off the sound's axis. `StartCustom` must run before the other calls, since it
 * notes whether there are curves and what volume the source had.
 */
#include "aircraft/presentation/sound/kv_engine_sound.h"

#include "engine/render/camera.h"

namespace kv {
namespace {

constexpr float kInsideGain = 3;
constexpr float kFullCircle = 360;

}  // namespace

void KVEngineSound::StartCustom() {
  hasCurve = !volumeCurve.IsEmpty();
  // Taken before anything changes the source, so that `PlayAtLevel` doesn't build on its own last
  // result: 0.8 at level 0.5 gives 0.4 each time.
  if (audioSource) ownVolume_ = audioSource->volume;
  cameraTransform = Camera::Main() ? Camera::Main()->Owner() : nullptr;
  if (Approximately(maximumVolume, 0)) maximumVolume = 1;
}

void KVEngineSound::PlaySound(bool turnOn) { turnOn ? PlayRandomClip() : Stop(); }

void KVEngineSound::PlayAtLevel(float level) {
  if (audioSource) audioSource->volume = ownVolume_ * level;
  PlaySound(true);
}

void KVEngineSound::UpdateCustom(float rpmRatio, float volume) {
  if (!MuteUnlessHeard() || !hasCurve) return;
  audioSource->volume =
      volumeCurve.Evaluate(rpmRatio) * FindVolumeByAngle() * volume * (insideCockpitSound ? kInsideGain : 1);
  audioSource->pitch = pitchCurve.Evaluate(rpmRatio);
}

float KVEngineSound::FindVolumeByAngle() const {
  // Other equal angles still make a cone, one with a hard edge.
  const bool noCone = Approximately(insideConeAngle, outsideConeAngle) &&
                      (Approximately(insideConeAngle, kFullCircle) || Approximately(insideConeAngle, 0));
  if (noCone || !myTransform || !cameraTransform) return maximumVolume;

  const Vec3 axis = myTransform->Rotation() * soundDirection * kForward;
  const float angle = Angle(axis, cameraTransform->Position() - myTransform->Position());
  // With angles of 60 and 120 and volumes of 1 and 0.4, a camera 30 degrees off the axis gets 0.7,
  // one at 90 gets 0.2 and one from 120 on gets 0.
  if (angle <= insideConeAngle) return Lerp(maximumVolume, outsideConeVolume, InverseLerp(0, insideConeAngle, angle));
  if (angle >= outsideConeAngle) return 0;
  return Lerp(outsideConeVolume, 0, InverseLerp(insideConeAngle, outsideConeAngle, angle));
}

void KVEngineSound::Describe(Fields& fields) {
  KVSound::Describe(fields);
  KV_FIELDS(insideConeAngle, outsideConeAngle, soundDirection, outsideConeVolume, maximumVolume, myTransform);
}

}  // namespace kv
