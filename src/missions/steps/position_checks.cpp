/*
 * Steps that measure the aircraft's position or height in each update and complete or fail on
 * timers. They share one pattern: leave unless initialized, sort the frame into right or wrong,
 * add its time to a counter and compare that with a limit. They differ in what resets a counter:
 * CheckArea wants its success time in one stretch, while HeightCheck and WaitForPermissionModule
 * add up the good time and reset only the bad.
 */
#include "missions/steps/position_checks.h"

#include "aircraft/kv_aircraft.h"
#include "engine/core/text.h"
#include "hud/navigation/landing_helper.h"
#include "missions/mission.h"
#include "missions/mission_support.h"
#include "session/game_manager.h"

namespace kv {
namespace {

/// Shows a text that changes every frame. `text` lends its memory.
template <class... Args>
void ShowRunningText(std::string& text, fmt::format_string<Args...> format, Args&&... args) {
  // clear() keeps the string's memory in common implementations, so a text rebuilt in each frame
  // seldom allocates.
  text.clear();
  fmt::format_to(std::back_inserter(text), format, std::forward<Args>(args)...);
  ShowPlainText(text);
}

}  // namespace

void CheckArea::Initialize() {
  Module::Initialize();
  hasValueDisplay = Contains(progressText, "%v");
  if (!hasValueDisplay) ShowPlainText(progressText);
}

void CheckArea::OnUpdate() {
  if (!initialized) return;
  distance = DistanceToAircraft();
  if (distance < radius) {
    failCount = 0;
    successCount += Time::Delta();
    ShowTimer("Success", successCount, successTime);
    if (successCount > successTime) Complete();
    return;
  }
  // Leaving the radius throws the success time away: with a successTime of 10, nine seconds inside
  // and one frame outside start again from 0.
  successCount = 0;
  ShowTimer("Fail", failCount, failTime);
  failCount += Time::Delta();
  if (failCount <= failTime) return;
  LogInfo("Falhou");
  Fail();
}

void CheckArea::ShowTimer(std::string_view title, float count, float limit) {
  const bool imperial = GameManager::MenuConfigs.IsImperial();
  const float factor = imperial ? KVConversions::MetersToFeet : 1;
  // The casts cut the fraction off, so 9.9 s shows as 9. Only the shown distances are converted;
  // the test against the radius stays in metres.
  ShowRunningText(progressText, "{0} Timer: \n{1}s  / {2}s\n{3:.0f}{5} / {4:.0f}{5}", title, static_cast<int>(count),
                  static_cast<int>(limit), distance * factor, radius * factor, imperial ? "ft " : "m ");
}

void CheckDistanceFromWaypoint::Initialize() {
  Module::Initialize();
  LandingHelper::Instance->SetTargetActive(true, true, true);
  LandingHelper::Instance->SetTargetPosition(Owner()->Position());
}

void CheckDistanceFromWaypoint::Stop() {
  Module::Stop();
  Mission::Instance->ToggleShowWaypointTarget(false);
}

void CheckDistanceFromWaypoint::OnUpdate() {
  if (!initialized) return;
  failcount += Time::Delta();
  // Time is tested before distance, so arriving in the frame in which the time runs out still
  // fails.
  if (failcount > FailTime) return Fail();
  distance = DistanceToAircraft();
  if (distance < DistanceToCheck) return Complete();
  ShowRunningText(text_, "Distance from {}\n{:.2f} miles", AdditionalMessage, distance * KVConversions::MetersToMiles);
}

void HeightCheck::Initialize() {
  Module::Initialize();
  if (persist) Persist();
}

void HeightCheck::OnUpdate() {
  if (!initialized) return;
  const std::string_view complaint = Complaint(Aircraft().instrumentsManager->GetAltitudeFeet(true));
  // The subclass decides what is wrong, and an empty complaint means a good frame. With a
  // missionTime of 60, 40 s right, 5 s wrong and just over 20 s right complete the step, provided
  // maxTimeWrongPosition allows those 5 s.
  if (complaint.empty()) {
    failCounter = 0;
    missionCounter += Time::Delta();
  } else {
    Log::Write(LogLevel::Info, complaint);
    failCounter += Time::Delta();
  }
  if (failCounter > maxTimeWrongPosition) return Fail();
  // A persistent check never completes here; it ends by failing or by being stopped from outside.
  if (!persist && missionCounter > missionTime) Complete();
}

void WaitForPermissionModule::OnUpdate() {
  if (!initialized) return;
  if (DistanceToAircraft() <= maxDistance) {
    failCounter = 0;
    counter += Time::Delta();
  } else {
    failCounter += Time::Delta();
  }
  // With a waitTime above 0, the frame that fills the counter is one within range, which has just
  // set failCounter to 0.
  if (counter >= waitTime) Complete();
  if (failCounter > maxTimeWrongPosition) Fail();
}

void LostPeopleModule::OnUpdate() {
  if (!initialized) return;
  // The configured field is itself the countdown, so its starting value is lost.
  FailTime -= Time::Delta();
  if (FailTime < 0) Fail();
  // The frame that fails gets here too; unclamped, -0.01 would show as -0.0.
  ShowRunningText(text_, "Time left: {:.1f} seconds", std::max(FailTime, 0.0f));
}

void LostPeopleModule::OnTriggerEnter(Collider& other) {
  if (!initialized || AlreadyDone || !BelongsToPlayer(other)) return;
  AlreadyDone = true;
  Complete();
}

}  // namespace kv
