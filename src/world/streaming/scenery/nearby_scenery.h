#pragma once

// Scenery that is in memory only while the camera is near.

#include "engine/assets/asset_store.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/action.h"

namespace kv {

/// Raises its actions as the main camera comes within `distance` and leaves again.
class NearCameraSwitch : public Component {
 public:
  float distance = 0;  // m
  Action<> onNear;
  Action<> onFar;

  void Describe(Fields& fields) override {
    KV_REQUIRED(distance);
    KV_FIELDS(onNear, onFar);
  }
  void OnUpdate() override;

 private:
  bool near_ = false;
};

/// Loads the mesh of its object's renderer, a group of trees, when it is shown and lets go of it when it is hidden.
class TreeArea : public Component {
 public:
  /// Whether meshes come from the cities' common bundle in place of the packaged resources.
  static inline bool UseAssetBundle = false;

  std::string MeshName;

  void Show();
  void Hide();
  /// For the authoring tools: takes the name of the renderer's mesh and removes the mesh.
  void Reset();

  void Describe(Fields& fields) override {
    KV_FIELDS(MeshName);
    KV_OPERATIONS(Show, Hide, Reset);
  }
  void OnStart() override { mFilter = Get<MeshRenderer>(); }

 private:
  Routine UnloadLater();

  Ref<MeshRenderer> mFilter;
  /// The pending load.
  std::shared_ptr<AssetRequest<Mesh>> req;
};

/// While it is shown, it holds an instance of the packaged template `cityName` + "/" + its object's name.
class SpawnBuildings : public Component {
 public:
  std::string cityName;
  Ref<Object> instanceObj;

  void Show();
  void Hide();
  void Instance();

  void Describe(Fields& fields) override {
    KV_FIELDS(cityName);
    KV_OPERATIONS(Show, Hide, Instance);
  }
};

}  // namespace kv
