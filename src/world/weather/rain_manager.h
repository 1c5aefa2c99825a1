#pragma once

#include "world/weather/raindrop_management.h"
#include "world/weather/weather_manager.h"

namespace kv {

struct AudioClip;
class AudioSource;
class CameraRain;
class RawImage;
class SkyAnimation;
class WaterRipple;

/// Everything that rain brings besides its particles: its sound, drops on the screen, splashes, lightning and thunder.
class RainManager : public Component {
 public:
  using RaindropManagement = kv::RaindropManagement;
  using RaindropImage = kv::RaindropImage;

  Asset<Template> ThunderTemplate;
  Ref<RawImage> ThunderWhiteOBJ;
  std::vector<Asset<AudioClip>> ThunderSounds;
  Asset<AudioClip> RainAudio;
  /// Made at the flight's start when they are missing.
  Ref<AudioSource> RainAudioSource;
  Ref<AudioSource> ThunderAudioSource;
  float RainAudioVolume = 0;
  float RainMaxAudioVolume = 1;
  float MediumRainThunderMultiplier = 3;
  float TimeBetweenThunders = 10;        ///< s
  Vec2 ThunderMinAndMaxDistance{1, 20};  ///< m
  std::vector<Ref<Object>> ThunderPool;
  /// Content gives how long a lightning lasts; the flight's start adds `TimeBetweenThunders`. s
  float DisableThunder = 0;
  /// Ranges for each blink: its flashes, the seconds between them, and their alpha.
  Vec2 TimesToBlinkBtweenValues{0};
  Vec2 RandomDelayTimers{0};
  Vec2 MinMaxAlphaOfWhite{0};
  Vec2 ThunderVolumes{0};
  Ref<WeatherManager> weatherManager;
  bool RainEnabled = true;
  Ref<CameraRain> cameraRain;
  Ref<RawImage> raindropScreenEffect;
  RaindropManagement screenRaindrops;
  Ref<ParticleSystem> groundRaindrops;
  Ref<WaterRipple> waterRipple;
  Ref<SkyAnimation> skyAnimation;

  /// Starts it, once, when the flight starts.
  void UpdateComponents();
  /// Scales the rain's and the thunder's sound.
  void UpdateRainVolume(float volume);
  void StopScreenDrops() { runScreenDrops = false; }

  void Describe(Fields& fields) override;
  void OnCreate() override;
  void OnUpdate() override;

 private:
  AudioSource* AddAudioSource(std::string name) const;
  void ConfigureForRain();
  void FadeSoundIn();
  void FadeSoundOut();

  void UpdateThunder();
  void StartThunder();
  Routine Blink();

  void UpdateScreenDrops();
  Vec3 WindDirection() const;
  Routine SpawnDrops();
  Routine MoveDrops();

  float ThunderTimer = 0;      ///< s
  float AuxThunderTimer = 10;  ///< s
  bool ThunderInAction = false;
  float TimeSaved = 0;  ///< s, this frame's
  size_t currentThunder = 0;
  bool blinking = false;
  /// The rain's sound is fading in, or out.
  bool RainOn = false;
  bool RainOff = false;
  Ref<Object> CameraTransform;
  bool runScreenDrops = false;
  bool dropUpdating = false;
  TaskId spawner_{};
  /// What the sound was configured for.
  WeatherManager::RainType previousRain = WeatherManager::RainType::None;
};

}  // namespace kv
