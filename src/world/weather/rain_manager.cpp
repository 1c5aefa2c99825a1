/*
 * Runs the rain around the main camera: its sound, the thunder, the drops on the screen and the
 * splashes on the ground. UpdateComponents must find a camera before OnUpdate does anything. From
 * then on OnUpdate compares the weather's rain with previousRain, and a change resets the drops
 * and starts a fade of the sound towards the new volume. Thunder runs on its own timer and a small
 * pool of lightning objects, while routines spawn and move the screen drops and flash the white
 * image across frames.
 */
#include "world/weather/rain_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/environment/sky.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "engine/ui/image.h"
#include "framework/kv_particle_system_extension.h"
#include "world/weather/camera_rain.h"

namespace kv {
namespace {

using RainType = WeatherManager::RainType;

struct RainRow {
  float volume;
  /// Screen drops a second: as the rain changes, and from the sound's fading in on.
  float dropsAtChange, dropsAfterwards;
  float dropGravity;
  float splashesPerSecond;
  float overlayAlpha;
};

// Rows are picked by the numeric value of RainType, so they must keep the order of that enum.
constexpr std::array<RainRow, 4> kRowByRain{
    {{0, 0, 0, 0, 0, 0}, {0.25f, 6, 3, -10, 15, 0.3f}, {0.45f, 18, 9, -25, 45, 0.6f}, {0.75f, 54, 27, -50, 120, 1}}};

constexpr float kFadeInTime = 10;
constexpr size_t kThunderPoolSize = 3;
constexpr float kFlashTime = 0.15f;
constexpr float kHighestLightning = 15;
constexpr float kWindCheckPeriod = 0.4f;

const RainRow& RowOf(RainType rain) { return kRowByRain[static_cast<size_t>(rain)]; }
float Draw(Vec2 range) { return Random::Range(range.x, range.y); }

}  // namespace

void RainManager::Describe(Fields& fields) {
  KV_REQUIRED(ThunderTemplate, ThunderWhiteOBJ, weatherManager, cameraRain, groundRaindrops, waterRipple);
  KV_FIELDS(ThunderSounds, RainAudio, RainAudioSource, ThunderAudioSource, MediumRainThunderMultiplier,
            TimeBetweenThunders, ThunderMinAndMaxDistance, DisableThunder, TimesToBlinkBtweenValues, RandomDelayTimers,
            MinMaxAlphaOfWhite, ThunderVolumes, RainEnabled, raindropScreenEffect, screenRaindrops, skyAnimation);
}

void RainManager::OnCreate() {
  if (const Object* panel = Owner()->Find("RaindropCanvas/RainEffectPanel"); panel && !raindropScreenEffect) {
    raindropScreenEffect = panel->Get<RawImage>();
  }
  if (!skyAnimation) skyAnimation = Scene::Find<SkyAnimation>(Search::All);
  raindropScreenEffect->color = kTransparent;
  ThunderWhiteOBJ->SetEnabled(false);
  screenRaindrops.InitializePool();
  groundRaindrops->Owner()->SetActive(false);
}

AudioSource* RainManager::AddAudioSource(std::string name) const {
  return Object::Create(std::move(name), Owner())->Add<AudioSource>();
}

void RainManager::UpdateComponents() {
  const Camera* camera = Camera::Main();
  if (!camera) return;
  CameraTransform = camera->Owner();
  ThunderWhiteOBJ->SetEnabled(false);
  if (!RainAudioSource) {
    RainAudioSource = AddAudioSource("RainAudioSource");
    RainAudioSource->volume = RainAudioVolume = 0;
    RainAudioSource->loop = true;
  }
  if (!ThunderAudioSource) ThunderAudioSource = AddAudioSource("ThunderAudioSource");
  DisableThunder += TimeBetweenThunders;
  AuxThunderTimer = TimeBetweenThunders;
  // Needs the steps above: it plays through RainAudioSource and works out the time between
  // thunders from AuxThunderTimer.
  ConfigureForRain();
  waterRipple->Initialize(CameraTransform);
  cameraRain->Initialize(CameraTransform);
  RainEnabled = true;
}

void RainManager::UpdateRainVolume(float volume) {
  // RainAudioVolume stays the fade's own level and only the sources are scaled: a level of 0.4 and
  // a volume of 0.5 play at 0.2.
  if (RainAudioSource) RainAudioSource->volume = RainAudioVolume * volume;
  if (ThunderAudioSource) ThunderAudioSource->volume = RainAudioVolume * volume;
}

void RainManager::ConfigureForRain() {
  previousRain = weatherManager->Rain;
  RainMaxAudioVolume = RowOf(previousRain).volume;
  if (previousRain == RainType::None) return;
  // Worked out from the stored original time, so that repeated changes of rain do not multiply it
  // again and again.
  if (previousRain == RainType::Medium) TimeBetweenThunders = AuxThunderTimer * MediumRainThunderMultiplier;
  if (previousRain == RainType::Heavy) TimeBetweenThunders = AuxThunderTimer;
  RainAudioSource->clip = RainAudio;
  RainAudioSource->Play();
  (RainAudioVolume > RainMaxAudioVolume ? RainOff : RainOn) = true;
}

void RainManager::OnUpdate() {
  if (!RainEnabled || !CameraTransform) return;
  Owner()->SetPose(CameraTransform->Position(), CameraTransform->Rotation());
  TimeSaved = Time::Delta();
  const RainType rain = weatherManager->Rain;
  if (rain != previousRain) {
    UpdateScreenDrops();
    RainOff = true;
    // A change during a fade has to wait. previousRain stays behind, so this block runs on each
    // frame until the sound has reached its old target, and then the new one is set. The exact
    // comparison works because both fades clamp to that target.
    if (RainAudioVolume == RainMaxAudioVolume) ConfigureForRain();
  }
  // Must come before the fade out: a change sets RainOff in any case, and FadeSoundIn clears it
  // when the new rain is louder.
  if (RainOn) FadeSoundIn();
  if (RainOff) FadeSoundOut();
  // A lightning that is showing when the rain eases must still come to its end.
  if (rain == RainType::Medium || rain == RainType::Heavy || ThunderInAction) UpdateThunder();
}

void RainManager::FadeSoundIn() {
  RainOff = false;
  // Volume grows by 0.1 a second, so silence to 0.75 takes 7.5 s.
  RainAudioVolume = std::fmin(RainAudioVolume + TimeSaved / kFadeInTime, RainMaxAudioVolume);
  RainOn = RainAudioVolume < RainMaxAudioVolume;
  screenRaindrops.SetRate(RowOf(weatherManager->Rain).dropsAfterwards);
  RainAudioSource->volume = RainAudioVolume;
}

void RainManager::FadeSoundOut() {
  RainOn = false;
  // FadeTime is the time for a whole unit of volume: at 4 s, falling from 0.75 to 0.25 takes 2 s.
  RainAudioVolume = std::fmax(RainAudioVolume - TimeSaved / weatherManager->FadeTime, RainMaxAudioVolume);
  RainOff = RainAudioVolume > RainMaxAudioVolume;
  // Rain that eases to a lighter kind ends above zero and keeps its sound playing.
  if (RainAudioVolume == 0) RainAudioSource->Stop();
  RainAudioSource->volume = RainAudioVolume;
}

void RainManager::UpdateThunder() {
  ThunderTimer += TimeSaved;
  if (!ThunderInAction) {
    if (ThunderTimer >= TimeBetweenThunders) StartThunder();
    return;
  }
  // The flash starts 0.15 s before the lightning goes. `blinking` holds back a second routine
  // while one is still under way.
  if (ThunderTimer >= DisableThunder - kFlashTime && !blinking) StartRoutine(Blink());
  if (ThunderTimer < DisableThunder) return;
  ThunderPool[currentThunder]->SetActive(false);
  // Takes the pool's objects in turn: 0, 1, 2, then 0 again. StartThunder has filled the pool by
  // the time a lightning can end.
  currentThunder = (currentThunder + 1) % ThunderPool.size();
  ThunderTimer = 0;
  ThunderInAction = false;
}

void RainManager::StartThunder() {
  if (!ThunderSounds.empty()) {
    ThunderAudioSource->clip = ThunderSounds[Random::Integer(0, static_cast<int>(ThunderSounds.size()))];
    ThunderAudioSource->volume = Draw(ThunderVolumes);
    ThunderAudioSource->Play();
  }
  while (ThunderPool.size() < kThunderPoolSize) ThunderPool.emplace_back(InstantiateInactive(*ThunderTemplate));

  const float furthest = ThunderMinAndMaxDistance.y;
  // Pushes near draws outwards but not past `furthest`. With 800 as the furthest, a draw of 100
  // gives atan2(100, 100), which is 45 degrees, and so a distance of about 566.
  const float distance = furthest * std::cos(std::atan2(0.125f * furthest, Draw(ThunderMinAndMaxDistance)));
  const float pitch = Random::Range(-kHighestLightning, 0);
  const float fieldOfView = CameraTransform->Get<Camera>()->fieldOfView;
  // Spreads over a whole field of view to each side of the camera's heading: 60 degrees at a
  // heading of 90 give a yaw from 30 to 150.
  const float yaw = CameraTransform->Angles().y + Random::Range(-fieldOfView, fieldOfView);
  const Vec3 direction = AngleAxis(pitch, kRight) * AngleAxis(yaw, kUp) * kForward;
  Object& lightning = *ThunderPool[currentThunder];
  // Facing back along the horizontal keeps the lightning upright while it is turned to the camera.
  lightning.SetPose(Owner()->Position() + direction * distance, LookRotation(Horizontal(-direction)));
  lightning.SetActive(true);
  ThunderInAction = true;
}

Routine RainManager::Blink() {
  blinking = true;
  ThunderWhiteOBJ->SetEnabled(false);
  const float timesToBlink = Draw(TimesToBlinkBtweenValues);
  const float DelayBtweenTimers = Draw(RandomDelayTimers);
  const float AlphaValue = Draw(MinMaxAlphaOfWhite);
  // The limit is a fraction, so a draw of 2.5 gives three flashes, numbered 0, 1 and 2.
  for (int flash = 0; static_cast<float>(flash) < timesToBlink; ++flash) {
    ThunderWhiteOBJ->color = kWhite.WithAlpha(AlphaValue);
    ThunderWhiteOBJ->Owner()->Rotate({0, 0, 180});
    ThunderWhiteOBJ->SetEnabled(true);
    co_await Seconds(kFlashTime);
    ThunderWhiteOBJ->SetEnabled(false);
    co_await Seconds(DelayBtweenTimers);
  }
  blinking = false;
}

void RainManager::UpdateScreenDrops() {
  const RainRow& row = RowOf(weatherManager->Rain);
  const bool raining = weatherManager->Rain != RainType::None;
  screenRaindrops.SetRate(row.dropsAtChange);
  raindropScreenEffect->color = raining ? kWhite.WithAlpha(row.overlayAlpha) : kTransparent;
  groundRaindrops->Owner()->SetActive(raining);
  // Set before the routines start, because both of them test it. The old value tells a mere change
  // of strength, which needs new rates alone, from rain that begins.
  const bool wasRunning = std::exchange(runScreenDrops, raining);
  if (!raining) return;

  KVParticleSystemExtension::SetEmissionRateOverTime(groundRaindrops, row.splashesPerSecond);
  screenRaindrops.gravityPower = {0, row.dropGravity};
  if (wasRunning) return;
  // An earlier spawner may still be waiting for its next frame and would carry on beside the new
  // one, now that runScreenDrops is true again.
  StopRoutine(spawner_);
  spawner_ = StartRoutine(SpawnDrops());
  // The mover outlives the rain until its last drops are gone, so one from an earlier shower may
  // still be at work.
  if (!dropUpdating) StartRoutine(MoveDrops());
}

Vec3 RainManager::WindDirection() const { return AngleAxis(skyAnimation->windDegrees, kUp) * kForward; }

Routine RainManager::SpawnDrops() {
  const Vec3 wind = WindDirection();
  while (runScreenDrops) {
    screenRaindrops.Spawn();
    float downwind = Dot(CameraTransform->Forward(), wind);
    float sinceCheck = 0;
    // The clock runs at a rate set by view and wind. At a windSpeed of 1, looking straight into
    // the wind gives a rate of 1, and looking straight along with it gives 0.1, so the next drop
    // takes ten times as long.
    for (float clock = 0; runScreenDrops && clock < screenRaindrops.dropsDelay;) {
      co_await NextFrame();
      // Most drops land on one who looks into a strong wind.
      clock += Time::Delta() * ((1 - downwind) * 0.5f * (0.5f * skyAnimation->windSpeed + 0.5f) * 0.9f + 0.1f);
      sinceCheck += Time::Delta();
      if (sinceCheck < kWindCheckPeriod) continue;
      sinceCheck = 0;
      downwind = Dot(CameraTransform->Forward(), wind);
    }
  }
}

Routine RainManager::MoveDrops() {
  dropUpdating = true;
  // Update must stand first: with the operands swapped, a true runScreenDrops would skip the call
  // and the drops would hang still while it rains.
  while (screenRaindrops.Update(Time::Delta(), CameraTransform->Forward(),
                                WindDirection() * (100 * skyAnimation->windSpeed)) ||
         runScreenDrops) {
    co_await NextFrame();
  }
  dropUpdating = false;
}

}  // namespace kv
