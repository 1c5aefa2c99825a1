#pragma once

#include "missions/steps/waypoint_module.h"

namespace kv {

/// Watches the corridor from the step to a waypoint, and has the instructor correct a pilot who leaves it.
class WaypointValidatorModule : public Module {
 public:
  enum class ErrorType { None, TooHigh, TooLow, TooRight, TooLeft };
  /// "%v" stands for the spoken phrase.
  struct CorrectionTexts {
    std::string goToRight = "You're going too much to the left, %v";
    std::string goToLeft = "You're going too much to the right, %v";
    std::string goHigher = "You're a little too low, %v";
    std::string goLower = "You're a little too high, %v";

    void Describe(Fields& fields) { KV_FIELDS(goToRight, goToLeft, goHigher, goLower); }
  };

  WaypointValidatorModule() : Module("Waypoint Corrector Module") {}

  Ref<WaypointModule> targetWaypoint;
  float innerRadius = 50;   ///< m
  float outerRadius = 100;  ///< m
  float interval = 3;       ///< s between checks
  /// 0 never fails. Each check beyond the outer radius counts one frame's time towards it.
  float failTime = 0;
  CorrectionTexts correctionTexts;
  float elapsed = 0;      ///< s
  float failElapsed = 0;  ///< s
  Vec3 pathForward;
  Vec3 pathUpDirection;
  ErrorType prevError = ErrorType::None;

  void Initialize() override;
  void Stop() override;
  void Describe(Fields& fields) override {
    KV_REQUIRED(targetWaypoint);
    KV_FIELDS(innerRadius, outerRadius, interval, failTime, correctionTexts);
  }
  void OnUpdate() override;

 private:
  void WaypointComplete() { Stop(); }
  void Check();
  ErrorType Classify(Vec3 towardsCorridor) const;
  void Correct(Vec3 aircraft, Vec3 nearest) const;
  void OnPhraseStarted();
  void OnPhraseEnded();

  bool speaking_ = false;
};

}  // namespace kv
