#pragma once

#include "engine/scene/component.h"
#include "hud/navigation/marker_room.h"

namespace kv {

class HUDManager;
class Image;
class KVAircraft;
class RectTransform;
class Text;

/// The screen's marker of a mission's objective, with the time and distance to it. Off screen, or behind the HUD, it
/// waits at the edge of the free part of the screen, in the objective's direction, and points there. Its pin and label
/// keep whole inside its area and clear of the HUD's controls and readouts.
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
  /// Holds the two texts, which it moves beside the objective.
  Ref<RectTransform> label;
  Ref<HUDManager> hudManager;
  /// What the marker keeps clear of: each of these as a whole, and each child of those in `clearOfEachIn`. Only what
  /// they draw counts, so a hidden button or a shut drawer's panel takes no room.
  std::vector<Ref<Object>> clearOf, clearOfEachIn;

  bool useWorldPositionArrow = false;
  bool useWorldPositionText = false;
  std::string etaTxt, distanceTxt;
  bool isEnabled = false;
  bool objectiveOnScreen = true;
  /// The objective is in sight behind the HUD, and its label stands beside the pin that points at it.
  bool labelBesidePin = false;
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
  /// The marker's area and what is taken in it, in pixels.
  MarkerRoom Room() const;
  /// Beside the objective: true when its pin and the label fit there.
  bool PlaceOnScreen(const MarkerRoom& room, Vec2 objective);
  /// At the last free place on the way from the area's middle to its edge, in the objective's direction.
  void PlaceAtEdge(const MarkerRoom& room, Vec2 direction);
  /// At the free place nearest an objective that the HUD hides, pointing at it.
  void PlaceBeside(const MarkerRoom& room, Vec2 objective);
  void PointPin(Vec2 place, Vec2 direction);
  /// Where the label's centre fits whole beside what marks the objective, below it first; none where it fits nowhere.
  std::optional<Vec2> LabelPlace(const MarkerRoom& room, const Rect& mark) const;
  /// The pixels of a canvas unit.
  float Scale() const;

  Ref<RectTransform> targetRect;
  Ref<KVAircraft> aircraft;
  float textCounter = 0;  ///< s since the texts were refreshed
};

}  // namespace kv
