#pragma once

#include "engine/ui/image.h"
#include "missions/mission_category.h"

namespace kv {

class MenuMissionInfo;
class Text;
class Toggle;

/// One mission in its category's tree. It stands on a toggle.
class MenuMissionButton : public Component {
 public:
  /// For the button's own image, and for that of its first child.
  using Look = std::array<Sprite, 2>;

  MissionCategory category = MissionCategory::Private;
  int number = 0;
  std::string title;
  /// The aircraft that it may be flown with.
  std::vector<std::string> airplaneBundles;
  std::string description;
  /// The name of its picture, which is loaded only while it is shown.
  std::string image;
  /// The missions drawn below it.
  std::vector<Ref<MenuMissionButton>> children;
  Look lockedSprites, unlockedSprites, doneSprites;
  bool unlocked = false;
  bool done = false;
  /// The card that describes the chosen mission.
  Ref<MenuMissionInfo> missionInfo;
  /// Its own toggle.
  Ref<Toggle> button;

  /// Such as "Private 1 - First Flight".
  static std::string MissionName(MissionCategory category, int number, std::string_view title);
  std::string MissionName() const { return MissionName(category, number, title); }
  void SetupValues();
  void SetupVisuals() const;
  void OnValueChanged();

  void Describe(Fields& fields) override;

 private:
  void FindParts();
};

/// The card that describes the chosen mission, and the tabs of the categories.
class MenuMissionInfo : public Component {
 public:
  Ref<Image> image;
  Ref<Text> textNumber, textName, textDescription;
  std::vector<Ref<Toggle>> categoryBtns;

  static void OnMissionCategorySelected(int category);

  void Describe(Fields& fields) override;
  void OnStart() override;
};

}  // namespace kv
