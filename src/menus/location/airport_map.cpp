/*
 * Shows a city's model from above and lets the player pan, zoom and tap a spawn point. SetupBounds
 * reads the stored city and airport, loads the model, chooses a spawn point and frames the camera.
 * The choice travels through the preferences: ChooseSpawnPoint and ClickSpawn store a name under
 * kSpawnPointKey, and setPinPosition reads it back to place the pins. Dragging and tapping share
 * ConvertPosition, so both measure metres from the camera.
 */
#include "menus/location/airport_map.h"

#include <algorithm>

#include "aircraft/kv_aircraft.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/platform/preferences.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "engine/ui/rect_transform.h"
#include "framework/kv_asset_bundle.h"
#include "menus/menu_audio_manager.h"
#include "world/streaming/asset_bundle_city_item_loader.h"

namespace kv {
namespace {

constexpr std::string_view kMapLayer = "KV_AIRPORT";
/// How far the map reaches around an airport's only spawn point, m.
constexpr float kLoneSpawnReach = 200;
constexpr float kPinOverMarker = 1.2f;
/// A notch of the wheel zooms as much as this many pixels of pinch.
constexpr float kPixelsPerNotch = 50;

std::string WorldFile(const std::string& name) { return Resources::DataFolder() + "/world_files/" + name; }

bool ShowsHelicopter() {
  const KVAircraft* aircraft = Scene::Find<KVAircraft>();
  return aircraft && aircraft->isHelicopter;
}

Object* FirstContaining(const Object& parent, std::string_view part) {
  for (Object* child : parent.Children()) {
    if (Contains(child->Name(), part)) return child;
  }
  return nullptr;
}

/// The first of `children` with `word` in its lower-cased name, else the parent's first child.
template <class Children>
Object* GroupNamed(const Object& parent, Children children, std::string_view word) {
  // Only the child's name is lower-cased, so `word` must be given in lower case.
  for (Object* child : children) {
    if (Contains(ToLower(child->Name()), word)) return child;
  }
  return parent.Child(0);
}

float HeldWithin(float value, float low, float high) {
  // A value past a limit lands 0.1 inside it: with a low limit of -50, -52 becomes -49.9.
  return value < low ? low + 0.1f : value > high ? high - 0.1f : value;
}

}  // namespace

void UIAirportsManager::Describe(Fields& fields) { KV_REQUIRED(myCamera, pinHeliTransform, pinAviaoTransform); }

void EarthAuxSpawnCamera::Describe(Fields& fields) { KV_REQUIRED(myCamera); }

void SpawnButtonInfoPoser::Describe(Fields& fields) {
  KV_FIELDS(meshrend, spawnNameStr, rotationPin, rotationPinHeli, MyTransform, IndexAtAirportInfo, clickSpawn);
}

void CameraDrag::Describe(Fields& fields) {
  KV_FIELDS(perspectiveZoomSpeed, orthoZoomSpeed, minOrthoSize, MinScaleSpawnPoint, MaxScaleSpawnPoint);
}

void CameraDrag::Initialize() {
  // Both OnCreate and SetupBounds call this, so whichever comes first does the work.
  if (std::exchange(initialized, true)) return;
  KVAssetBundle::GetAssetBundle(WorldFile("common"));
  uiAirports = Scene::Find<UIAirportsManager>(Search::All);
  if (uiAirports) camTransform = uiAirports->myCamera->Owner();
  myRect = Get<RectTransform>();
  clickSpawn = Scene::Find<ClickSpawn>(Search::All);
}

void CameraDrag::OnEnable() {
  // The aircraft, and with it the kind of pin, may have changed while the map was closed.
  if (spawnPointSelected) setPinPosition();
}

void CameraDrag::OnDestroy() { KVAssetBundle::UnloadAssetBundle(WorldFile("common")); }

void CameraDrag::setupAirportMenu(const std::string& cityName) {
  if (cityMenu && cityMenu->Name() == cityName) return;
  if (cityMenu) {
    // The bundle is found by the model's name, so this must come before the model is destroyed.
    KVAssetBundle::UnloadAssetBundle(WorldFile(cityMenu->Name()));
    DestroyNow(cityMenu);
  }
  cityMenu = Instantiate(KVAssetBundle::LoadAssetFromAssetBundle<Template>(WorldFile(cityName), cityName + "menu"));
  if (!cityMenu) return;
  // The plain city name is what the check for an unchanged city and the later unloading rely on.
  cityMenu->SetName(cityName);
  AssetBundleCityItemLoader::ReloadShader(cityMenu);
  // ClickSpawn casts its ray against this layer alone, so markers outside it couldn't be tapped.
  setLayerRecursivelly(cityMenu, Layers::Find(kMapLayer));
}

void CameraDrag::SetupBounds(bool /*firstSetup*/) {
  Initialize();
  const std::string city = Preferences::GetString(kCityKey);
  const std::string airportId = Preferences::GetString(kAirportKey);
  setupAirportMenu(city);
  // For an unchanged airport the camera, zoom and pins stay as the player left them.
  if (city == lastCity && airportId == lastAirport) return;
  lastCity = city;
  lastAirport = airportId;
  if (!uiAirports) return LogError("uiAirports null: ");
  try {
    FindAirport();
    ChooseSpawnPoint();
    FrameAirport();
  } catch (const std::exception& failure) {
    LogError("CameraDrag.SetupBounds exception: {}", failure.what());
  }
  setPinPosition();
}

void CameraDrag::FindAirport() {
  // Reversing a copy leaves the model's own order alone; if several children are named for
  // airports, the last one wins.
  std::vector<Object*> lastFirst = cityMenu->Children();
  std::ranges::reverse(lastFirst);
  const Ref<Object> airports = GroupNamed(*cityMenu, lastFirst, "airport");
  airport = airports->Find(lastAirport);
  spawnPointsParent = GroupNamed(*airport, airport->Children(), "spawnpoints");
}

Object* CameraDrag::StoredSpawnPoint() const {
  const std::string stored = Preferences::GetString(kSpawnPointKey);
  for (Object* point : spawnPointsParent->Children()) {
    if (point->Name() == Trim(stored)) return point;
  }
  return nullptr;
}

void CameraDrag::ChooseSpawnPoint() {
  // Reads and clears the flag in one step. If the previous airport had to fall back on its first
  // point, the stored name is ignored here even when a point bears it.
  spawnPointSelected = std::exchange(hadNoChoice_, false) ? nullptr : StoredSpawnPoint();
  if (spawnPointSelected) return;
  Object* helipad = ShowsHelicopter() ? FirstContaining(*spawnPointsParent, "Helipad") : nullptr;
  spawnPointSelected = helipad ? helipad : FirstContaining(*spawnPointsParent, "Runway");
  // A heliport has no runway, and the flight must still find where to start.
  hadNoChoice_ = !spawnPointSelected;
  if (hadNoChoice_) spawnPointSelected = spawnPointsParent->Child(0);
  // setPinPosition goes by the stored name, not by spawnPointSelected, so the choice must be
  // stored before it runs.
  Preferences::SetString(kSpawnPointKey, spawnPointSelected->Name());
}

void CameraDrag::FrameAirport() {
  const Vec3 chosen = spawnPointSelected->Position();
  camTransform->SetPosition({chosen.x - 10, airport->Position().y + 50, chosen.z});
  Bounds extent;
  for (const Object* point : spawnPointsParent->Children()) extent.Include(point->Position());
  // A single point spans no area, so the view takes 200 m each way, 400 m across.
  if (spawnPointsParent->ChildCount() == 1) extent = {chosen - kLoneSpawnReach, chosen + kLoneSpawnReach};
  const Vec3 size = extent.Size();
  // The camera may go half the airport's size beyond the outermost points: points from 0 to 1000
  // allow -500 to 1500.
  boundsMinX = extent.min.x - size.x / 2;
  boundsMaxX = extent.max.x + size.x / 2;
  boundsMinZ = extent.min.z - size.z / 2;
  boundsMaxZ = extent.max.z + size.z / 2;
  // The minimum of 1 keeps the divisions by this size and by the camera's size away from zero.
  maxOrthoSize = std::max({size.x, size.z, 1.0f});
  uiAirports->myCamera->orthographicSize = maxOrthoSize;
  ScaleMarkers();
}

void CameraDrag::ScaleMarkers() const {
  const float zoomedOut = uiAirports->myCamera->orthographicSize / maxOrthoSize;
  // With the default scales, an airport 4000 m across has markers of 3 fully zoomed in and 2 *
  // 4000 / 1000 = 8 fully zoomed out. Halfway they are 5.5.
  const Vec3 scale(Lerp(MinScaleSpawnPoint, MaxScaleSpawnPoint * maxOrthoSize / 1000, zoomedOut));
  for (Object* point : spawnPointsParent->Children()) point->SetLocalScale(scale);
  const Ref<Object> marker = spawnPointSelected->Child(0);
  for (Object* pin : {uiAirports->pinHeliTransform, uiAirports->pinAviaoTransform}) {
    // A marker's size is its point's scale times its own, and the pin takes that product 1.2
    // times: 2 * 0.5 * 1.2 = 1.2.
    pin->SetLocalScale(scale * marker->LocalScale() * kPinOverMarker);
  }
}

void CameraDrag::setPinPosition() {
  try {
    const Ref<Object> chosen = StoredSpawnPoint();
    // Read before spawnPointSelected is replaced, so an exception here leaves the former selection
    // in place.
    const Vec3 position = chosen->Position();
    spawnPointSelected = chosen;
    uiAirports->pinHeliTransform->SetActive(ShowsHelicopter());
    uiAirports->pinAviaoTransform->SetActive(!ShowsHelicopter());
    Vec3 angles = uiAirports->pinAviaoTransform->Angles();
    // Only the heading comes from the spawn point; the other two angles are the aeroplane pin's,
    // and both pins get them.
    angles.y = chosen->Angles().y;
    for (Object* pin : {uiAirports->pinHeliTransform, uiAirports->pinAviaoTransform}) {
      pin->SetPose(position, Euler(angles));
      setLayerRecursivelly(pin, Layers::Find(kMapLayer));
    }
    if (const auto* location = Owner()->GetInParent<MenuFreeFlightLocation>()) location->updateFrameCityAirport();
  } catch (const std::exception& failure) {
    LogError("CameraDrag.SetPinPosition: {}", failure.what());
  }
}

Vec2 CameraDrag::ConvertPosition(const PointerEvent& eventData) const {
  const Rect area = myRect->LocalRect();
  // Each axis is divided by its own half, so every edge is orthographicSize metres from the
  // middle. On an area 800 wide at size 500, a pointer 200 right of the middle gives 200 / 400 *
  // 500 = 250 m.
  return (myRect->ScreenToLocal(eventData.position) - area.Center()) / (area.Size() / 2.0f) *
         uiAirports->myCamera->orthographicSize;
}

Vec2 CameraDrag::ScreenPointOf(std::string_view spawnPoint) const {
  const Ref<Object> point = spawnPointsParent->Find(spawnPoint);
  // The reverse of ConvertPosition, with the world's z as the screen's y: 250 m east at size 500
  // is 0.5, or 200 units right of the middle on an area 800 wide.
  const Vec3 away = (point->Position() - camTransform->Position()) / uiAirports->myCamera->orthographicSize;
  const Rect area = myRect->LocalRect();
  return myRect->LocalToScreen(area.Center() + Vec2(away.x, away.z) * area.Size() / 2.0f);
}

void CameraDrag::OnPointerDown(const PointerEvent& event) {
  dragOrigin = ConvertPosition(event);
  started = true;
}

void CameraDrag::OnDrag(const PointerEvent& event) {
  if (!started || Input::TouchCount() > 1) return;
  const Vec2 pointer = ConvertPosition(event);
  // The camera moves against the pointer, so the ground seems to follow the finger. The rotation
  // turns the flat offset into the camera's own plane, and the height is kept below.
  const Vec3 moved = camTransform->LocalPosition() + camTransform->LocalRotation() * Vec3(dragOrigin - pointer, 0);
  dragOrigin = pointer;
  camTransform->SetLocalPosition(
      {HeldWithin(moved.x, boundsMinX, boundsMaxX), moved.y, HeldWithin(moved.z, boundsMinZ, boundsMaxZ)});
}

void CameraDrag::OnScroll(const PointerEvent& event) {
  // Without a selected point ScaleMarkers would have no marker to measure the pins by.
  if (started || Input::TouchCount() > 0 || !spawnPointSelected) return;
  delta = -event.scroll;
  // A scroll of 1 at the default speed gives -1 * 50 * 2.5 = -125 m, which zooms in.
  Zoom(delta * kPixelsPerNotch * orthoZoomSpeed);
  ScaleMarkers();
}

void CameraDrag::OnUpdate() {
  CameraMove();
  if (Input::TouchCount() == 2 && uiAirports) Pinch();
}

void CameraDrag::CameraMove() {
  // The finger that stays after a pinch is far from where the drag began, so it doesn't pan.
  if (Input::TouchCount() != 1) started = false;
}

void CameraDrag::Zoom(float metres) const {
  float& size = uiAirports->myCamera->orthographicSize;
  // The lower limit never exceeds the upper one: a minOrthoSize of 300 over a 100 m airport fixes
  // the size at 100. The 0.1 keeps the size above zero when minOrthoSize is 0.
  size = Clamp(std::max(size + metres, 0.1f), std::min(minOrthoSize, maxOrthoSize), maxOrthoSize);
}

void CameraDrag::Pinch() const {
  const Touch& first = Input::Touches()[0];
  const Touch& second = Input::Touches()[1];
  // Positive when the fingers approach: from 300 to 280 pixels apart gives 20, which at the
  // default speed adds 50 m and zooms out.
  const float closing = Distance(first.position - first.delta, second.position - second.delta) -
                        Distance(first.position, second.position);
  Camera& camera = *uiAirports->myCamera;
  if (camera.orthographic) return Zoom(closing * orthoZoomSpeed);
  // Keeps the angle strictly between 0 and 180 degrees, as a perspective view needs.
  camera.fieldOfView = Clamp(camera.fieldOfView + closing * perspectiveZoomSpeed, 0.1f, 179.9f);
}

void ClickSpawn::OnCreate() { uiAirports = Scene::Find<UIAirportsManager>(Search::All); }

void ClickSpawn::OnPointerDown(const PointerEvent& /*event*/) {
  clicked = true;
  // A second finger makes a pinch, not a tap.
  drag = Input::TouchCount() > 1;
}

void ClickSpawn::OnPointerUp(const PointerEvent& event) {
  clicked = false;
  if (const auto* marked = myCamera ? nullptr : Scene::Find<EarthAuxSpawnCamera>()) myCamera = marked->myCamera;
  // A press that moved or had a second finger is a pan or a pinch and chooses nothing.
  if (!myCamera || drag) return;
  try {
    ChooseAt(event);
  } catch (const std::exception& failure) {
    LogError("ClickSpawn.OnPointerUp: {}", failure.what());
  }
}

void ClickSpawn::ChooseAt(const PointerEvent& event) const {
  const Vec2 away = cameraDrag->ConvertPosition(event);
  // The offset is measured from CameraDrag's camera but added to this one's position, so both must
  // stand in the same place. Starting 500 higher lets the ray meet markers above the camera too.
  const auto hit = Physics::Raycast(myCamera->Owner()->Position() + Vec3(away.x, 500, away.y), kDown, kInfinity,
                                    LayerMask::Of({kMapLayer}));
  if (!hit || !Contains(hit->collider->Owner()->Name(), "menu_airport_spawn_point")) return;
  // Must come before setPinPosition, which replaces spawnPointSelected.
  if (auto* marker = cameraDrag->spawnPointSelected->GetInChildren<MeshRenderer>()) marker->SetEnabled(true);
  MenuAudioManager::playClickSound();
  // The collider belongs to the marker, and its parent is the spawn point whose name
  // StoredSpawnPoint looks for.
  Preferences::SetString(kSpawnPointKey, hit->collider->Owner()->Parent()->Name());
  cameraDrag->setPinPosition();
}

}  // namespace kv
