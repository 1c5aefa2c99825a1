#pragma once

// A city's marker on the globe, with the label that lists its airports.

#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"

namespace kv {

class Button;
class EarthCanvasWorldManager;
class Image;
class MenuFreeFlightLocation;
class Text;
class UIEarthCityComponent;

/// One airport of a label. Its object is named by the airport's id.
class UIEarthAirportComponent : public Component {
 public:
  Sprite sptIsSelected;
  Sprite sptIsNotSelected;
  bool isSelected = false;
  Ref<Image> myImage;
  Ref<UIEarthCityComponent> earthCityComponent;
  std::string myAirportName;

  void onClick();
  void setSelected(bool isCitySelected);
  void Describe(Fields& fields) override;
};

/// The marker. It fades as its city turns away, and its label slides open while the city is selected.
class UIEarthCityComponent : public Component {
 public:
  enum State { kClosed, kOpen, kOpening, kClosing };

  Ref<RectTransform> myRect;
  Ref<Object> imageSelected;
  bool isSelected = false;
  /// The label, its bars, and what is written on each.
  Ref<Object> baseObj;
  std::vector<Ref<RectTransform>> lstLines;
  std::vector<Ref<Object>> lstTexts;
  std::vector<Ref<UIEarthAirportComponent>> lstAirports;
  int state = kClosed;
  Vec2 sizeDeltaClosed;
  std::vector<Vec2> sizeDeltaOpened;
  Ref<EarthCanvasWorldManager> earthCanvas;
  /// 1 for the city nearest to the camera, 0 for the farthest.
  float fadeValue = 1;
  float fadeValueUnclamped = 1;
  std::vector<Ref<Image>> lstImages;
  std::vector<Ref<Button>> lstButtons;
  std::vector<Ref<Text>> lstTextLabels;
  Ref<MenuFreeFlightLocation> menuFreeFlightLocation;
  std::string myCityName;
  bool inited = false;
  /// The globe's angles at which the city faces the camera.
  Vec3 rotationForCenterOnScreen;

  /// Adds a bar to the label; only before `init`.
  void AddAirport(const std::string& id, const std::string& title);
  void init();
  void setState(int newState);
  void setSelected(bool isCitySelected, bool lastSelected);
  void onClick();
  void toggleEarthAirportComponents(UIEarthAirportComponent* earthAirport);

  void Describe(Fields& fields) override;
  void OnUpdate() override;

 private:
  void Fade();
  /// Moves the label down as far as it would reach above the globe's picture, where the tabs lie.
  void KeepLabelOnPicture();
  void Open();
  void Close();
};

/// Lifts a city's anchor off the middle of the globe.
class UIDeslocCityFromEarth : public Component {
 public:
  float distance = 10;

  void Describe(Fields& fields) override { KV_FIELDS(distance); }
  void OnUpdate() override { Owner()->SetLocalPosition(Owner()->LocalRotation() * kForward * distance); }
};

/// Keeps a label upright on a turned parent.
class UIAuxOnEditMode : public Component {
 public:
  Ref<RectTransform> myRect;
  Ref<RectTransform> airport;

  void Describe(Fields& fields) override { KV_REQUIRED(myRect, airport); }
  void OnUpdate() override { airport->SetAngle(360 - myRect->Owner()->LocalAngles().z); }
};

/// Turns its object towards a camera.
class UIAlwaysLookToCamera : public Component {
 public:
  Ref<Object> cameraTransform;

  void Describe(Fields& fields) override { KV_REQUIRED(cameraTransform); }
  void OnUpdate() override { Owner()->LookAt(cameraTransform->Position()); }
};

}  // namespace kv
