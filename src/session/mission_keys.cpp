/*
 * Collects the keys of the missions from the menu's buttons, in one list per category, and looks
 * them up by category and index. Until SetupMissionKeys has run, the lookups give empty results.
 */
#include "engine/scene/scene.h"
#include "menus/missions/menu_mission_button.h"
#include "session/game_manager.h"

namespace kv {

void GameManager::SetupMissionKeys() {
  missionKeys.clear();
  for (size_t category = 0; category < EnumNames<MissionCategory>().size(); ++category) {
    missionKeys[static_cast<MissionCategory>(category)] = {};
  }
  for (const MenuMissionButton* mission : Scene::FindAll<MenuMissionButton>(Search::All)) {
    if (mission->title.empty() || mission->number < 1) continue;
    std::vector<std::string>& keys = missionKeys[mission->category];
    // Buttons may come in any order, so the list grows to the highest number met: number 3 alone
    // makes three entries, the first two empty until their buttons turn up.
    if (std::ssize(keys) < mission->number) keys.resize(mission->number);
    keys[mission->number - 1] = "MISSION_" + mission->MissionName();
  }
}

std::string GameManager::GetMissionKey(int index, MissionCategory category) {
  if (missionKeys.empty()) return "";
  const auto keys = missionKeys.find(category);
  if (keys == missionKeys.end()) {
    LogError("Nao tinha chave de missao : {}", EnumName(category));
    return "";
  }
  if (index < 0 || index >= std::ssize(keys->second)) {
    LogError("Nao tinha indice na chave de missao : {} indice {}", EnumName(category), index);
    return "";
  }
  return keys->second[index];
}

const std::vector<std::string>& GameManager::GetCategoryMissionKeys(MissionCategory category) {
  // Static, because a reference to it is returned and must outlive the call.
  static const std::vector<std::string> none;
  const auto keys = missionKeys.find(category);
  return keys == missionKeys.end() ? none : keys->second;
}

// Judges by the first exhibition mission alone, whose entry is empty if no button had number 1.
bool GameManager::MissionKeysInitialized() {
  const std::vector<std::string>& keys = GetCategoryMissionKeys(MissionCategory::Exhibition);
  return !keys.empty() && !keys.front().empty();
}

}  // namespace kv
