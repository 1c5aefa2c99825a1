/*
 * Refreshes a category's mission tree, draws the links between its missions and picks the one to
 * offer first. The states are read each time the panel is enabled, while links and first choice
 * are made once at the start. The trees themselves are instantiated from templates, one for each
 * category page.
 */
#include "menus/missions/menu_mission_panel.h"

#include <algorithm>

#include "engine/assets/resources.h"
#include "engine/scene/template.h"
#include "engine/ui/widgets.h"
#include "menus/missions/menu_mission_button.h"

namespace kv {

std::vector<MenuMissionButton*> MenuMissionPanel::Missions() const {
  return buttonsParent->GetAllInChildren<MenuMissionButton>();
}

void MenuMissionPanel::OnEnable() {
  const std::vector<MenuMissionButton*> missions = Missions();
  for (MenuMissionButton* mission : missions) {
    // The values come first, since SetupVisuals picks its sprites by them.
    mission->SetupValues();
    mission->SetupVisuals();
  }
  // Only the one that is on takes notice.
  for (MenuMissionButton* mission : missions) mission->OnValueChanged();
}

void MenuMissionPanel::OnStart() {
  CreateLines();
  SelectFirstIncompleteMission();
}

void MenuMissionPanel::CreateLines() {
  constexpr float kClearance = 50;  // units from a button's centre
  lines.clear();
  lineRenderer->points.clear();
  for (const MenuMissionButton* mission : Missions()) {
    const Vec2 from = mission->Get<RectTransform>()->anchoredPosition;
    for (const MenuMissionButton* child : mission->children) {
      if (!child) continue;
      const Vec2 to = child->Get<RectTransform>()->anchoredPosition;
      // Both ends stop 50 units short of the button centres: from (0, 0) to (0, 200) the line runs
      // from (0, 50) to (0, 150). Centres less than 100 apart would turn it round.
      const Vec2 gap = Normalized(to - from) * kClearance;
      const Line& line = lines.emplace_back(from.x + gap.x, from.y + gap.y, to.x - gap.x, to.y - gap.y);
      lineRenderer->points.insert(lineRenderer->points.end(), {line.start, line.end});
    }
  }
}

void MenuMissionPanel::SelectFirstIncompleteMission() const {
  const std::vector<MenuMissionButton*> missions = Missions();
  if (missions.empty()) return;
  // First means first in the order of Missions(). When every mission is done, the first of them
  // all is chosen.
  const auto open = std::ranges::find_if(missions, [](const auto* each) { return each->unlocked && !each->done; });
  const MenuMissionButton* chosen = open == missions.end() ? missions.front() : *open;
  chosen->Get<Toggle>()->SetOn(true);
  if (auto* list = Get<ScrollList>()) list->CenterOn(chosen->Owner());
}

void MenuMissionTrees::OnCreate() {
  for (size_t index = 0; index < pages.size(); ++index) {
    const std::string folder = fmt::format("MenuMissions/{}/", EnumName(static_cast<MissionCategory>(index)));
    // The index stands for the category, the page and the tab alike, so both lists must follow the
    // category order and be equally long. A tree that yields no object hides its tab.
    tabs[index]->SetActive(Instantiate(Resources::Load<Template>(folder + "Tree"), pages[index]) != nullptr);
    Instantiate(Resources::Load<Template>(folder + "Achievement"), achievements);
  }
}

}  // namespace kv
