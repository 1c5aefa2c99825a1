#pragma once

#include "engine/scene/component.h"

namespace kv {

class Camera;
class Image;
class Text;

/// The label that hangs at another player's aircraft. It faces the camera, keeps its size on the screen, fades with
/// distance, and shows in turn their name, aircraft, distance and altitude.
class HUDUserName {
 public:
  enum class HudInfoType { PlayerName, AircraftName, Distance, Altitude, Length };

  /// `followed` is the player's networked object. The two texts are shown as they are, never as markup.
  HUDUserName(Object* followed, std::string name, std::string aicraftName, int userFlag, Object* parentHUD,
              Camera* mainCam);

  void Update();
  void Show(std::string_view label);
  /// Destroys the label's object after `time` seconds.
  void Destroy(float time);

  std::string userName;
  std::string aircraftName;
  int flagIndex;
  float distance = 0;  ///< m, as last shown
  float altitude = 0;  ///< m, as last shown
  Ref<Object> transform;
  Ref<Text> text;
  Ref<Camera> camera;
  Ref<Image> flagImg;
  /// The marker around the aircraft.
  Ref<Image> targetImage;
  float TimeToCalculate = 0;     ///< s since the figure was refreshed
  float TimeToChangeInfo = 0;    ///< s since the information changed
  float DistanceFromPlayer = 0;  ///< m
  HudInfoType hudInfoType = HudInfoType::PlayerName;
  /// The whole label is switched off, as it is until it first has a place.
  bool IsHidden = true;
  /// The marker is off because the aircraft is near.
  bool isKVHidden = false;
  float scaleMultiplier = 1;

 private:
  void Place();
  /// `height` is the aircraft's place on the screen, as a share of its height from the bottom.
  void KeepClearOfTheTop(float height);
  void Fade();
  void ShowInformation();
  bool IsRefreshDue();
  void ShowDistance();
  void ShowLength(std::string_view caption, float metres);

  Ref<Object> object_;
  /// The label and the flag hang below the marker.
  bool labelBelow_ = false;
};

}  // namespace kv
