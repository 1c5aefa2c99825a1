/*
 * Checks at intervals how far the aircraft is from the line between the step and its target
 * waypoint. Outside the inner radius it sorts the deviation into one of four errors and has KVSay
 * speak a correction; KVSay's events then bring up the text and lower the aircraft's sound.
 * prevError links the two halves, since the text is chosen from it when the phrase starts.
 */
#include "missions/steps/waypoint_validator_module.h"

#include "aircraft/kv_conversions.h"
#include "engine/core/text.h"
#include "hud/messages/hud_chat_box.h"
#include "missions/mission_support.h"
#include "session/game_manager.h"
#include "session/kv_say.h"

namespace kv {
namespace {

// The projection is clamped to the segment, so a point beyond either end gets that end.
Vec3 NearestOnSegment(Vec3 from, Vec3 to, Vec3 point) {
  const Vec3 direction = Normalized(to - from);
  return from + direction * Clamp(Dot(point - from, direction), 0, Distance(from, to));
}

}  // namespace

void WaypointValidatorModule::Initialize() {
  if (!targetWaypoint) return Complete();
  Module::Initialize();
  const Vec3 target = targetWaypoint->Owner()->Position();
  pathForward = target - Owner()->Position();
  // The double cross product is the upward direction at right angles to the path, also when the
  // path climbs or descends.
  pathUpDirection = Cross(Cross(pathForward, kUp), pathForward);
  Owner()->LookAt(target);
  targetWaypoint->OnModuleComplete.Subscribe(this, &WaypointValidatorModule::WaypointComplete);
  KVSay& say = *GameManager::KvSay();
  say.OnMessageRequested.Subscribe(this, &WaypointValidatorModule::OnPhraseStarted);
  say.OnMessageComplete.Subscribe(this, &WaypointValidatorModule::OnPhraseEnded);
  Persist();
}

void WaypointValidatorModule::Stop() {
  Module::Stop();
  // Nobody else would take down the text of a correction that is under way.
  if (speaking_) OnPhraseEnded();
  KVSay& say = *GameManager::KvSay();
  say.OnMessageRequested.Unsubscribe(this);
  say.OnMessageComplete.Unsubscribe(this);
}

void WaypointValidatorModule::OnUpdate() {
  if (!initialized) return;
  elapsed += Time::Delta();
  if (elapsed < interval) return;
  // Keeps the remainder, so that checks do not drift: 3.02 s with an interval of 3 leaves 0.02 s.
  elapsed -= interval;
  Check();
}

void WaypointValidatorModule::Check() {
  const Vec3 aircraft = GameManager::AircraftTransform->Position();
  const Vec3 nearest = NearestOnSegment(targetWaypoint->Owner()->Position(), Owner()->Position(), aircraft);
  const float distance = Distance(nearest, aircraft);
  if (distance <= innerRadius) {
    // The step's position is the start of the corridor, so it moves up with the aircraft and the
    // part already flown drops out. It stays on the same line, which keeps the direction of
    // pathForward valid.
    Owner()->SetPosition(nearest);
    failElapsed = 0;
    prevError = ErrorType::None;
    return;
  }
  const ErrorType error = Classify(nearest - aircraft);
  // Stores the new error before Correct() reads it, and speaks only when the kind of error
  // changes, not at each check.
  if (std::exchange(prevError, error) != error) Correct(aircraft, nearest);
  if (failTime > 0 && distance > outerRadius) {
    failElapsed += Time::Delta();
    if (failElapsed >= failTime) Fail();
  } else {
    failElapsed = 0;
  }
}

WaypointValidatorModule::ErrorType WaypointValidatorModule::Classify(Vec3 towardsCorridor) const {
  // The vector points from the aircraft to the corridor, so it points down when the aircraft is
  // too high. At 60 m above and 20 m to the side, it is about 162 degrees from up, which is
  // TooHigh.
  const float angle = SignedAngle(towardsCorridor, pathUpDirection, pathForward);
  if (std::abs(angle) > 135) return ErrorType::TooHigh;
  if (std::abs(angle) < 45) return ErrorType::TooLow;
  return angle < 0 ? ErrorType::TooRight : ErrorType::TooLeft;
}

void WaypointValidatorModule::Correct(Vec3 aircraft, Vec3 nearest) const {
  KVSay& say = *GameManager::KvSay();
  if (prevError == ErrorType::TooHigh || prevError == ErrorType::TooLow) {
    const bool feet = GameManager::MenuConfigs.IsImperial();
    say.sayAltitude(static_cast<int>(nearest.y * (feet ? KVConversions::MetersToFeet : 1)), feet, true);
  } else {
    // The heading leads straight to the waypoint, not back to the nearest point of the corridor.
    const float heading = EulerAngles(LookRotation(targetWaypoint->Owner()->Position() - aircraft)).y;
    say.sayDegrees(std::floor(heading), prevError == ErrorType::TooLeft, true);
  }
}

void WaypointValidatorModule::OnPhraseStarted() {
  speaking_ = true;
  GameManager::AirplaneSFXfadeOut(kVolumeUnderSpeech, 1);
  // KVSayModule speaks through the same object, so its phrases can arrive here too. With no error
  // pending they get no correction text.
  if (prevError == ErrorType::None) return;
  const std::string& text = prevError == ErrorType::TooHigh    ? correctionTexts.goLower
                            : prevError == ErrorType::TooLow   ? correctionTexts.goHigher
                            : prevError == ErrorType::TooRight ? correctionTexts.goToLeft
                                                               : correctionTexts.goToRight;
  ShowPlainText(ReplaceAll(text, "%v", GameManager::KvSay()->getText()));
}

void WaypointValidatorModule::OnPhraseEnded() {
  speaking_ = false;
  GameManager::AirplaneSFXfadeIn(kVolumeAfterPhrase, 1);
  GameManager::ChatBox()->hideBox();
}

}  // namespace kv
