#pragma once

#include "engine/render/live_entry.h"
#include "engine/scene/component.h"

namespace kv {

class DrawList;
class LodGroup;
class Material;
struct View;

/// A component that is drawn. A subclass that overrides `OnEnable` or `OnDisable` calls these too.
class Renderer : public Component {
 public:
  static const std::vector<Renderer*>& Enabled() { return LiveEntry<Renderer>::All(); }

  /// Shared with whatever else names it; see `OwnMaterial`.
  Asset<Material> material;
  bool castShadows = false;
  bool receiveShadows = true;
  /// Within a queue, higher ones are drawn later whatever their distance.
  int sortingOrder = 0;
  /// It shows between these distances from the camera to its bounds, in metres.
  float minDistance = 0;
  float maxDistance = kInfinity;

  /// Replaces `material` with a copy, the first time, that can be changed for this renderer alone. Null without one.
  Material* OwnMaterial();

  /// What it covers in the scene. While that is empty, it is asked to submit for every camera that has its layer.
  virtual Bounds SceneBounds() const { return {}; }
  /// Adds its draws. Called only when a picture is drawn, so it must change nothing that the game can read.
  virtual void Submit(DrawList& list) = 0;
  /// Whether its layer, distance and level of detail let it show, wherever the camera looks.
  bool IsInRange(const View& view, const Bounds& bounds) const;

  void Describe(Fields& fields) override;
  void OnEnable() override { live_.Join(this); }
  void OnDisable() override { live_.Leave(); }

 private:
  friend class LodGroup;

  LiveEntry<Renderer> live_;
  std::weak_ptr<Material> ownMaterial_;
  Ref<LodGroup> lodGroup_;
  /// A bit for each level of the group in which it shows.
  uint32_t lodLevels_ = 0;
};

}  // namespace kv
