/*
 * Keeps one piece of scenery in step with the camera. CustomUpdate compares the distance with a
 * range tied to the far plane, and Show then either raises requestLoading or, once the content is
 * there, switches it on. The request is answered through OnAssetLoaded or OnAssetFailed, after
 * which no new one is raised.
 */
#include "world/streaming/asset_bundle_city_item_loader.h"

#include "engine/core/text.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/template.h"

namespace kv {
namespace {

/// The share of the camera's height by which a terrain sinks.
constexpr float kSinkShare = 0.1f;
constexpr float kRangeInFarPlanes = 2;

// Lists parents before their children. FlattenTerrain needs the finished list first, because
// moving objects during the walk would change the child lists it runs over.
void CollectTree(Object* object, std::vector<Object*>& all) {
  all.push_back(object);
  for (Object* child : object->Children()) CollectTree(child, all);
}

}  // namespace

// The order of the tests decides: a name with both "forest" and "terrain" is a tree, and the
// parent counts only when neither word is there.
void AssetBundleCityItemLoader::Classify() {
  const std::string name = ToLower(Owner()->Name());
  const bool underAirports = Owner()->Parent() && Contains(ToLower(Owner()->Parent()->Name()), "airports");
  itemType = Contains(name, "forest")    ? ItemType::Tree
             : Contains(name, "terrain") ? ItemType::Terrain
             : underAirports             ? ItemType::Airport
                                         : ItemType::Undefined;
}

void AssetBundleCityItemLoader::Show() {
  if (!loaded) {
    // isVisible stays false here, so CustomUpdate calls Show again each time while in range, until
    // the content arrives.
    requestLoading = !failed_;
    return;
  }
  if (hasChild) child->SetActive(true);
  isVisible = true;
  started = true;
}

void AssetBundleCityItemLoader::Hide() {
  isVisible = false;
  if (hasChild) child->SetActive(false);
}

void AssetBundleCityItemLoader::CustomUpdate(float cameraHeight, float farClipPlane, Vec3 cameraPosition) {
  CalculateDistanceFromCamera(cameraPosition);
  const bool inRange = distanceFromCamera <= kRangeInFarPlanes * farClipPlane;
  if (inRange != isVisible) inRange ? Show() : Hide();
  // With the camera 1000 m up, the surface lies 100 m lower.
  if (isVisible && hasTerrain) terrain->SetLocalPosition(kDown * (cameraHeight * kSinkShare));
}

void AssetBundleCityItemLoader::CalculateDistanceFromCamera(Vec3 cameraPosition) {
  distanceFromCamera = Distance(Owner()->Position(), cameraPosition);
}

void AssetBundleCityItemLoader::OnAssetLoaded(const Template& source) {
  requestLoading = false;
  if (loaded) return;
  Object* instance = InstantiateInactive(source, Owner());
  instance->SetName(Owner()->Name());
  instance->SetLocalPosition(Vec3(0));
  instance->SetLocalRotation(Quat());
  instance->SetLocalScale(Vec3(1));
  ReloadShader(instance);
  instance->SetActive(true);
  // Must run before Child(0) is read: it moves the instance below a new holder, and Hide has to
  // switch off that holder with all its parts.
  if (itemType == ItemType::Terrain) FlattenTerrain(instance);
  child = Owner()->Child(0);
  hasChild = child != nullptr;
  loaded = true;
  // Shown even if the camera has left meanwhile; the next CustomUpdate then hides it.
  Show();
}

void AssetBundleCityItemLoader::OnAssetFailed() {
  requestLoading = false;
  failed_ = true;
}

// Measures afresh instead of reading distanceFromCamera, so the answer doesn't depend on an
// earlier CustomUpdate. Failed content doesn't count.
bool AssetBundleCityItemLoader::IsMissing(float farClipPlane, Vec3 cameraPosition) const {
  return !loaded && !failed_ && Distance(Owner()->Position(), cameraPosition) <= kRangeInFarPlanes * farClipPlane;
}

void AssetBundleCityItemLoader::FlattenTerrain(Object* instance) {
  Object* holder = Object::Create("child-" + instance->Name(), Owner());
  std::vector<Object*> parts;
  CollectTree(instance, parts);
  for (Object* part : parts) {
    part->SetParent(holder);
    if (part->Name().ends_with("_renderer") && part->Get<Renderer>()) terrain = part;
  }
  hasTerrain = terrain != nullptr;
}

void AssetBundleCityItemLoader::ReloadShader(Object* loaded) {
  struct Rule {
    std::string_view namePart;
    int queue;
  };
  constexpr Rule kRules[] = {{"OmniSimple", 5000}, {"Terrain", 2500}, {"Turbo", 2600}};
  if (!loaded) return;
  for (const Renderer* renderer : loaded->GetAllInChildren<Renderer>(Search::All)) {
    Material* material = renderer->material.get();
    if (!material || !material->GetShader()) continue;
    const Asset<Shader> own = Shader::Find(material->GetShader()->Name());
    if (!own) continue;
    // Put back after the change of shader, so that a material which no rule matches keeps its
    // queue.
    const int queue = material->state.queue;
    material->SetShader(own);
    material->state.queue = queue;
    // The last match wins: a shader with both "Terrain" and "Turbo" in its name ends at 2600.
    for (const Rule& rule : kRules) {
      if (Contains(own->Name(), rule.namePart)) material->state.queue = rule.queue;
    }
  }
}

}  // namespace kv
