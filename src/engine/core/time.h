#pragma once

#include <cstdint>

namespace kv {

struct Date {
  int year = 2000;
  int month = 1;
  int day = 1;
};

/// The game's clocks, in seconds. They move only when the engine is given a frame, never by themselves.
class Time {
 public:
  static constexpr float kFixedStep = 0.02f;

  /// Game time of this frame, 0 while paused; the fixed step inside a fixed step.
  static float Delta() { return state_.inFixedStep ? kFixedStep : state_.delta; }
  /// Real time of this frame, whatever the time scale.
  static float UnscaledDelta() { return state_.unscaledDelta; }
  /// Game time since the start.
  static double Now() { return state_.inFixedStep ? state_.fixedNow : state_.now; }
  /// Real time since the start.
  static double RealNow() { return state_.realNow; }
  static int64_t Frame() { return state_.frame; }
  static bool InFixedStep() { return state_.inFixedStep; }
  /// How far the frame lies past the last fixed step, 0..1 of a step.
  static float StepFraction() { return static_cast<float>(state_.now - state_.fixedNow) / kFixedStep; }
  static float Scale() { return state_.scale; }
  /// Takes effect with the next frame.
  static void SetScale(float scale) { state_.scale = scale > 0 ? scale : 0; }
  static Date Today() { return state_.today; }

 private:
  friend class Engine;
  struct State {
    float delta = 0;
    float unscaledDelta = 0;
    float scale = 1;
    double now = 0;
    double fixedNow = 0;
    double realNow = 0;
    int64_t frame = 0;
    bool inFixedStep = false;
    Date today;
  };
  static State state_;
};

}  // namespace kv
