/*
 * Fills in the end-of-flight screen, credits the flight's minutes and adds them again for a
 * watched video. `setupEndMission` takes the minutes, `onClickShowVideo` asks for the ad, and the
 * reward's event adds the bonus; both ends of that path redraw through `updateScreen`. The flags
 * `creditAdded` and `videoWatched` keep either credit from being given twice, and are reset only
 * when the screen opens from inactive. The bonus button's pulse runs on its own.
 */
#include "hud/screens/hud_end_mission_manager.h"

#include "engine/ui/text.h"
#include "framework/kv_tools.h"
#include "hud/hud_manager.h"
#include "hud/hud_support.h"
#include "hud/screens/top_bar_menu.h"
#include "menus/menu_audio_manager.h"
#include "services/kv_ads.h"
#include "session/game_manager.h"

namespace kv {

void HudEndMissionManager::Describe(Fields& fields) {
  KV_REQUIRED(hudManager, topbarMenu, painelWatchVideo, painelVideoWatched, iconAccomplished, iconFailed, icon);
  KV_REQUIRED(textTittle, textFlightHourTotal, panelButtonAccomplished, panelButtonFailed, panelButtonMissionFailed);
  KV_REQUIRED(textTimePlayed, textVideoWatched, textTotal);
  KV_OPERATIONS(onClickShowVideo);
}

void HudEndMissionManager::OnCreate() {
  KVTools::Ads()->OnRewardedCompleted.Subscribe(this, &HudEndMissionManager::OnRewardedCompleted);
}

void HudEndMissionManager::OnEnable() { KVTools::Ads()->HideBanner(); }

void HudEndMissionManager::OnDisable() {
  // Disabling can also be part of a teardown, when the tools may already be gone.
  if (KVTools::Exists() && KVTools::Ads()) KVTools::Ads()->ShowBanner();
}

void HudEndMissionManager::OnUpdate() {
  // A closing ad resumes the game, and its reward arrives with the next physics step. After that the flight rests
  // again.
  constexpr float kRewardSeconds = 5 * Time::kFixedStep;
  // One frame at zero scale starts the count again, so only an unbroken run pauses the game. With
  // a fixed step of 0.02 s that takes more than 0.1 s.
  running_ = Time::Scale() > 0 ? running_ + Time::UnscaledDelta() : 0;
  if (running_ > kRewardSeconds) KVTools::PauseGame(true, true);
}

std::string HudEndMissionManager::getClock(int totalMinutes) { return FlightClock(totalMinutes); }

void HudEndMissionManager::setupEndMission(TypeOfEnding typeOfEnding) {
  // After a restart from a checkpoint the same screen ends another stretch of flying, which earns its own credit.
  if (!Owner()->IsActiveSelf()) creditAdded = videoWatched = false;
  // This has to follow the check above: activated first, the screen would look already open and
  // the flags would never reset.
  Owner()->SetActive(true);
  topbarMenu->SetActive(true);
  textFlightHourTotal->text = "FLIGHT HOURS TOTAL: " + getClock(WholeMinutes(hudManager->flightHoursTotalBeforePlay));
  if (auto* bar = topbarMenu->Get<TopBarGameUI>()) bar->imageHome->sprite = bar->sptFinished;

  const bool failed = typeOfEnding == TypeOfEnding::FAIL;
  icon->sprite = failed ? iconFailed : iconAccomplished;
  textTittle->text = failed                                  ? "MISSION FAILED"
                     : typeOfEnding == TypeOfEnding::NEUTRAL ? "GREAT FLIGHT"
                                                             : "MISSION ACCOMPLISHED";
  textTittle->color = kWhite;
  // A neutral ending shares the icon and buttons of a success. A failure picks its buttons by the
  // stored mode, and a mode other than these two gets neither.
  panelButtonAccomplished->SetActive(!failed);
  panelButtonFailed->SetActive(failed && StoredGameMode() == "FREEFLIGHT");
  panelButtonMissionFailed->SetActive(failed && StoredGameMode() == "MISSION");

  // Closing the flight credits its time once; only the video adds its minutes again.
  if (!std::exchange(creditAdded, true)) minutesPlayed = WholeMinutes(GameManager::ComputeFlightHours());
  updateScreen();
}

void HudEndMissionManager::updateScreen() {
  painelWatchVideo->SetActive(!videoWatched);
  painelVideoWatched->SetActive(videoWatched);
  // A flight of 45 minutes shows 45, 0 and 45 before the video, and 45, 45 and 90 after it.
  const int bonus = videoWatched ? minutesPlayed : 0;
  textTimePlayed->text = getClock(minutesPlayed);
  textVideoWatched->text = getClock(bonus);
  textTotal->text = getClock(minutesPlayed + bonus);
  if (auto* bar = topbarMenu->Get<TopBarMenu>()) bar->updatePlayerStats();
}

void HudEndMissionManager::onClickShowVideo() {
  MenuAudioManager::playClickSound();
  // The amount is 0 because the reward is worth this flight's minutes, which the handler adds
  // itself.
  KVTools::Ads()->ShowFullAd(KVCurrencyName::MISSION_REWARDED, 0);
}

void HudEndMissionManager::OnRewardedCompleted(KVCurrencyName currencyName, float /*currencyAmount*/) {
  if (currencyName != KVCurrencyName::MISSION_REWARDED) return;
  // A repeated report of the reward stops here, before it can add the minutes again.
  if (std::exchange(videoWatched, true)) return;
  // The stored flight hours are in seconds: 45 minutes add 2700.
  GameManager::SetFlightHours(GameManager::FlightHours() + static_cast<float>(minutesPlayed * 60));
  updateScreen();
}

void HUDDoubleHours::OnUpdate() {
  constexpr float kRestSeconds = 0.8f;
  constexpr float kStep = 0.002f;
  constexpr float kGrowth = 0.04f;
  time += Time::Delta();
  if (time <= kRestSeconds) return;
  Vec3 scale = Owner()->LocalScale() + (scaleUp ? kStep : -kStep);
  // At 0.002 a frame the button grows for about 20 frames and shrinks for as many; `time` goes on
  // past the rest until the pulse ends.
  if (scale.x >= firstScale.x + kGrowth) scaleUp = false;
  if (!scaleUp && scale.x <= firstScale.x) {
    // Ending on the exact first scale keeps rounding errors from adding up over many pulses.
    scale = firstScale;
    scaleUp = true;
    time = 0;
  }
  Owner()->SetLocalScale(scale);
}

}  // namespace kv
