#pragma once

#include "engine/scene/component.h"

namespace kv {

/// Counts down while the player is outside the city's area, and then destroys the aircraft. It is enabled only while
/// it counts: the area's bounds call `ShowWarning` on leaving and disable it on returning.
class CheckAirplanePosition : public Component {
 public:
  float toleranceTime = 15;  ///< s
  Color onColor = kBlack;
  Color offColor = kTransparent;
  float elapsedTime = 0;  ///< s

  void ShowWarning();
  /// The fade that follows a revive from outside the area.
  void RepositionAircraft() const;
  /// Neutral controls, full power and flying speed.
  static void ResetControls();
  /// Lifts an aircraft that is low, or below the ground.
  static void ValidateHeight();

  void Describe(Fields& fields) override {
    KV_FIELDS(toleranceTime, onColor, offColor);
    KV_OPERATIONS(ShowWarning, RepositionAircraft, ResetControls, ValidateHeight);
  }
  void OnStart() override { StartRoutine(StandBy()); }
  void OnUpdate() override;

 private:
  Routine StandBy();
};

}  // namespace kv
