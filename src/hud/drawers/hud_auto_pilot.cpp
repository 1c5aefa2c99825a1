/*
 * Lets the player set the autopilot's targets and animates the drawer they sit in. A row turns a
 * switch or a held arrow into a change, Send passes it to the aircraft's instruments, and the
 * value that comes back is stored in the drawer and shown. StartCustom gives the rows their
 * aircraft, and the first OnOpenBar fills the targets; until then the drawer's OnUpdate does
 * nothing. Values are kept in metric units and converted only for display.
 */
#include "hud/drawers/hud_auto_pilot.h"

#include "aircraft/kv_aircraft.h"
#include "engine/ui/widgets.h"
#include "menus/menu_audio_manager.h"
#include "session/game_manager.h"

namespace kv {
namespace {

constexpr Color kUnavailable{0.5f, 0.5f, 0.5f, 1};
/// After this many seconds a held arrow adds twice as much.
constexpr float kArrowDoublingSeconds = 5;

constexpr float kCloudStart = 30;
constexpr float kCloudNear = 25;
constexpr float kCloudTravel = -55;
constexpr float kCloudFadeStep = 0.1f;
constexpr float kCloudFadedIn = 0.3f;
constexpr float kCloudFadesOut = 0.8f;

}  // namespace

void AutoPilotTypeController::Describe(Fields& fields) {
  KV_REQUIRED(hudauto, autoPilotType);
  KV_OPERATIONS(OnClickEnableDisable, OnClickArrow, OnArrowUp);
}

void AutoPilotTypeController::OnClickEnableDisable(bool DesiredState) {
  if (!aircraft) return;
  MenuAudioManager::playClickSound();
  IAmEnabled = DesiredState;
  // A change of 0 hands over the new switch state with the target as it stands.
  Send(0);
}

void AutoPilotTypeController::OnClickArrow(int value) {
  MenuAudioManager::playClickSound();
  Clicked = true;
  SumValue = value;
}

void AutoPilotTypeController::OnArrowUp() {
  Clicked = false;
  // The next press starts again at the slow rate.
  Sumtimer = 0;
}

void AutoPilotTypeController::OnUpdate() {
  if (!Clicked || !aircraft) return;
  Sumtimer += Time::Delta() / kArrowDoublingSeconds;
  // The change is made each frame, not each second. With a value of 1 and frames of 0.02 s, the
  // first frame adds 1.024 and a frame after five seconds about 2.02. A value below 1 makes the
  // growing part count downwards.
  const float StepCount = Time::Delta() + (SumValue < 1 ? -Sumtimer : Sumtimer);
  Send(StepCount + static_cast<float>(SumValue));
}

void AutoPilotTypeController::Send(float change) {
  KVInstrumentsManager& instruments = *aircraft->instrumentsManager;
  HUDAutoPilot& drawer = *hudauto;
  switch (autoPilotType) {
    case AutoPilotType::Altitude:
      // The instruments may answer with another value than the one asked for, so their answer
      // replaces the target, and the next change starts from there.
      drawer.altitudeValue = instruments.SetAutoPilotDesiredHeight(IAmEnabled, drawer.altitudeValue + change);
      break;
    case AutoPilotType::Speed:
      drawer.SpeedValue = instruments.SetAutoPilotSpeedControl(IAmEnabled, drawer.SpeedValue + change);
      break;
    case AutoPilotType::Heading:
      drawer.HeadingValue = instruments.SetAutoPilotHeadingControl(IAmEnabled, drawer.HeadingValue + change);
      break;
    case AutoPilotType::VerticalSpeed:
      // This call takes only the target, so the row's switch state plays no part in it.
      drawer.VerticalSpeedValue = instruments.SetAutoPilotVerticalSpeed(drawer.VerticalSpeedValue + change);
      break;
  }
  drawer.ShowValues();
}

void HUDAutoPilot::Describe(Fields& fields) {
  HUDDrawerComponent::Describe(fields);
  KV_REQUIRED(rectCloud, imgCloud, SpeedGroup, speedHeader, altitudeText, speedText, headingText, verticalSpeedText);
  KV_REQUIRED(autoPilotTypes);
  KV_FIELDS(speed, amount);
  KV_OPERATIONS(OnOpenBar);
}

void HUDAutoPilot::StartCustom(KVAircraft* desiredAircraft) {
  // Measures the drawer and leaves it closed, so it has to come before any opening.
  init();
  aircraft = desiredAircraft;
  for (AutoPilotTypeController* row : autoPilotTypes) row->aircraft = aircraft;
}

void HUDAutoPilot::OnOpenBar() {
  if (!aircraft) return;
  // Later openings skip this block and keep the targets the player has chosen.
  if (!std::exchange(Initialized, true)) {
    const KVInstrumentsManager& instruments = *aircraft->instrumentsManager;
    if (!instruments.IsAutoPilotAutoThrottleAvailable()) DisableSpeedRow();
    // The hold regulates the height in the world, which over high ground is far from the height above it.
    altitudeValue = instruments.GetAltitudeMeters(false);
    SpeedValue = instruments.GetAirspeedKMH();
    HeadingValue = instruments.GetHeadingDegrees();
    VerticalSpeedValue = instruments.GetAutoPilotDefaultVerticalSpeed();
  }
  ShowValues();
}

void HUDAutoPilot::DisableSpeedRow() const {
  speedHeader->color = speedText->color = kUnavailable;
  for (Selectable* control : SpeedGroup) control->interactable = false;
}

void HUDAutoPilot::ShowValues() const {
  const bool imperial = GameManager::MenuConfigs.IsImperial();
  // The same factor serves altitude and vertical speed, so the imperial vertical speed is in feet
  // a second.
  const float length = imperial ? KVConversions::MetersToFeet : 1;
  altitudeText->Format("{:.0f}", altitudeValue * length);
  speedText->Format("{:.0f}", SpeedValue * (imperial ? KVConversions::KmhToMph : 1));
  headingText->Format("{:.0f}", HeadingValue);
  verticalSpeedText->Format("{:.0f}", VerticalSpeedValue * length);
}

void HUDAutoPilot::OnUpdate() {
  if (!Initialized) return;
  // Must run before AnimateHandle, which uses the animating flag and percentMovement that it sets
  // for this frame.
  moveDrawer();
  AnimateHandle();
}

void HUDAutoPilot::AnimateHandle() {
  float& height = imgDrawerSelected->Transform()->anchoredPosition.y;
  float& opacity = imgCloud->color.a;
  if (!animating) {
    // At rest the little aircraft returns to the middle and the cloud is transparent, ready for
    // the next move.
    height = opacity = 0;
    ctd = 0;
    return;
  }
  height += subindo ? speed : -speed;
  // Turns round at either limit: at or above 3 it starts to sink, at or below -3 to rise. With a
  // step of 0.15 the way from the middle takes about 20 frames.
  if (std::abs(height) >= amount) subindo = height < 0;
  if (ctd++ == 0) {
    rectCloud->anchoredPosition.x = kCloudStart;
    return;
  }
  // Runs from 0 to 1 in both directions. STATE_CLOSED counts as closing because moveDrawer has
  // already entered it in the last frame of the slide, while animating is still true.
  const float movement = state == STATE_CLOSING || state == STATE_CLOSED ? percentMovement : 1 - percentMovement;
  // The cloud goes from 25 at the start, through -2.5 halfway, to -30 at the end.
  rectCloud->anchoredPosition.x = movement * kCloudTravel + kCloudNear;
  // Fades in by 0.1 a frame up to 0.3 of the way, is fully opaque in the middle, and fades out by
  // 0.1 a frame after 0.8.
  opacity = Clamp01(opacity + (movement < kCloudFadedIn    ? kCloudFadeStep
                               : movement > kCloudFadesOut ? -kCloudFadeStep
                                                           : 1));
}

}  // namespace kv
