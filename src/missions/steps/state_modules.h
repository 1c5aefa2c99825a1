#pragma once

// The steps that set one thing and are done.

#include "aircraft/engines/kv_engine.h"
#include "aircraft/engines/kv_engine_damage_manager.h"
#include "aircraft/kv_input_manager.h"
#include "engine/scene/action.h"
#include "missions/module.h"
#include "world/weather/weather_preset.h"

namespace kv {

class HUDCamera;

/// A step that completes as soon as it has acted.
class InstantModule : public Module {
 public:
  using Module::Module;

  void Initialize() final;

 private:
  virtual void Act() = 0;
};

/// Snaps engines, flaps and gear into a state.
class SetAirplaneStateModule : public InstantModule {
 public:
  SetAirplaneStateModule() : InstantModule("Set Airplane State") {}

  KVEngine::EngineStateEnum engineState = KVEngine::EngineStateEnum::UNKNOWN;
  float engineRPM = 0;
  bool useRelativeRPM = false;
  float relativeRPM = 0;  ///< 0..1 of each engine's maximum
  int flapPosition = 0;
  bool landingGearDown = false;

  void Describe(Fields& fields) override {
    KV_FIELDS(engineState, engineRPM, useRelativeRPM, relativeRPM, flapPosition, landingGearDown);
  }

 private:
  void Act() override;
};

/// Switches a failure that the player can't take back until the mission ends.
class SetEngineStateModule : public InstantModule {
 public:
  SetEngineStateModule() : InstantModule("Set Engine State") {}

  KVEngineDamageManager::EngineDamageTypes state = KVEngineDamageManager::EngineDamageTypes::None;

  void ModuleAwake() override;
  void Describe(Fields& fields) override { KV_FIELDS(state); }

 private:
  void Act() override;
  void OnMissionEnded();
};

/// Presses the camera button until it shows a view.
class SetGameCameraModule : public InstantModule {
 public:
  SetGameCameraModule() : InstantModule("Set Game Camera") {}

  int cameraIndex = 0;
  Ref<HUDCamera> hudCamera;

  void Describe(Fields& fields) override { KV_FIELDS(cameraIndex); }

 private:
  void Act() override;
};

/// Moves the throttle; no other control can be set.
class SetUserInputModule : public InstantModule {
 public:
  SetUserInputModule() : InstantModule("Set User Input") {}

  KVControllerSurface targetInput = KVControllerSurface::ELEVATOR;
  float value = 0;

  void Describe(Fields& fields) override { KV_FIELDS(targetInput, value); }

 private:
  void Act() override;
};

/// Turns the objective marker to the next target ahead of its step.
class ShowNextWaypointModule : public InstantModule {
 public:
  ShowNextWaypointModule() : InstantModule("Show Next Waypoint") {}

 private:
  void Act() override;
};

/// Lets the scene's first scripted vehicle drive on.
class StartRunningBus : public InstantModule {
 public:
  StartRunningBus() : InstantModule("StartRunningBus") {}

 private:
  void Act() override;
};

/// Ends the cinematic that plays beside the steps.
class StopBackgroundCinematicModule : public InstantModule {
 public:
  StopBackgroundCinematicModule() : InstantModule("Stop Background Cinematic") {}

 private:
  void Act() override;
};

/// Ends every check that runs beside the steps.
class StopPersistentModule : public InstantModule {
 public:
  StopPersistentModule() : InstantModule("Stop Persistent") {}

 private:
  void Act() override;
};

/// Only logs its time.
class TimeModule : public InstantModule {
 public:
  TimeModule() : InstantModule("Time") {}

  float time = 0;

  void Describe(Fields& fields) override { KV_FIELDS(time); }

 private:
  void Act() override { LogInfo("Time: {}", time); }
};

/// Holds the aircraft still, or lets it go.
class ToggleFreezeAircraftModule : public InstantModule {
 public:
  ToggleFreezeAircraftModule() : InstantModule("Toggle Freeze Aircraft") {}

  bool freezeAircraft = false;

  void Describe(Fields& fields) override { KV_FIELDS(freezeAircraft); }

 private:
  void Act() override;
};

/// Takes the controls away, or gives them back.
class ToggleUserInputModule : public InstantModule {
 public:
  enum class UserInputState { Enabled, Disabled };

  ToggleUserInputModule() : InstantModule("Toggle User Input") {}

  UserInputState userInputState = UserInputState::Enabled;

  void Describe(Fields& fields) override { KV_FIELDS(userInputState); }

 private:
  void Act() override;
};

/// Sets the weather and the hour.
class WeatherModule : public InstantModule {
 public:
  WeatherModule() : InstantModule("Weather") {}

  WeatherPreset Weather = WeatherPreset::Clear;
  float DateHour = 12;

  static void Apply(WeatherPreset preset, float hour);
  void Describe(Fields& fields) override { KV_FIELDS(Weather, DateHour); }

 private:
  void Act() override;
};

/// Makes the calls that the mission binds to it.
class InvokeActionModule : public InstantModule {
 public:
  InvokeActionModule() : InstantModule("Invoke Action Module") {}

  Action<> action;

  void Describe(Fields& fields) override { KV_FIELDS(action); }

 private:
  void Act() override { action.Raise(); }
};

/// The same, in the desktop build only.
class PCActionModule : public InstantModule {
 public:
  PCActionModule() : InstantModule("PC Action Module") {}

  Action<> action;

  void Describe(Fields& fields) override { KV_FIELDS(action); }

 private:
  void Act() override;
};

}  // namespace kv
