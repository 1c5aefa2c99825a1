#pragma once

#include "engine/assets/asset_store.h"
#include "engine/render/renderer.h"

namespace kv {

/// Gives renderers their materials from bundles: all at once while the flight is loading, one by one in the background
/// after that. A renderer is hidden until it has its material.
class CustomizableMaterialLoader : public Component {
 public:
  struct MaterialLoadItem {
    std::string materialName;
    /// Of the bundle, below the data folder.
    std::string path;
    /// A renderer has one material, so this is always 0.
    int materialIndex = 0;
    Ref<Renderer> renderer;

    void Describe(Fields& fields) {
      KV_REQUIRED(materialName, path, renderer);
      KV_FIELDS(materialIndex);
    }
    void OnLoaded(Loader& loader) const {
      if (materialIndex != 0) loader.Fail("a renderer has only material 0");
    }
  };

  std::vector<MaterialLoadItem> itens;

  void StartLoadItens();
  void InstantLoadAll();
  /// For the authoring tools.
  void EditorLoad() { InstantLoadAll(); }

  void Describe(Fields& fields) override {
    KV_FIELDS(itens);
    KV_OPERATIONS(StartLoadItens, InstantLoadAll, EditorLoad);
  }
  void OnStart() override;

 private:
  void LoadNext();
  void OnMaterialLoaded(const AssetRequest<Material>& operation);

  std::shared_ptr<AssetRequest<Material>> abreq;
  size_t index = 0;
};

/// Gives every mesh renderer below `parent` a new material, in the next frame after `changeMaterial` is set.
class ChangeMaterial : public Component {
 public:
  Asset<Material> newMaterial;
  Ref<Object> parent;
  bool changeMaterial = false;

  void Describe(Fields& fields) override;
  void OnUpdate() override;
};

}  // namespace kv
