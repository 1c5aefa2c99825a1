/*
 * Carries an engine's sounds through start, running and shut-down. Sounds that mark a moment play
 * once at a fixed level, while the running ones are switched on and off and follow the RPM in
 * `UpdateCustom`. `engineAudioOn` ties the calls together: `PlayEngineSounds` sets it and
 * `PlayShutdownSounds` clears it, and by it a start of a running engine or a shut-down of a silent
 * one does nothing and returns 0.
 */
#include "aircraft/presentation/sound/kv_engine_sound_manager.h"

#include "aircraft/engines/kv_engine.h"
#include "aircraft/kv_aircraft.h"
#include "aircraft/presentation/sound/kv_aircraft_sound_manager.h"

namespace kv {
namespace {

void Switch(KVEngineSoundManager::Group& group, bool on) {
  for (KVEngineSound& sound : group) sound.PlaySound(on);
}

/// No update sets these sounds' volume, so they take the player's choice of it as they start.
void PlayOnce(KVEngineSoundManager::Group& group, const KVAircraft& aircraft) {
  // Without a sound manager they play at the volume that content gave their sources.
  const float level = aircraft.soundsManager ? aircraft.soundsManager->aircraftSoundVolume : 1;
  for (KVEngineSound& sound : group) sound.PlayAtLevel(level);
}

}  // namespace

void KVEngineSoundManager::StartCustom() {
  if (!engine) engine = Owner()->GetInParent<KVEngine>();
  for (Group* group : {&combustionSounds, &starterSounds, &combustionStartSounds, &shutDownSounds, &jetWhineSounds,
                       &nonCombustionSounds}) {
    for (KVEngineSound& sound : *group) sound.StartCustom();
  }
}

void KVEngineSoundManager::UpdateCustom(float volume) {
  rpmRatio = InverseLerp(0, engine->MaxRPM, engine->CurrentRPM);
  // The whine is updated in both states, because it already starts with the combustion, before
  // `engineAudioOn` is set.
  for (Group* group : {engineAudioOn ? &combustionSounds : &nonCombustionSounds, &jetWhineSounds}) {
    for (KVEngineSound& sound : *group) sound.UpdateCustom(rpmRatio, volume);
  }
}

void KVEngineSoundManager::PlayEngineSounds() {
  if (engine->aircraft->isPlayer && Fuel() < 0) return;
  engineAudioOn = true;
  Switch(combustionSounds, true);
  Switch(jetWhineSounds, true);
}

// The length returned belongs to the group that was started, so an engine without fuel gets a time
// of its own.
float KVEngineSoundManager::PlayStartSounds() {
  if (engineAudioOn) return 0;
  const bool hasFuel = Fuel() > 0;
  PlayOnce(hasFuel ? starterSounds : nonCombustionSounds, *engine->aircraft);
  return hasFuel ? startupTime : nonCombustionStartupTime;
}

float KVEngineSoundManager::PlayCombustionStartSounds() {
  // Without fuel nothing starts, the whine included, and there is no time to wait.
  if (Fuel() <= 0) return 0;
  PlayOnce(combustionStartSounds, *engine->aircraft);
  // `PlayEngineSounds` switches the whine on again later, which restarts it with a newly drawn
  // clip.
  Switch(jetWhineSounds, true);
  return combustionStartTime;
}

float KVEngineSoundManager::PlayShutdownSounds() {
  if (!engineAudioOn) return 0;
  engineAudioOn = false;
  PlayOnce(shutDownSounds, *engine->aircraft);
  StopEngineSounds();
  return stopTime;
}

// Leaves `engineAudioOn` as it is, so a `PlayShutdownSounds` that follows still plays its sounds
// and returns `stopTime`.
void KVEngineSoundManager::StopEngineSounds() {
  Switch(combustionSounds, false);
  Switch(jetWhineSounds, false);
}

void KVEngineSoundManager::Describe(Fields& fields) {
  KV_FIELDS(combustionSounds, starterSounds, combustionStartSounds, shutDownSounds, jetWhineSounds, nonCombustionSounds,
            engine, startupTime, nonCombustionStartupTime, combustionStartTime, stopTime);
}

float KVEngineSoundManager::Fuel() const { return engine->aircraft->Fuel(); }

}  // namespace kv
