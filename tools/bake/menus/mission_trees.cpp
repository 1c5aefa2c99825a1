// The menu's tree of each mission category, and the achievement for finishing it, from the mission files.

#include <fmt/format.h>

#include <algorithm>

#include "bake/content.h"
#include "bake/missions/mission_file.h"
#include "bake/plan.h"
#include "engine/core/names.h"
#include "engine/core/text.h"

namespace kv::bake {
namespace {

// In canvas units.
constexpr float kRowHeight = 132;
constexpr float kColumnWidth = 212;
/// From the tree's upper and lower edge to the middle of a button.
constexpr float kMargin = 54;
constexpr int kButtonsInRow = 2;

/// Each mission stands below all that lead to it, in the first row there that has room.
std::vector<int> Rows(const std::vector<MissionFile>& missions) {
  std::vector<int> rows;
  for (const MissionFile& mission : missions) {
    int row = 0;
    for (size_t earlier = 0; earlier < rows.size(); ++earlier) {
      // Only missions listed earlier are asked, so a link back to a lower number moves nothing
      // down. If 1 leads to 2, 3 and 4, the rows are 0, 1, 1 and 2: row 1 is full with two
      // buttons, and 4 slips below it.
      if (std::ranges::count(missions[earlier].leadsTo, mission.number) > 0) row = std::max(row, rows[earlier] + 1);
    }
    while (std::ranges::count(rows, row) >= kButtonsInRow) ++row;
    rows.push_back(row);
  }
  return rows;
}

Data Part(std::string_view name, const Data& parameters) {
  return Data::Map({{"include", fmt::format("fragments/menus/parts/{}", name)}, {"with", parameters}});
}

Data Tree(const std::vector<MissionFile>& missions) {
  const std::vector<int> rows = Rows(missions);
  Data buttons = Data::List();
  for (int index = 0; const MissionFile& mission : missions) {
    const int row = rows[index];
    // Counts the earlier missions in this row, so the first gets 0 and the second 1. It also steps
    // `index` on, which is why `row` is read before it.
    const auto column = static_cast<float>(std::count(rows.begin(), rows.begin() + index++, row));
    const auto columns = static_cast<float>(std::ranges::count(rows, row));
    Data leadsTo = Data::List();
    for (const int number : mission.leadsTo) {
      // A link to a mission that isn't in this category's list gives a null entry, so no path
      // names a button that the tree lacks.
      const bool written = std::ranges::count(missions, number, &MissionFile::number) > 0;
      leadsTo.Push(written ? Data(fmt::format("../Mission {}", number)) : Data());
    }
    // A row is centred on x = 0: two buttons stand at -106 and 106, a single one at 0. y runs down
    // from the tree's upper edge, so row 1 lies at -54 - 132 = -186.
    buttons.Push(Part("mission_button", Data::Map({{"x", (column - (columns - 1) / 2) * kColumnWidth},
                                                   {"y", -kMargin - static_cast<float>(row) * kRowHeight},
                                                   {"category", EnumName(mission.category)},
                                                   {"number", mission.number},
                                                   {"title", mission.title},
                                                   {"description", mission.description},
                                                   {"aircraft", mission.aircraft},
                                                   {"picture", mission.PictureName()},
                                                   {"leadsTo", leadsTo}})));
  }
  // Three rows give 2 * 54 + 2 * 132 = 372. `missions` may not be empty, as the greatest of no
  // rows is undefined; BakeMissionTrees makes a category only along with its first mission.
  const float height = 2 * kMargin + static_cast<float>(std::ranges::max(rows)) * kRowHeight;
  return Part("mission_tree", Data::Map({{"height", height}, {"missions", buttons}}));
}

// The kind is joined from the category's name, such as MISSION_PRIVATE, so renaming a category
// changes it too.
Data Achievement(const MissionFile& last) {
  return Part("achievement", Data::Map({{"text", "Complete " + last.title},
                                        {"kind", "MISSION_" + ToUpper(EnumName(last.category))},
                                        {"number", last.number},
                                        {"key", last.title},
                                        {"sprite", "icon:emoji_events"}}));
}

void BakeMissionTrees(Output& output) {
  std::map<MissionCategory, std::vector<MissionFile>> categories;
  // The files come sorted by category and number, and each list keeps that order. Rows relies on
  // it, and so does `missions.back()`, which has to be the category's highest number.
  for (const MissionFile& mission : ReadMissionFiles()) categories[mission.category].push_back(mission);
  for (const auto& [category, missions] : categories) {
    const std::string folder = fmt::format("MenuMissions/{}/", EnumName(category));
    output.WriteTemplate(folder + "Tree", Tree(missions));
    // Helicopter missions have no kind of achievement.
    if (category != MissionCategory::Helicopter)
      output.WriteTemplate(folder + "Achievement", Achievement(missions.back()));
  }
}

void PlanMissionTrees(Plan& plan) {
  plan.push_back(
      {"menu/missions",
       {"content/missions", "content/fragments", "content/constants.json", "tools/bake/menus", "tools/bake/missions"},
       BakeMissionTrees});
}

KV_BAKE_STEP(PlanMissionTrees);

}  // namespace
}  // namespace kv::bake
