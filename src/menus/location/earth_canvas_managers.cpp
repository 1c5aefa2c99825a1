/*
 * Keeps flat markers on the canvas over anchor objects that turn with the globe. `PlaceCities`
 * builds an anchor and a marker for each city once, and every update then projects the anchors to
 * marker positions and hands out fade values, which the markers apply themselves. The orthographic
 * manager projects by scaling offsets from the camera, the perspective one asks its camera for
 * screen points. Anchors and markers are matched by index alone, so their lists must keep the same
 * order.
 */
#include "menus/location/earth_canvas_managers.h"

#include "engine/render/camera.h"
#include "engine/scene/template.h"
#include "engine/ui/widgets.h"
#include "menus/location/city_marker.h"
#include "world/streaming/city_index.h"

namespace kv {
namespace {

/// A chosen city stands this far left of the globe's middle and below it, in degrees, which leaves its label room.
constexpr Vec2 kRoomForLabel{14, 2};

}  // namespace

void CityProjection::toggleEarthCityComponents(const UIEarthCityComponent* earthCity) {
  for (UIEarthCityComponent* city : cityComponents) {
    if (!earthCity && city->isSelected) city->setSelected(true, true);
    if (earthCity && city != earthCity) city->setSelected(false, false);
  }
}

// Works on squared distances, scaled between the nearest and the farthest anchor. With squares
// from 4 to 16, a city at distance 3 gets 1 - (9 - 4) / 12, about 0.58. Each marker needs an
// anchor at its index.
void CityProjection::FadeMarkers(const Vec3& eye) const {
  float nearest = kInfinity;
  float farthest = 0;
  for (const Object* anchor : lstCities) {
    nearest = std::min(nearest, LengthSquared(anchor->Position() - eye));
    farthest = std::max(farthest, LengthSquared(anchor->Position() - eye));
  }
  for (size_t index = 0; index < cityComponents.size(); ++index) {
    cityComponents[index]->fadeValue =
        1 - InverseLerp(nearest, farthest, LengthSquared(lstCities[index]->Position() - eye));
  }
}

void EarthCanvasWorldManager::Describe(Fields& fields) {
  KV_REQUIRED(cameraMenu, cameraEarth, cameraAirportSpawn);
  KV_FIELDS(earthScale);
}

void EarthCanvasWorldManager::PlaceCities(Object* picture) {
  imagemOnGameUI = picture->Get<RectTransform>();
  for (const CityIndex& city : CityIndex::LoadAll()) {
    const auto latitude = static_cast<float>(city.latitude);
    const auto longitude = static_cast<float>(city.longitude);
    Object* anchor = Object::Create(city.id, Owner());
    anchor->SetLocalRotation(LookRotation(GlobeDirection(latitude, longitude)));
    auto* lift = anchor->Add<UIDeslocCityFromEarth>();
    // The globe's radius in the view: an orthographic size of 5 at a scale of 0.7 puts the anchors
    // 3.5 from the middle.
    lift->distance = cameraMenu->orthographicSize * earthScale;
    // Lifts the anchor at once, so that it is not left at the globe's middle until its component
    // first updates.
    lift->OnUpdate();
    lstCities.emplace_back(anchor);

    Object* marker = Instantiate("menus/city_marker", picture);
    marker->SetName(city.id);
    marker->GetInChildren<Text>(Search::All)->text = city.title;
    UIEarthCityComponent& component = *marker->Get<UIEarthCityComponent>();
    component.myCityName = city.id;
    // The inverse of the turn that leads to a point beside the city, which brings that point to
    // face the camera. For latitude 40 and longitude -74 the angles before inversion are 42 and
    // 60.
    component.rotationForCenterOnScreen =
        EulerAngles(Inverse(Euler(latitude + kRoomForLabel.y, -longitude - kRoomForLabel.x, 0)));
    for (const CityIndex::Airport& airport : city.airports) component.AddAirport(airport.id, airport.title);
    lstCitiesUI_UI.push_back(component.myRect);
  }
  setupCityComponents();
}

void EarthCanvasWorldManager::setupCityComponents() {
  if (!cityComponents.empty()) return;
  // The back reference set here is what a marker's `onClick` uses to close the other cities, so
  // this must run before any marker is clicked.
  for (const RectTransform* marker : lstCitiesUI_UI) {
    cityComponents.emplace_back(marker->Get<UIEarthCityComponent>())->earthCanvas = this;
  }
}

void EarthCanvasWorldManager::OnUpdate() {
  if (!imagemOnGameUI) return;
  const Vec3 eye = cameraMenu->Owner()->Position();
  // `orthographicSize` counts as half the picture's width: 700 canvas units at a size of 5 make 70
  // units a metre.
  const float unitsPerMetre = imagemOnGameUI->Size().x / 2 / cameraMenu->orthographicSize;
  for (size_t index = 0; index < lstCities.size(); ++index) {
    // Dropping z is the whole projection, which holds as long as the camera looks straight along
    // z.
    lstCitiesUI_UI[index]->anchoredPosition = Vec2(lstCities[index]->Position() - eye) * unitsPerMetre;
  }
  FadeMarkers(eye);
}

void EarthCanvasManager::Describe(Fields& fields) { KV_REQUIRED(myCamera, lstCities, lstCitiesUI); }

void EarthCanvasManager::OnStart() {
  // Cuts off markers that have no anchor, since the loops below index the anchors by marker.
  lstCitiesUI.resize(std::min(lstCitiesUI.size(), lstCities.size()));
  for (const RectTransform* marker : lstCitiesUI) cityComponents.emplace_back(marker->Get<UIEarthCityComponent>());
}

void EarthCanvasManager::OnUpdate() {
  for (size_t index = 0; index < lstCitiesUI.size(); ++index) {
    lstCitiesUI[index]->SetScreenPosition(myCamera->WorldToScreenPoint(lstCities[index]->Position()));
  }
  FadeMarkers(myCamera->Owner()->Position());
}

}  // namespace kv
