#pragma once

// The scenery's lamps, which are lit from dusk until dawn.

#include <vector>

#include "engine/render/lighting.h"
#include "engine/render/mesh_renderer.h"

namespace kv {

/// Whether the scenery's lamps are lit: from the first darkening of dusk until the last of dawn.
inline bool LampsLit() { return Lighting::Current().night > 0; }

/// Draws a mesh of lamps, and costs nothing while they are off.
class NightRenderer : public MeshRenderer {
 public:
  void Submit(DrawList& list) override {
    if (LampsLit()) MeshRenderer::Submit(list);
  }
};

/// Keeps its objects active while the lamps are lit and inactive otherwise: for lights that have work of their own to
/// do, such as a beacon that turns. It corrects them every frame, so that one which switches itself off at its start
/// comes back on at night.
class NightSwitch : public Component {
 public:
  std::vector<Ref<Object>> objects;

  void Describe(Fields& fields) override { KV_REQUIRED(objects); }
  void OnUpdate() override {
    const bool lit = LampsLit();
    for (const Ref<Object>& object : objects) {
      if (object && object->IsActiveSelf() != lit) object->SetActive(lit);
    }
  }
};

}  // namespace kv
