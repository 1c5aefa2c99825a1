#pragma once

// The view of the chosen airport from above, on which a spawn point is picked.

#include "engine/ui/pointer.h"
#include "menus/location/menu_free_flight_location.h"

namespace kv {

class Camera;
class MeshRenderer;
class RectTransform;

/// The map's camera, which is orthographic and looks straight down, and the pins that mark the choice.
class UIAirportsManager : public Component {
 public:
  Ref<Camera> myCamera;
  Ref<Object> pinHeliTransform;
  Ref<Object> pinAviaoTransform;

  void Describe(Fields& fields) override;
};

/// Marks the camera that taps on the map go through.
class EarthAuxSpawnCamera : public Component {
 public:
  Ref<Camera> myCamera;

  void Describe(Fields& fields) override;
};

/// What a spawn point's marker may carry; it does nothing by itself.
class SpawnButtonInfoPoser : public Component {
 public:
  Ref<MeshRenderer> meshrend;
  std::string spawnNameStr;
  float rotationPin = 0;
  float rotationPinHeli = 0;
  Ref<Object> MyTransform;
  int IndexAtAirportInfo = 0;
  Ref<ClickSpawn> clickSpawn;

  void Describe(Fields& fields) override;
};

/// The map's drag area. It owns the city's model, the bounds, the zoom and the pins.
class CameraDrag : public Component, public PressHandler, public DragHandler, public ScrollHandler {
 public:
  Vec2 dragOrigin;  ///< m from the camera
  Ref<Object> airport;
  Ref<Object> spawnPointsParent;
  /// Of the camera's position, m.
  float boundsMinX = 0, boundsMaxX = 0, boundsMinZ = 0, boundsMaxZ = 0;
  float perspectiveZoomSpeed = 0.5f;  ///< degrees for a pixel of pinch
  float orthoZoomSpeed = 2.5f;        ///< m for a pixel of pinch
  float minOrthoSize = 0;             ///< m
  float maxOrthoSize = 1;             ///< m
  Ref<Object> camTransform;
  Ref<RectTransform> myRect;
  bool initialized = false;
  /// The markers' scale when zoomed in, and when zoomed out over an airport 1000 m across.
  float MinScaleSpawnPoint = 3;
  float MaxScaleSpawnPoint = 2;
  Ref<UIAirportsManager> uiAirports;
  std::string lastCity = kNothingSelected;
  std::string lastAirport = kNothingSelected;
  Ref<ClickSpawn> clickSpawn;
  /// The loaded model, named like its city.
  Ref<Object> cityMenu;
  Ref<Object> spawnPointSelected;
  /// The last step of the wheel.
  float delta = 0;
  /// A drag is running.
  bool started = false;

  /// Shows the stored airport, and picks a spawn point there unless the stored one exists.
  void SetupBounds(bool firstSetup);
  void setupAirportMenu(const std::string& cityName);
  static void setLayerRecursivelly(Object* obj, int layerNew) { obj->SetLayerWithChildren(layerNew); }
  void setPinPosition();
  void CameraMove();
  /// From the screen to metres east and north of the camera.
  Vec2 ConvertPosition(const PointerEvent& eventData) const;
  /// Where a spawn point of the airport shows, in pixels from the bottom left.
  Vec2 ScreenPointOf(std::string_view spawnPoint) const;

  void Describe(Fields& fields) override;
  void OnCreate() override { Initialize(); }
  void OnEnable() override;
  void OnUpdate() override;
  void OnDestroy() override;
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& /*event*/) override { started = false; }
  void OnDrag(const PointerEvent& event) override;
  void OnScroll(const PointerEvent& event) override;

 private:
  void Initialize();
  void FindAirport();
  void ChooseSpawnPoint();
  Object* StoredSpawnPoint() const;
  void FrameAirport();
  void Zoom(float metres) const;
  void Pinch() const;
  void ScaleMarkers() const;

  /// An aeroplane was put on a heliport's pad, which must not carry over to the next airport.
  bool hadNoChoice_ = false;
};

/// The map's tap area, which turns a tap on a marker into the choice.
class ClickSpawn : public Component, public PressHandler, public DragHandler {
 public:
  Ref<UIAirportsManager> uiAirports;
  /// The pointer is down, and whether it has moved since.
  bool clicked = false;
  bool drag = false;
  Ref<Camera> myCamera;
  int loadedSpawnIndex = -1;
  Ref<CameraDrag> cameraDrag;

  void Describe(Fields& fields) override { KV_REQUIRED(cameraDrag); }
  void OnCreate() override;
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& /*event*/) override { drag = true; }

 private:
  void ChooseAt(const PointerEvent& event) const;
};

}  // namespace kv
