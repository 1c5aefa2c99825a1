/*
 * Assigns up to four light meshes to their renderers once, when the component starts.
 */
#pragma once

#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

namespace kv {

/// Hands an airport's light meshes to the renderers that draw each kind.
class RunwayLightsLoader : public Component {
 public:
  Asset<Mesh> DirectionalLightMesh, OmniDirectionalMesh, PapiLightMesh, StrobeLightMesh;
  Ref<MeshRenderer> DirObj, OmniObj, PapiObj, StrobeObj;
  // Each flag says whether the mesh and renderer of its kind are used.
  bool HasDirectional = false, HasOmni = false, HasPapi = false, HasStrobe = false;

  void Describe(Fields& fields) override {
    KV_FIELDS(DirectionalLightMesh, OmniDirectionalMesh, PapiLightMesh, StrobeLightMesh);
    KV_FIELDS(DirObj, OmniObj, PapiObj, StrobeObj, HasDirectional, HasOmni, HasPapi, HasStrobe);
  }
  // A kind whose flag is false is left alone, so its renderer may be unset. Where the flag is true
  // the renderer must be set, as it is used unchecked.
  void OnStart() override {
    if (HasDirectional) DirObj->mesh = DirectionalLightMesh;
    if (HasOmni) OmniObj->mesh = OmniDirectionalMesh;
    if (HasPapi) PapiObj->mesh = PapiLightMesh;
    if (HasStrobe) StrobeObj->mesh = StrobeLightMesh;
  }
};

}  // namespace kv
