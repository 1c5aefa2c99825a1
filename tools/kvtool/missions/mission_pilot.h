#pragma once

#include "bake/missions/mission_file.h"
#include "kvtool/pilot/test_pilot.h"

namespace kv {
class InputModule;
class Module;
}  // namespace kv

namespace kv::tool {

/// Flies the running mission by the kinds of its steps, with nothing but a player's controls.
///
/// What a step's text tells a player, its "pilot" key tells this one: {"speed": km/h, "clearance": m, "bank": degrees}.
/// Each holds until a later step changes it.
class MissionPilot {
 public:
  MissionPilot(Harness& harness, const bake::MissionFile& file);

  /// From the current step until the mission ends, or for `limit` seconds. True when it is won.
  bool Fly(float limit = 900);

  /// In degrees: it never banks further, whatever a step's advice says.
  void LimitBank(float degrees) { pilot_.maxBank = degrees; }

  /// Called as each step that takes time begins.
  std::function<void(const Module&)> onStep;
  /// Ends `Fly` early.
  std::function<bool()> stopWhen;

 private:
  void ReadAdvice();
  void FlyStep(const Module& step);
  void FlyThrough(Vec3 gate);
  void Land(const Module& step);
  void StayNear(Vec3 point, float radius);
  void Obey(const InputModule& check);
  void TaxiTowards(Vec3 point);
  /// One frame's controls for going on as before.
  void CarryOn();
  void Keep(const std::function<void()>& steer);

  bool IsOnGround() const;
  /// The runway of the next landing, when there is one.
  std::optional<Strip> NextRunway() const;
  bool IsOnFinal(Vec3 point) const;

  Harness& harness_;
  const bake::MissionFile& file_;
  TestPilot pilot_;
  bool isHelicopter_;
  float speed_ = 0;  ///< m/s; 0 is the cruising speed
  Course course_;
  /// Where the step began.
  Vec3 anchor_;
  /// It was told to apply take-off power, and so doesn't brake between steps.
  bool rolling_ = false;
};

}  // namespace kv::tool
