#pragma once

#include "engine/scene/component.h"

namespace kv {

class Camera;
class Image;
class Text;

/// The objective's marker in the world: a square to fly through, and a pin that stays within sight however far it is.
class LandingHelperWorld : public Component {
 public:
  /// Each is a world canvas; the arrow is a child of the square.
  Ref<Object> landingSquare, landingArrow;
  Ref<Image> landingSquareImage, pinImage;
  Ref<Text> textETA, textDistance;
  /// The arrow's scale for each metre of distance.
  float scaleFactor = 0.001f;

  void initLandingHelper(Object* aircraftTransform);
  void SetSquareActive(bool value, bool hideSquare);
  void SetSquarePosition(Vec3 position) const { landingSquare->SetPosition(position); }
  /// From the aircraft, in metres.
  float GetDistanceToObjective() const;

  void Describe(Fields& fields) override;
  /// After the screen's marker, which follows a moving objective.
  static constexpr int kOrder = 201;
  void OnLateUpdate() override;

 private:
  /// Returns the arrow's distance from the aircraft.
  float PlaceArrow(float distance) const;
  void ScaleArrow(float distanceLandingArrow) const;

  Ref<Object> playerTransform;
  Ref<Object> skydomeTransform;
  Ref<Camera> mainCamera;
  bool usingLandingArrow = false;
  bool usingText = false;
  bool isEnabled = false;
  bool isSquareActive = false;
  bool inited = false;
};

}  // namespace kv
