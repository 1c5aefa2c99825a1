#pragma once

#include "engine/ui/image.h"
#include "services/kv_wallet.h"

namespace kv {

class HUDManager;
class Text;

/// The end-of-flight screen. It credits the flight's time, and its minutes once more for a rewarded video.
class HudEndMissionManager : public Component {
 public:
  enum class TypeOfEnding { NEUTRAL, ACCOMPLISHED, FAIL };

  Ref<HUDManager> hudManager;
  Ref<Object> topbarMenu;
  /// The offer of the video, and what replaces it.
  Ref<Object> painelWatchVideo, painelVideoWatched;
  Sprite iconAccomplished, iconFailed;
  Ref<Image> icon;
  Ref<Text> textTittle, textFlightHourTotal;
  Ref<Object> panelButtonAccomplished, panelButtonFailed, panelButtonMissionFailed;
  Ref<Text> textTimePlayed, textVideoWatched, textTotal;
  bool videoWatched = false;
  int minutesPlayed = 0;

  void setupEndMission(TypeOfEnding typeOfEnding);
  void onClickShowVideo();
  static std::string getClock(int totalMinutes);

  void Describe(Fields& fields) override;
  void OnCreate() override;
  void OnEnable() override;
  void OnUpdate() override;
  void OnDisable() override;

 private:
  void OnRewardedCompleted(KVCurrencyName currencyName, float currencyAmount);
  void updateScreen();

  bool creditAdded = false;  ///< This flight's time was credited.
  float running_ = 0;        ///< Seconds that the game has run on behind the screen.
};

/// Makes the bonus button pulse.
class HUDDoubleHours : public Component {
 public:
  void OnCreate() override { firstScale = Owner()->LocalScale(); }
  void OnUpdate() override;

 private:
  Vec3 firstScale{1};
  float time = 0;  ///< s
  bool scaleUp = true;
};

}  // namespace kv
