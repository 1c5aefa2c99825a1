/*
 * Packs points of light into one mesh, four vertices and six indices a light, and sets the two
 * shader globals that they share.
 */
#include "engine/environment/sprite_lights.h"

#include "engine/render/shader.h"

namespace kv {

MeshData BuildSpriteLightMesh(std::span<const SpriteLight> lights) {
  constexpr float kLeastRadius = 1e-3f;
  MeshData mesh;
  for (const SpriteLight& light : lights) {
    const auto first = static_cast<uint32_t>(mesh.positions.size());
    // The signs of the uv tell the corner, so both of its sizes must stay above zero.
    const Vec2 packed(std::fmax(light.size / 2, kLeastRadius), 1 + std::fmax(light.phase, light.glideSlopeDegrees));
    for (const Vec2& corner : {Vec2(-1, -1), Vec2(-1, 1), Vec2(1, 1), Vec2(1, -1)}) {
      mesh.positions.push_back(light.position);
      mesh.normals.push_back(light.direction);
      // The four corners share one position, so just the uv sets them apart. A size of 4 and a
      // phase of 0.25 give the second corner (-2, 1.25).
      mesh.uvs.push_back(corner * packed);
      mesh.colors.push_back(light.color.ToVec4());
    }
    // The corners count from 0 within a light, so `first` must be taken before its vertices are
    // added.
    for (const uint32_t corner : {0, 1, 2, 0, 2, 3}) mesh.indices.push_back(first + corner);
  }
  return mesh;
}

void SpriteLights::Initialize(float strobeTimeStep, float brightnessOffset) {
  Shader::SetGlobalFloat("_SpriteLightStrobeStep", strobeTimeStep);
  Shader::SetGlobalFloat("_SpriteLightBrightness", brightnessOffset);
}

}  // namespace kv
