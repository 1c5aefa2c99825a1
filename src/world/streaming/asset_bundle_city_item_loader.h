#pragma once

#include "engine/scene/component.h"

namespace kv {

/// The placeholder of one piece of scenery, named like its template in the city's bundle. It loads its content once
/// and afterwards only shows and hides it.
class AssetBundleCityItemLoader : public Component {
 public:
  enum class ItemType { Undefined, Airport, Terrain, Tree };

  Ref<Object> child;
  /// The surface of a terrain, which sinks as the camera climbs.
  Ref<Object> terrain;
  ItemType itemType = ItemType::Undefined;
  bool hasChild = false;
  bool hasTerrain = false;
  /// It is shown and hidden by its distance.
  bool started = false;
  bool loaded = false;
  bool isVisible = false;
  bool requestLoading = false;
  float distanceFromCamera = 0;  // m

  /// Tells the kind from the names of the placeholder and its parent.
  void Classify();
  /// Asks for the content when it isn't loaded yet.
  void Show();
  void Hide();
  void CustomUpdate(float cameraHeight, float farClipPlane, Vec3 cameraPosition);
  void CalculateDistanceFromCamera(Vec3 cameraPosition);
  void OnAssetLoaded(const Template& source);
  /// The content is missing or damaged: it is never asked for again.
  void OnAssetFailed();
  /// Whether it is in range and has yet to be loaded.
  bool IsMissing(float farClipPlane, Vec3 cameraPosition) const;

  /// Puts the materials below a loaded object into the queues that their shaders' names call for. Null is fine.
  static void ReloadShader(Object* loaded);

  void OnLoaded(Loader& /*loader*/) override { Classify(); }

 private:
  void FlattenTerrain(Object* instance);

  bool failed_ = false;
};

}  // namespace kv
