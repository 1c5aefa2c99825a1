// What the HUD controller does when a flight ends: the crash, the revive, the banner and the end screen's buttons.

#include "aircraft/kv_aircraft.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "framework/kv_links.h"
#include "framework/kv_tools.h"
#include "hud/hud_manager.h"
#include "hud/hud_support.h"
#include "hud/screens/hud_end_mission_manager.h"
#include "hud/screens/mission_end_banner.h"
#include "hud/screens/top_bar_menu.h"
#include "menus/menu_audio_manager.h"
#include "missions/mission.h"
#include "services/kv_ads.h"
#include "services/kv_analytics_manager.h"
#include "session/check_airplane_position.h"
#include "session/game_manager.h"

namespace kv {

// Only a crash starts the routine. A call with false cancels nothing, so AfterCrash looks at the
// aircraft again after its wait.
void HUDManager::OnAircraftDestroyed(bool state) {
  if (state) StartRoutine(AfterCrash());
}

Routine HUDManager::AfterCrash() {
  co_await wait5;
  // A mission may have failed, or been restarted, in the meantime.
  if (HasFlightEnded() || !aircraft_->destroyed) co_return;
  HideMinimap();
  // Outside a mission the player is offered a revive. In a mission the crash fails it at once,
  // provided its index still points at a module; once index has reached the number of modules,
  // neither the panel nor the banner appears.
  if (GameManager::instance->gameMode != "MISSION") {
    TextRevive->text = "REVIVE NOW!";
    ReviveAirplanePanel->SetActive(true);
  } else if (Mission* mission = Mission::Instance; mission && mission->index < std::ssize(mission->modules)) {
    mission->OnMissionFailed(true);
    startEndMission(false);
  }
}

// Only asks for the ad. The aircraft comes back in OnRewardedCompleted, when that is called with
// REVIVE_AIRPLANE.
void HUDManager::RestoreAirplane() {
  MenuAudioManager::playClickSound();
  KVTools::Ads()->ShowFullAd(KVCurrencyName::REVIVE_AIRPLANE, 0);
}

void HUDManager::OnRewardedCompleted(KVCurrencyName currency, float /*quantity*/) {
  if (currency != KVCurrencyName::REVIVE_AIRPLANE) return;
  aircraft_->CrashAirplane(GameManager::WorldOffset(), false, false);
  // The lever would take the revive's full throttle back in the next frame.
  slideThrottle->SetValue(aircraft_->Channel(KVControllerSurface::THROTTLE));
  // Reads and clears the flag in one step, so a later revive after a crash inside the map does not
  // move the aircraft again.
  if (std::exchange(GameManager::instance->explodedOutsideMap, false)) {
    if (auto* guard = Scene::Find<CheckAirplanePosition>(Search::All)) guard->RepositionAircraft();
  }
  ReviveAirplanePanel->SetActive(false);
}

// A mission shows the banner before its end screen, multiplayer leaves through the top bar's quit,
// and other modes open the failure screen without a banner.
void HUDManager::GiveUp() {
  MenuAudioManager::playClickSound();
  ReviveAirplanePanel->SetActive(false);
  const std::string& mode = GameManager::instance->gameMode;
  if (mode == "MISSION") {
    startEndMission(false);
  } else if (mode == "MULTIPLAYER") {
    topbarMenu->Get<TopBarMenu>()->OnQuitPressed();
  } else {
    openScreenMissionFail();
  }
}

void HUDManager::startEndMission(bool success) {
  // A banner that is still playing is dropped first, so a second call restarts the display with
  // the new result instead of stacking two banners.
  Destroy(animationInstantiated);
  animationOfSuccess = success;
  animationInstantiated = Instantiate(endBannerTemplate);
  MCManager& banner = *animationInstantiated->Get<MCManager>();
  success ? banner.missionComplete() : banner.missionFailed();
  timeAnimaton = 0;
  // From here HasFlightEnded is true, which keeps the pause key and the idle check from opening
  // the pause screen over the banner. AdvanceEndBanner clears it.
  animatingEndMission = true;
  hudScreen->SetActive(false);
}

void HUDManager::AdvanceEndBanner() {
  if (!animatingEndMission) return;
  // Counts real time but stands still in a pause, so the simulation speed does not shorten the
  // banner: at 2X, an animationMaxTime of 6 still lasts six real seconds.
  timeAnimaton += RunningRealDelta();
  if (timeAnimaton <= animationMaxTime) return;
  hudScreen->SetActive(true);
  animatingEndMission = false;
  Destroy(animationInstantiated);
  animationOfSuccess ? openScreenCongratulations() : openScreenMissionFail();
}

void HUDManager::OpenEndScreen(bool success) {
  using Ending = HudEndMissionManager::TypeOfEnding;
  KVTools::PauseGame(true, true);
  screenEndMission->Get<HudEndMissionManager>()->setupEndMission(success ? Ending::ACCOMPLISHED : Ending::FAIL);
  HideMinimap();
}

void HUDManager::LeaveFor(std::string_view scene) {
  MenuAudioManager::playClickSound();
  buttons->SetActive(true);
  KVTools::PauseGame(false, true);
  // The scale comes after the unpausing and drops a speed chosen on the pause screen, so the next
  // scene starts at normal speed.
  Time::SetScale(1);
  KVTools::LoadScene(scene);
}

void HUDManager::ReturnToMenu() { LeaveFor("MenuScene"); }

void HUDManager::RestartGame() { LeaveFor("GameScene"); }

void HUDManager::RestartMissionFromCheckPoint() {
  // From the pause screen a step is still running, and has to take back its message and its marker.
  if (!screenEndMission->IsActiveSelf()) Mission::Instance->OnMissionFailed(true);
  screenEndMission->SetActive(false);
  // Needed from the end screen as well as from the pause screen, because both stop the game. It
  // also brings back the chosen simulation speed.
  onResume();
  aircraft_->CrashAirplane(GameManager::WorldOffset(), false, true);

  // It may be riding on one of the mission's vehicles.
  aircraft_->Owner()->SetParent(nullptr);
  // Copied out before the mission that holds it is destroyed. The aircraft has been detached by
  // now too, as a child would be destroyed along with its parent.
  const auto checkpoint = Mission::Instance->checkpoint;
  // Both removals are immediate, so the old cutscene object and mission are gone before the
  // replacement is instantiated below.
  DestroyNow(Scene::FindObject("Cutscene Manager", Search::All));
  DestroyNow(Mission::Instance->Owner());
  const std::string& name = GameManager::instance->missionPrefabName;
  const Ref<Object> restarted = Instantiate("Missions/" + name, GameManager::TerrainTransform);
  restarted->SetName(name);
  restarted->SetLocalPosition(Vec3(0));
  Mission& mission = *restarted->Get<Mission>();
  // Has to be set before StartCustom, so that the new mission starts with the checkpoint already
  // known.
  mission.checkpoint = checkpoint;
  mission.StartCustom();
}

void HUDManager::PlayBestMoments() {
  MenuAudioManager::playClickSound();
  KVAnalyticsManager::SendAnalyticEventReplay(true);
  KVMoreGames::ShowMoreGames();
}

}  // namespace kv
