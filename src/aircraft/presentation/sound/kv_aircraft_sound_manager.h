#pragma once

#include <vector>

#include "aircraft/presentation/sound/kv_general_sound.h"

namespace kv {

/// An aircraft's warnings, system noises, accidents and wind. Events start their sounds silent; the next update gives
/// them their volume. Of an aircraft that isn't the player's only the crash and the splash are heard.
class KVAircraftSoundManager : public Component {
 public:
  using Group = std::vector<KVGeneralSound>;

  /// Whether the camera shows a cockpit; one value for all aircraft.
  static inline bool isInsideCockpit = false;

  float engineSoundVolume = 1;
  float aircraftSoundVolume = 1;
  /// When content leaves it out, the aircraft that this is part of.
  Ref<KVAircraft> aircraft;
  Group gearUpWarningSound;
  Group stallWarning;
  Group overspeedWarningSound;
  Group gearDown;
  Group gearUp;
  Group flaps;
  Group crashSound;
  Group splashSound;
  Group exitOpen;
  Group exitClosed;
  Group fuselageScrapeSound;
  Group leftWingScrapeSound;
  Group windAudios;

  void StartCustom();
  void UpdateCustom(float totalTime, float deltaTime);

  void PlayStallWarning(bool play);
  void PlayGearDownSound(float time);
  void PlayGearUpSound(float time);
  void PlayDoorOpenSound(float time);
  void PlayDoorCloseSound(float time);
  void PlayFlapsSound();
  void PlayCrashSound();
  void PlaySplashSound();
  void PlayFuselageScrapeSound();

  void Describe(Fields& fields) override;

 private:
  void WarnOfOverspeed();
};

}  // namespace kv
