/*
 * Shows one mission's state and, once its toggle is on, makes it the selected mission. The
 * selection is stored as a preference, written to the info card, and handed to the fly button and
 * the aircraft slots, whose instances must exist by then. The info card also reopens the category
 * tab that was used last.
 */
#include "menus/missions/menu_mission_button.h"

#include "engine/platform/preferences.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "menus/launch/menu_fly_button.h"
#include "menus/menu_audio_manager.h"
#include "menus/missions/menu_mission_aircraft_selection.h"

namespace kv {

void MenuMissionButton::Describe(Fields& fields) {
  KV_REQUIRED(category, number, title, airplaneBundles);
  KV_FIELDS(description, image, children, lockedSprites, unlockedSprites, doneSprites);
  KV_OPERATIONS(OnValueChanged);
}

// The tree may ask before the button's own creation has run.
void MenuMissionButton::FindParts() {
  if (!missionInfo) missionInfo = Scene::Find<MenuMissionInfo>(Search::All);
  if (!button) button = Get<Toggle>();
}

std::string MenuMissionButton::MissionName(MissionCategory category, int number, std::string_view title) {
  // The result is also the preference key, as in "MISSION_Private 1 - First Flight", so a changed
  // title or number no longer finds the stored progress.
  return fmt::format("{} {} - {}", EnumName(category), number, title);
}

void MenuMissionButton::SetupValues() {
  done = Preferences::GetInt("MISSION_" + MissionName()) != 0;
  unlocked = true;
}

void MenuMissionButton::SetupVisuals() const {
  // Locked outranks done, and done outranks unlocked.
  const Look& look = !unlocked ? lockedSprites : done ? doneSprites : unlockedSprites;
  Get<Image>()->sprite = look[0];
  Owner()->Child(0)->Get<Image>()->sprite = look[1];
}

void MenuMissionButton::OnValueChanged() {
  FindParts();
  // MenuMissionPanel calls this on every mission; stopping here keeps those that are off from
  // overwriting the selection.
  if (!button->IsOn()) return;
  Preferences::SetString("MISSION_SELECTED_PREFAB", MissionName());
  LogInfo("Selected mission {}", MissionName());
  missionInfo->textNumber->Format("Mission {}", number);
  missionInfo->textName->text = title;
  missionInfo->textDescription->text = description;
  missionInfo->image->sprite = Sprite::Find(image);
  MenuFlyButton::Instance->SetMissionButton(this);
  MenuMissionAircraftSelection::Instance->SetupButtons(airplaneBundles);
  MenuAudioManager::playClickSound();
}

void MenuMissionInfo::Describe(Fields& fields) {
  KV_REQUIRED(image, textNumber, textName, textDescription, categoryBtns);
  KV_OPERATIONS(OnMissionCategorySelected);
}

void MenuMissionInfo::OnStart() {
  const int last = Preferences::GetInt("LAST_MISSION_CATEGORY");
  // The stored index may lie outside the list or point to a hidden tab. If 2 is stored and tab 2
  // is hidden, tab 0 is switched on instead, so the list must not be empty.
  const bool offered = last >= 0 && last < std::ssize(categoryBtns) && categoryBtns[last]->Owner()->IsActiveSelf();
  categoryBtns[offered ? last : 0]->SetOn(true);
}

void MenuMissionInfo::OnMissionCategorySelected(int category) {
  Preferences::SetInt("LAST_MISSION_CATEGORY", category);
}

}  // namespace kv
