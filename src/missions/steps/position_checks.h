#pragma once

// The steps that watch where the aircraft is.

#include "engine/physics/contact.h"
#include "missions/module.h"

namespace kv {

/// Stay within a radius for a time, without staying away for too long.
class CheckArea : public Module {
 public:
  CheckArea() : Module("Check Area") {}

  float radius = 100;     ///< m
  float successTime = 0;  ///< s
  float failTime = 0;     ///< s
  std::string progressText;
  float successCount = 0;  ///< s
  float failCount = 0;     ///< s
  float distance = 0;      ///< m
  bool hasValueDisplay = false;

  void Initialize() override;
  void Describe(Fields& fields) override { KV_FIELDS(radius, successTime, failTime, progressText); }
  void OnUpdate() override;

 private:
  void ShowTimer(std::string_view title, float count, float limit);
};

/// Come within a distance before the time is up.
class CheckDistanceFromWaypoint : public Module {
 public:
  CheckDistanceFromWaypoint() : Module("DistnceFromWaypoint") {}

  float DistanceToCheck = 2000;  ///< m
  float FailTime = 45;           ///< s
  std::string AdditionalMessage = "runway";
  float failcount = 0;  ///< s
  float distance = 0;   ///< m

  void Initialize() override;
  void Stop() override;
  void Describe(Fields& fields) override { KV_FIELDS(DistanceToCheck, FailTime, AdditionalMessage); }
  void OnUpdate() override;

 private:
  std::string text_;
};

/// Keep to one side of a height above the ground: for a time, or with `persist` until it is stopped.
class HeightCheck : public Module {
 public:
  using Module::Module;

  float missionTime = 0;           ///< s
  float maxTimeWrongPosition = 0;  ///< s
  bool persist = false;
  float missionCounter = 0;  ///< s
  float failCounter = 0;     ///< s

  void Initialize() override;
  void Describe(Fields& fields) override { KV_FIELDS(missionTime, maxTimeWrongPosition, persist); }
  void OnUpdate() override;

 private:
  /// What is wrong with this height; empty when nothing is.
  virtual std::string_view Complaint(float feet) const = 0;
};

/// Stay above a height.
class FlyOverModule : public HeightCheck {
 public:
  FlyOverModule() : HeightCheck("Fly Over") {}

  float minAltitude = 0;  ///< ft above the ground

  void Describe(Fields& fields) override {
    HeightCheck::Describe(fields);
    KV_FIELDS(minAltitude);
  }

 private:
  std::string_view Complaint(float feet) const override {
    return feet < minAltitude ? "Your altitude is too low!" : "";
  }
};

/// Stay below a height.
class FlyUnderModule : public HeightCheck {
 public:
  FlyUnderModule() : HeightCheck("Fly Under") {}

  float maxAltitude = 0;  ///< ft above the ground

  void Describe(Fields& fields) override {
    HeightCheck::Describe(fields);
    KV_FIELDS(maxAltitude);
  }

 private:
  std::string_view Complaint(float feet) const override {
    return feet > maxAltitude ? "Your altitude is too high!" : "";
  }
};

/// Wait near the step. Time spent there adds up.
class WaitForPermissionModule : public Module {
 public:
  WaitForPermissionModule() : Module("Wait For Permission") {}

  float waitTime = 0;              ///< s
  float maxDistance = 0;           ///< m
  float maxTimeWrongPosition = 0;  ///< s
  float counter = 0;               ///< s
  float failCounter = 0;           ///< s

  void Describe(Fields& fields) override { KV_FIELDS(waitTime, maxDistance, maxTimeWrongPosition); }
  void OnUpdate() override;
};

/// Reach the step's trigger, on the ground below it, before a countdown ends.
class LostPeopleModule : public Module, public TriggerListener {
 public:
  LostPeopleModule() : Module("LostPeople") {}

  float FailTime = 180;  ///< s left
  bool AlreadyDone = false;

  void ModuleAwake() override { Owner()->SetPosition(DropToGround(Owner()->Position())); }
  void Describe(Fields& fields) override { KV_FIELDS(FailTime); }
  void OnUpdate() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  std::string text_;
};

}  // namespace kv
