#pragma once

#include "engine/scene/component.h"

namespace kv {

class Camera;
class RectTransform;
class UIEarthCityComponent;

/// The direction from the globe's middle to a place given in degrees. Longitude 0 faces -z, and east is +x from there.
inline Vec3 GlobeDirection(float latitude, float longitude) { return Euler(latitude, -longitude, 0) * -kForward; }

/// Keeps city markers over their anchors on a globe, and fades them by their distance from its camera.
class CityProjection : public Component {
 public:
  /// Anchors that turn with the globe, and their markers in the same order.
  std::vector<Ref<Object>> lstCities;
  std::vector<Ref<UIEarthCityComponent>> cityComponents;

  /// Deselects every other city. With none, the selected city's label opens again.
  void toggleEarthCityComponents(const UIEarthCityComponent* earthCity);

 protected:
  void FadeMarkers(const Vec3& eye) const;
};

/// The globe itself, as an orthographic camera shows it in a picture on the canvas.
class EarthCanvasWorldManager : public CityProjection {
 public:
  /// The markers fade in the same frame in which they are placed.
  static constexpr int kOrder = -1;

  Ref<Camera> cameraMenu;
  std::vector<Ref<RectTransform>> lstCitiesUI_UI;
  /// The rect that the camera's picture fills; the markers are its children, placed from its middle.
  Ref<RectTransform> imagemOnGameUI;
  /// The globe's share of the camera's view.
  float earthScale = 0.7f;
  Ref<Object> cameraEarth;
  Ref<Object> cameraAirportSpawn;

  /// Gives every baked city an anchor at its latitude and longitude, and a marker on `picture`.
  void PlaceCities(Object* picture);
  void setupCityComponents();

  void Describe(Fields& fields) override;
  void OnUpdate() override;
};

/// The same for a perspective camera that draws on the whole screen.
class EarthCanvasManager : public CityProjection {
 public:
  Ref<Camera> myCamera;
  std::vector<Ref<RectTransform>> lstCitiesUI;

  void Describe(Fields& fields) override;
  void OnStart() override;
  void OnUpdate() override;
};

}  // namespace kv
