/*
 * Starts and stops groups of airframe sounds on flight events and, on each update, has the sounds
 * set their volume from the airspeed, scaled by `aircraftSoundVolume`. `StartCustom` has to run
 * before the first update, because the sounds find their aircraft and their curves in it. The
 * stall warning is switched from outside, while the overspeed warning is decided here on every
 * update of the player's aircraft.
 */
#include "aircraft/presentation/sound/kv_aircraft_sound_manager.h"

#include "aircraft/kv_aircraft.h"
#include "aircraft/kv_instruments_manager.h"

namespace kv {
namespace {

using Group = KVAircraftSoundManager::Group;

constexpr float kScrapeStartSeconds = 0.5f;

// A sound that is already playing is left alone, so repeated calls neither restart it nor set its
// volume back to 0.
void StartSilent(Group& group, float time = 0) {
  for (KVGeneralSound& sound : group) sound.PlaySounds(0, time);
}

// The first sound found playing ends the loop, so a repeated event during the first clip starts
// nothing. If only the second of three is playing, the first starts and the third doesn't.
void StartSilentUpToOnePlaying(Group& group) {
  for (KVGeneralSound& sound : group) {
    if (sound.IsPlaying()) return;
    sound.PlaySounds(0, 0);
  }
}

void SoundWarning(Group& group, bool on) {
  if (on) return StartSilent(group);
  for (KVGeneralSound& sound : group) sound.Stop();
}

}  // namespace

void KVAircraftSoundManager::StartCustom() {
  if (!aircraft) aircraft = Owner()->GetInParent<KVAircraft>();
  gearUpWarningSound.clear();
  for (Group* group : {&stallWarning, &overspeedWarningSound, &gearDown, &gearUp, &flaps, &crashSound, &splashSound,
                       &exitOpen, &exitClosed, &fuselageScrapeSound, &leftWingScrapeSound, &windAudios}) {
    for (KVGeneralSound& sound : *group) sound.StartCustom();
  }
  // Wind has no event to start it, so it starts here at volume 0 and the updates raise it with the
  // airspeed.
  StartSilent(windAudios);
}

void KVAircraftSoundManager::UpdateCustom(float /*totalTime*/, float deltaTime) {
  const auto update = [&](std::initializer_list<Group*> groups) {
    for (Group* group : groups) {
      for (KVGeneralSound& sound : *group) sound.UpdateCustom(deltaTime, aircraftSoundVolume);
    }
  };
  // Events can start these sounds on other aircraft too, but without an update they stay at volume
  // 0.
  if (aircraft->isPlayer) {
    // Comes before the update of the groups, so a warning that starts now gets its volume in the
    // same call.
    WarnOfOverspeed();
    update({&stallWarning, &overspeedWarningSound, &gearDown, &gearUp, &flaps, &exitOpen, &exitClosed,
            &fuselageScrapeSound, &leftWingScrapeSound, &windAudios});
  }
  update({&crashSound, &splashSound});
}

void KVAircraftSoundManager::PlayStallWarning(bool play) { SoundWarning(stallWarning, play); }
void KVAircraftSoundManager::PlayGearDownSound(float time) { StartSilent(gearDown, time); }
void KVAircraftSoundManager::PlayGearUpSound(float time) { StartSilent(gearUp, time); }
void KVAircraftSoundManager::PlayDoorOpenSound(float time) { StartSilent(exitOpen, time); }
void KVAircraftSoundManager::PlayDoorCloseSound(float time) { StartSilent(exitClosed, time); }
void KVAircraftSoundManager::PlayFlapsSound() { StartSilentUpToOnePlaying(flaps); }
void KVAircraftSoundManager::PlayCrashSound() { StartSilentUpToOnePlaying(crashSound); }
void KVAircraftSoundManager::PlaySplashSound() { StartSilentUpToOnePlaying(splashSound); }
void KVAircraftSoundManager::PlayFuselageScrapeSound() { StartSilent(fuselageScrapeSound, kScrapeStartSeconds); }

void KVAircraftSoundManager::Describe(Fields& fields) {
  KV_FIELDS(engineSoundVolume, aircraftSoundVolume, aircraft, gearUpWarningSound, stallWarning, overspeedWarningSound,
            gearDown, gearUp, flaps, crashSound, splashSound, exitOpen, exitClosed, fuselageScrapeSound,
            leftWingScrapeSound, windAudios);
}

// Exactly at the limit there is no warning yet. Above it, each update starts any clip that has run
// out again, and the first update back at the limit stops the group.
void KVAircraftSoundManager::WarnOfOverspeed() {
  const bool overspeed = aircraft->instrumentsManager->GetAirspeedKnots() > aircraft->maxIndicatedSpeedKnots;
  aircraft->instrumentsManager->OverspeedWarning(overspeed);
  SoundWarning(overspeedWarningSound, overspeed);
}

}  // namespace kv
