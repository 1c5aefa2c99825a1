#pragma once

#include "engine/ui/image.h"
#include "missions/mission_category.h"

namespace kv {

class Slider;
class Text;

/// The pilot's record: hours, rank, licences, badges and achievements.
class MenuProfile : public Component {
 public:
  static constexpr float STUDENT_HOURS = 10;
  static constexpr float PRIVATE_HOURS = 20;
  static constexpr float COMMERCIAL_HOURS = 35;
  static constexpr float ACE_HOURS = 50;
  static constexpr int privateMissionTotal = 5;
  static constexpr int commercialMissionTotal = 7;
  static constexpr int warMissionTotal = 6;
  static constexpr int exhibitionMissionTotal = 5;

  Ref<RawImage> playerAvatar;
  Ref<Text> playerName, rankingText, flightHoursText, aircraftOwnedText;
  /// Each has a child "Card Locked".
  Ref<Object> studentCard, privateCard, commercialCard, aceCard;
  Ref<Object> privateBadge, commercialBadge, warBadge, exhibitionBadge;
  Color unlockedColor = kWhite;
  Color lockedColor{0, 0, 0, 0.5f};
  Ref<Text> percentageAchievment;
  Ref<Slider> sliderAchievment;

  /// Starts it while the panel is still closed.
  void StartCustom();
  void InitializeProfile();
  void UpdateSkillLevel(const Object* skillCard, float requiredHours) const;
  void UpdateMissionBadge(const Object* missionBadge, MissionCategory category, int categoryTotal) const;
  static void ShowLeaderboard();

  void Describe(Fields& fields) override;
  void OnEnable() override;
  void OnStart() override { StartCustom(); }

 private:
  void ShowPlayer(const Asset<Texture>& avatar, const std::string& name);
  void UpdateAchievements() const;

  float flightHours = 0;
  /// The profile has been filled in once.
  bool initialized = false;
  bool Started = false;
};

/// One row of the achievements.
class AchievmentLine : public Component {
 public:
  enum class TypeOfAchievment {
    MISSION_PRIVATE,
    MISSION_COMMERCIAL,
    MISSION_EXHIBITION,
    MISSION_WAR,
    FLIGHT_HOUR,
    AIRCRAFT,
    ANYTHING_PLAYER_PREF
  };

  /// The tick.
  Ref<Object> isDone;
  /// A mission's number, or hours.
  float auxNumber = 0;
  /// A mission's title, an aircraft or a marker.
  std::string auxText;
  TypeOfAchievment typeOfAchievment = TypeOfAchievment::MISSION_PRIVATE;
  bool isThisLineDone = false;

  void setupLine();

  void Describe(Fields& fields) override;

 private:
  bool IsEarned() const;
};

/// Marks the list of achievements.
class AchievmentCheck : public Component {};

/// Marks the menu's canvas.
class OutroMenuManager : public Component {};

}  // namespace kv
