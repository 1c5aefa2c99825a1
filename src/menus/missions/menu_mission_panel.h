#pragma once

#include "engine/scene/component.h"

namespace kv {

class Lines;
class MenuMissionButton;

/// A link between two missions, in the tree's space.
struct Line {
  Line(float start_x, float start_y, float end_x, float end_y) : start(start_x, start_y), end(end_x, end_y) {}

  Vec2 start, end;
};

/// The tree of one category's missions.
class MenuMissionPanel : public Component {
 public:
  Ref<Object> buttonsParent;
  Ref<Lines> lineRenderer;
  std::vector<Line> lines;

  void CreateLines();
  void SelectFirstIncompleteMission() const;

  void Describe(Fields& fields) override { KV_REQUIRED(buttonsParent, lineRenderer); }
  void OnEnable() override;
  void OnStart() override;

 private:
  std::vector<MenuMissionButton*> Missions() const;
};

/// Puts what was baked from the mission files into the menu: a tree and an achievement for each category. A category
/// without missions loses its tab.
class MenuMissionTrees : public Component {
 public:
  /// In category order.
  std::vector<Ref<Object>> pages, tabs;
  Ref<Object> achievements;

  void Describe(Fields& fields) override { KV_REQUIRED(pages, tabs, achievements); }
  void OnCreate() override;
};

}  // namespace kv
