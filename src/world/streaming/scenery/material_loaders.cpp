/*
 * Loads materials by name from bundles and puts them on the listed renderers. OnStart chooses
 * between InstantLoadAll, which finishes within the call, and a chain in which LoadNext requests
 * one material and OnMaterialLoaded applies it and calls LoadNext again. ChangeMaterial is
 * independent of this and replaces materials on demand.
 */
#include "world/streaming/scenery/material_loaders.h"

#include "engine/assets/resources.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "framework/kv_asset_bundle.h"
#include "session/game_manager.h"

namespace kv {
namespace {

using Item = CustomizableMaterialLoader::MaterialLoadItem;

std::string BundleOf(const Item& item) { return Resources::DataFolder() + "/" + item.path; }

// Without a material the renderer is left as it was, so one hidden by StartLoadItens stays hidden.
void Apply(const Item& item, const Asset<Material>& material) {
  if (!material) return LogError("There is no material \"{}\" in {}", item.materialName, item.path);
  item.renderer->material = material;
  item.renderer->SetEnabled(true);
}

}  // namespace

void CustomizableMaterialLoader::OnStart() {
  // The renderer on this object comes back only if it is itself among the items.
  if (auto* own = Get<Renderer>()) own->SetEnabled(false);
  // Without a game manager, everything is loaded at once.
  GameManager::instance&& GameManager::instance->SceneLoadCompleted() ? StartLoadItens() : InstantLoadAll();
}

void CustomizableMaterialLoader::InstantLoadAll() {
  for (const Item& item : itens)
    Apply(item, KVAssetBundle::LoadAssetFromAssetBundle<Material>(BundleOf(item), item.materialName));
}

void CustomizableMaterialLoader::StartLoadItens() {
  index = 0;
  for (const Item& item : itens) item.renderer->SetEnabled(false);
  LoadNext();
}

void CustomizableMaterialLoader::LoadNext() {
  abreq.reset();
  if (index >= itens.size()) return;
  abreq = KVAssetBundle::LoadAssetFromAssetBundleAsync<Material>(
      BundleOf(itens[index]), itens[index].materialName,
      [self = Ref<CustomizableMaterialLoader>(this)](const AssetRequest<Material>& operation) {
        if (self) self->OnMaterialLoaded(operation);
      });
}

void CustomizableMaterialLoader::OnMaterialLoaded(const AssetRequest<Material>& operation) {
  // Starting again during a load replaces abreq; the result of the older request must not be
  // applied to the item that index now points to.
  if (&operation != abreq.get()) return;
  // The index moves on even after a failure, so one missing material doesn't stop the rest. The
  // result is used before LoadNext, which lets go of the request.
  Apply(itens[index++], operation.asset);
  LoadNext();
}

void ChangeMaterial::Describe(Fields& fields) { KV_FIELDS(newMaterial, parent, changeMaterial); }

void ChangeMaterial::OnUpdate() {
  // Clears the flag as it reads it, so each setting works once.
  if (!std::exchange(changeMaterial, false)) return;
  for (MeshRenderer* renderer : parent->GetAllInChildren<MeshRenderer>(Search::All)) renderer->material = newMaterial;
}

}  // namespace kv
