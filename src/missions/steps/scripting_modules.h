#pragma once

#include "engine/scene/action.h"
#include "missions/module.h"

namespace kv {

/// Lets the mission go on at once, and raises its own completion and `onTimer` later.
class TimerModule : public Module {
 public:
  TimerModule() : Module("Timer Module") {}

  float time = 0;  ///< s
  bool autoStart = true;
  Action<> onTimer;

  void Initialize() override;
  void StartTimer();
  void Describe(Fields& fields) override {
    KV_FIELDS(time, autoStart, onTimer);
    KV_OPERATIONS(StartTimer);
  }

 private:
  Routine CountDown();
};

/// A developer's stop: the mission waits here until `Mission::Jump` is called.
class JumpToIndexModule : public Module {
 public:
  JumpToIndexModule() : Module("Jump to Index") {}

  int targetIndex = 0;

  void Initialize() override;
  void Describe(Fields& fields) override { KV_FIELDS(targetIndex); }
};

/// Puts an object, or an aircraft that nobody flies, at the step's pose.
class InstantiateObjectModule : public Module {
 public:
  InstantiateObjectModule() : Module("Instantiate Object Module") {}

  Asset<Template> prefab;
  bool isAiAircraft = false;
  std::string aircraftName = "boeing_747_vc25_AI";
  Ref<Object> instantiated;
  Ref<KVAircraft> aircraft;

  void Initialize() override;
  void InstantiateObject();
  void DestroyObject();
  void Describe(Fields& fields) override {
    KV_FIELDS(prefab, isAiAircraft, aircraftName);
    KV_OPERATIONS(InstantiateObject, DestroyObject);
  }
  void OnLoaded(Loader& loader) override;
  void OnUpdate() override;

 private:
  void StartAircraft();
};

}  // namespace kv
