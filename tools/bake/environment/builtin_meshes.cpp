/*
 * Writes the engine's primitive shapes as .glb resources below builtin/, in a single step of the
 * bake plan.
 */
#include "bake/plan.h"
#include "engine/render/primitives.h"

namespace kv::bake {
namespace {

void BakeBuiltinMeshes(Output& output) {
  output.WriteResource("builtin/quad.glb", MakeQuad().Encode());
  output.WriteResource("builtin/plane.glb", MakePlane().Encode());
  output.WriteResource("builtin/grid.glb", MakePlane(32).Encode());
  output.WriteResource("builtin/cube.glb", MakeCube().Encode());
  output.WriteResource("builtin/sphere.glb", MakeSphere().Encode());
  output.WriteResource("builtin/cylinder.glb", MakeCylinder().Encode());
}

void PlanBuiltinMeshes(Plan& plan) {
  // Both sources are inputs: the geometry is made in primitives.cpp, while the file names and the
  // grid's argument are set here.
  plan.push_back({"builtin",
                  {"tools/bake/environment/builtin_meshes.cpp", "src/engine/render/primitives.cpp"},
                  BakeBuiltinMeshes});
}

KV_BAKE_STEP(PlanBuiltinMeshes);

}  // namespace
}  // namespace kv::bake
