/*
 * Fills the profile page from the player's social account, flight time and stored marks.
 * StartCustom does this once and subscribes to account updates; after that, enabling the page
 * refreshes the figures. InitializeProfile works out the hours first, since the skill cards
 * compare against them, and then the badges and achievements. Progress is read from preferences
 * under the same mission names that the mission buttons use.
 */
#include "menus/profile/menu_profile.h"

#include <algorithm>

#include "engine/platform/preferences.h"
#include "engine/scene/scene.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "framework/kv_tools.h"
#include "menus/aircraft/airplanes_type_manager.h"
#include "menus/missions/menu_mission_button.h"
#include "services/kv_social.h"
#include "session/game_manager.h"

namespace kv {
namespace {

// The total is counted in seconds, so 7200 gives 2 hours.
float HoursFlown() { return GameManager::FlightHours() / 3600; }

bool IsMarked(const std::string& key) { return Preferences::GetInt(key) == 1; }

}  // namespace

void MenuProfile::Describe(Fields& fields) {
  KV_REQUIRED(playerAvatar, playerName, rankingText, flightHoursText, aircraftOwnedText);
  KV_REQUIRED(studentCard, privateCard, commercialCard, aceCard);
  KV_REQUIRED(privateBadge, commercialBadge, warBadge, exhibitionBadge, percentageAchievment, sliderAchievment);
  KV_FIELDS(unlockedColor, lockedColor);
  KV_OPERATIONS(ShowLeaderboard);
}

void MenuProfile::StartCustom() {
  // Later calls return here, which keeps the page from subscribing twice.
  if (std::exchange(Started, true)) return;
  KVSocial& social = *KVTools::Social();
  ShowPlayer(social.GetUserAvatar(), social.GetUserName());
  InitializeProfile();
  social.onUpdatedSocialInformation.Subscribe(this, &MenuProfile::ShowPlayer);
}

void MenuProfile::OnEnable() {
  // Before StartCustom has run there is nothing to refresh, so the first enabling may pass without
  // effect.
  if (initialized) InitializeProfile();
}

void MenuProfile::ShowPlayer(const Asset<Texture>& avatar, const std::string& name) {
  // An update may lack the photo or the name; what is already shown then stays.
  if (avatar) playerAvatar->texture = avatar;
  if (!name.empty()) playerName->text = name;
}

void MenuProfile::InitializeProfile() {
  const int rank = KVTools::Social()->GetUserHighScore(KVLeaderBoardID::DEFAULT_HIGH_SCORE).rank;
  rankingText->text = rank == KVSocialScore::kUnranked ? "-" : std::to_string(rank);
  flightHours = HoursFlown();
  flightHoursText->Format("{:.1f}", flightHours);
  int aircraft = 0;
  for (const FamilyAndAircrafts& family : Scene::Find<AirplanesTypeManager>()->Families()) {
    // A family with no stored count adds one aircraft. Three families of which one has 3 stored
    // give 3 + 1 + 1 = 5.
    aircraft += Preferences::GetInt("QT_" + family.familyName, 1);
  }
  aircraftOwnedText->text = std::to_string(aircraft);

  UpdateSkillLevel(studentCard, STUDENT_HOURS);
  UpdateSkillLevel(privateCard, PRIVATE_HOURS);
  UpdateSkillLevel(commercialCard, COMMERCIAL_HOURS);
  UpdateSkillLevel(aceCard, ACE_HOURS);
  UpdateMissionBadge(privateBadge, MissionCategory::Private, privateMissionTotal);
  UpdateMissionBadge(commercialBadge, MissionCategory::Commercial, commercialMissionTotal);
  UpdateMissionBadge(warBadge, MissionCategory::War, warMissionTotal);
  UpdateMissionBadge(exhibitionBadge, MissionCategory::Exhibition, exhibitionMissionTotal);
  UpdateAchievements();
  initialized = true;
}

void MenuProfile::UpdateSkillLevel(const Object* skillCard, float requiredHours) const {
  // The lock goes away at exactly the required hours. Each card needs a child with this name.
  skillCard->Find("Card Locked")->SetActive(flightHours < requiredHours);
}

void MenuProfile::UpdateMissionBadge(const Object* missionBadge, MissionCategory category, int categoryTotal) const {
  const std::vector<std::string>& keys = GameManager::GetCategoryMissionKeys(category);
  // The size test comes first so that the range cannot run past the keys. With a total of 3 and
  // five keys only the first three must be marked; with a total of 0 the badge counts as earned.
  const bool earned = std::ssize(keys) >= categoryTotal &&
                      std::all_of(keys.begin(), keys.begin() + std::max(categoryTotal, 0), IsMarked);
  missionBadge->Get<Image>()->color = earned ? unlockedColor : lockedColor;
}

void MenuProfile::UpdateAchievements() const {
  const std::vector<AchievmentLine*> lines = Owner()->GetAllInChildren<AchievmentLine>(Search::All);
  // Every line is brought up to date first, because the count below reads the result that
  // setupLine leaves in it.
  for (AchievmentLine* line : lines) line->setupLine();
  const auto done = std::ranges::count_if(lines, &AchievmentLine::isThisLineDone);
  // At least 1, so a page without lines shows 0% rather than dividing by zero. Two of three lines
  // give 66%, cut to a whole number, and about 0.667 on the slider.
  const auto count = std::max<std::ptrdiff_t>(std::ssize(lines), 1);
  percentageAchievment->Format("{}%", done * 100 / count);
  sliderAchievment->SetValue(static_cast<float>(done) / static_cast<float>(count));
}

void MenuProfile::ShowLeaderboard() { KVTools::Social()->ShowLeaderboard(KVLeaderBoardID::DEFAULT_HIGH_SCORE, true); }

void AchievmentLine::Describe(Fields& fields) {
  KV_REQUIRED(isDone, typeOfAchievment);
  KV_FIELDS(auxNumber, auxText);
}

bool AchievmentLine::IsEarned() const {
  // auxNumber is the hours needed here and the mission's number further down. Kinds above
  // FLIGHT_HOUR ignore it and go by auxText, and those below are missions.
  if (typeOfAchievment == TypeOfAchievment::FLIGHT_HOUR) return auxNumber <= HoursFlown();
  if (typeOfAchievment > TypeOfAchievment::FLIGHT_HOUR) return IsMarked("ACHIEVMENT_" + auxText);
  // The mission kinds are numbered like their categories.
  const auto category = static_cast<MissionCategory>(typeOfAchievment);
  // auxText must equal the mission's title exactly, or the key differs from the one
  // MenuMissionButton reads.
  return IsMarked("MISSION_" + MenuMissionButton::MissionName(category, static_cast<int>(auxNumber), auxText));
}

void AchievmentLine::setupLine() {
  isThisLineDone = IsEarned();
  isDone->SetActive(isThisLineDone);
}

}  // namespace kv
