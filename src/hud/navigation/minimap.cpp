/*
 * Shows the city's map picture and places the airports and the player's aircraft on it.
 * `AwakeCustom` has to run first: it finds the city, fits the rect to the city's proportions, and
 * only then converts the airports' positions, since the conversion scales by that rect. Each later
 * update sends the aircraft through the same conversion, and does nothing while the icon or the
 * aircraft is absent.
 */
#include "hud/navigation/minimap.h"

#include "engine/assets/resources.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "engine/ui/text.h"
#include "framework/kv_asset_bundle.h"
#include "session/game_manager.h"
#include "world/streaming/city_info.h"

namespace kv {
namespace {

constexpr Vec2 kIconSize{64};

Vec2 OnMap(Vec3 point) { return {point.x, point.z}; }

}  // namespace

void Minimap::AwakeCustom(const std::vector<Ref<Object>>& airports) {
  cityInfo = Scene::Find<CityInfo>();
  if (cityInfo) ShowCity();
  for (const Object* airport : airports) {
    const Ref<Object> marker = Instantiate("MiniAirportinho", Owner());
    marker->SetName(airport->Name());
    marker->Get<RectTransform>()->anchoredPosition = CanvasPosition(airport->Position() - GameManager::WorldOffset());
    marker->GetInChildren<Text>(Search::All)->text = airport->Name();
  }
  Object* icon = Object::Create("Airplane Icon", Owner());
  icon->SetLayer(Layers::Find("UI"));
  airplaneTransform = icon->Add<RectTransform>();
  airplaneTransform->Place(Anchor::Center, Vec2(0), kIconSize);
  icon->Add<Image>()->sprite = airplaneIcon;
}

void Minimap::ShowCity() {
  const std::string& city = cityInfo->cityName;
  RawImage& picture = *Get<RawImage>();
  picture.texture = KVAssetBundle::LoadAssetFromAssetBundle<Texture>(Resources::DataFolder() + "/world_files/" + city,
                                                                     city + "_minimap");
  const Vec2 extent = OnMap(cityInfo->cityBounds.Size());
  // A city that is flat in either direction has no shape to fit, and the next line would divide by
  // zero.
  if (extent.x <= 0 || extent.y <= 0) return;
  // The smaller scale keeps the whole city inside the old rect: 400 x 400 for a city of 20000 x
  // 10000 gives 0.02 and 0.04, so the rect becomes 400 x 200.
  const Vec2 scales = picture.Transform()->Size() / extent;
  picture.Transform()->SetSize(extent * std::min(scales.x, scales.y));
}

Vec2 Minimap::CanvasPosition(Vec3 worldPosition) const {
  if (!cityInfo || cityInfo->cityBounds.IsEmpty()) return Vec2(0);
  const Bounds& bounds = cityInfo->cityBounds;
  // The share runs from -0.5 at one edge to 0.5 at the other: 5000 right of the centre of a 20000
  // wide city is 0.25, or 100 units on a 400 wide rect.
  const Vec2 share = OnMap(worldPosition - bounds.Center()) / glm::max(OnMap(bounds.Size()), Vec2(1));
  // An aircraft that has left the map waits at its edge.
  return glm::clamp(share, -0.5f, 0.5f) * Get<RectTransform>()->Size();
}

void Minimap::Show(Vec3 airplanePos, float heading) {
  if (!airplaneTransform) return;
  airplaneTransform->anchoredPosition = CanvasPosition(airplanePos);
  airplaneTransform->SetAngle(heading);
}

void Minimap::ShowPlayer() {
  if (!GameManager::AircraftTransform) return;
  // Only the horizontal part of the forward axis counts, so climbing or diving doesn't turn the
  // icon.
  Show(GameManager::AircraftPosition(),
       SignedAngle(Horizontal(GameManager::AircraftTransform->Forward()), kForward, kUp));
}

}  // namespace kv
