/*
 * Builds tables of height offsets from the renderers in a scene, and raises objects by them.
 * GetObjects collects object and shader names with offsets of zero, and ApplyOffsets reads the
 * same tables back for the city named in `city`. Two smaller components drop children onto what
 * lies below them and set the base map distance of terrains.
 */
#include "world/streaming/scenery/scenery_adjusters.h"

#include <algorithm>

#include "engine/physics/physics.h"
#include "engine/render/material.h"
#include "engine/scene/scene.h"
#include "world/streaming/ground/city_ground.h"

namespace kv {
namespace {

template <class List>
auto FindNamed(List& list, const std::string& name) -> decltype(&list.front()) {
  const auto found = std::ranges::find(list, name, &List::value_type::name);
  // The pointer leads into the list itself, so it must not be kept once the list grows or is
  // sorted.
  return found == list.end() ? nullptr : &*found;
}

}  // namespace

void AdjustTerrainOffset::ApplyOffsets() const {
  const CityOffsetConfigs* config = city.empty() ? nullptr : FindNamed(cityConfigs, city);
  if (!config) return;
  const std::vector<Renderer*> renderers = Scene::FindAll<Renderer>();
  for (const TerrainOffsetConfigItem& item : config->items) {
    const TerrainOffsetConfig* shader = FindNamed(shaderConfigs, item.shaderOffset);
    // Without a shader entry the item's own offset counts alone; 2 for the item and 0.5 for the
    // shader give a lift of 2.5. It is added to the present position, so a second call raises the
    // objects again.
    const Vec3 lift = kUp * (item.itemOffset + (shader ? shader->offset : 0));
    for (const Renderer* renderer : renderers) {
      if (renderer->Owner()->Name() == item.name) renderer->Owner()->SetPosition(renderer->Owner()->Position() + lift);
    }
  }
}

void AdjustTerrainOffset::GetObjects() {
  if (!cityInfo) cityInfo = Scene::Find<CityInfo>();
  CityOffsetConfigs config{cityInfo ? cityInfo->cityName : source ? source->Root()->Name() : city, {}};
  for (const Renderer* renderer : source ? source->GetAllInChildren<Renderer>() : Scene::FindAll<Renderer>()) {
    if (!renderer->material || !renderer->material->GetShader() || FindNamed(config.items, renderer->Owner()->Name()))
      continue;
    const std::string& shader = renderer->material->GetShader()->Name();
    config.items.push_back({renderer->Owner()->Name(), shader, 0});
    if (!FindNamed(shaderConfigs, shader)) shaderConfigs.push_back({shader, 0});
  }
  std::ranges::sort(config.items, {}, &TerrainOffsetConfigItem::name);
  // Replacing the entry resets the city's item offsets to zero, while shader offsets that are
  // already held stay as they were.
  std::erase_if(cityConfigs, [&](const CityOffsetConfigs& held) { return held.name == config.name; });
  cityConfigs.push_back(std::move(config));
  std::ranges::sort(cityConfigs, {}, &CityOffsetConfigs::name);
  std::ranges::sort(shaderConfigs, {}, &TerrainOffsetConfig::name);
}

void RemoveLods::doRay() const {
  constexpr float kLongestDrop = 5000;
  for (Object* child : Owner()->Children()) {
    if (const auto hit = Physics::Raycast(child->Position(), kDown, kLongestDrop, LayerMask::All()))
      child->SetPosition(hit->point);
  }
}

void TerrainSla::OnEnable() {
  constexpr float kEverywhere = 100000;
  for (TerrainSurface* terrain : Scene::FindAll<TerrainSurface>()) terrain->baseMapDistance = kEverywhere;
}

}  // namespace kv
