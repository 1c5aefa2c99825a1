#pragma once

#include "engine/scene/component.h"

namespace kv {

class HUDManager;
class Image;
class KVAircraft;
class RectTransform;
class Text;

/// The screen's marker of a mission's objective, with the time and distance to it. Off screen, it waits at the edge
/// and points there.
class LandingHelper : public Component {
 public:
  /// Which parts are drawn in the world rather than on the screen.
  enum class DrawSetting { ScreenSpace, WorldPositionArrow, WorldPositionArrowAndText };

  static inline Ref<LandingHelper> Instance;

  DrawSetting drawSetting = DrawSetting::ScreenSpace;
  Ref<Text> textETA, textDistance;
  Ref<Image> spinningArrow;
  /// Drawn pointing down.
  Ref<Image> objectivePin;
  Ref<HUDManager> hudManager;

  bool useWorldPositionArrow = false;
  bool useWorldPositionText = false;
  std::string etaTxt, distanceTxt;
  bool isEnabled = false;
  bool objectiveOnScreen = true;
  /// In the scene.
  Vec3 objectivePosition;
  /// Followed while the objective is not static.
  Ref<Object> targetTransform;
  bool isTargetStatic = true;

  void AwakeCustom();
  void StartCustom(KVAircraft* player);
  void SetTargetActive(bool value, bool hideSquare, bool staticTarget);
  void SetTargetPosition(Vec3 position);
  void SetTargetPosition(Object* target) { targetTransform = target; }

  /// "7:05", or "---" from 99 minutes on.
  static std::string FormatETA(float metres, float metresPerSecond);
  /// "999 m", "1.0 km", "331 ft" or "0.6 mi".
  static std::string FormatDistance(float metres, bool imperial);

  void Describe(Fields& fields) override;
  /// Late, and after the cameras, so that the marker doesn't trail the picture.
  static constexpr int kOrder = 200;
  void OnLateUpdate() override;

 private:
  void OnWorldOffsetChanged(Vec3 offset);
  void RefreshTexts();
  void PlaceMarker();

  Ref<RectTransform> targetRect;
  Ref<KVAircraft> aircraft;
  float textCounter = 0;  ///< s since the texts were refreshed
};

}  // namespace kv
