// The high cloud, the stars, the moon and the waves.

#include <algorithm>

#include "bake/environment/paint.h"
#include "bake/environment/tiling_noise.h"
#include "engine/assets/mesh_data.h"
#include "engine/core/random.h"
#include "engine/environment/almanac.h"

namespace kv::bake {
namespace {

// The two axes take neighbouring seeds, so they bend independently. The result repeats with the
// picture, so adding a multiple of it to `uv` leaves the edges matching.
Vec2 Swirl(Vec2 uv, int cells, unsigned seed) {
  return {TilingFractal(uv, {cells, cells}, 3, seed), TilingFractal(uv, {cells, cells}, 3, seed + 1)};
}

// More octaves only add finer detail on top of the same first ones, which lets `SkyClouds` take
// the height at 7 octaves and the relief at 5 from one shape.
float HeapHeight(Vec2 uv, int octaves) {
  return TilingFractal(uv + Swirl(uv, 9, 3) * 0.012f, {6, 6}, octaves, 1, 0.56f);
}

float Cirrus(Vec2 uv) {
  const Vec2 bent = uv + Swirl(uv, 3, 5) * 0.03f + Swirl(uv, 14, 31) * 0.004f;
  // The shear must be a whole multiple of x: crossing the picture then moves y by exactly one
  // period and the edges still meet. A factor of 0.5 would leave a seam.
  const Vec2 slanted(bent.x, bent.y + bent.x);
  const float patches = SmoothStep(TilingFractal(slanted, {4, 7}, 5, 7, 0.55f) * 1.25f + 0.3f);
  // With 8 cells across and 34 down, features are about four times longer than they are high,
  // which draws them out into fibres.
  const float fibres = TilingFractal(slanted, {8, 34}, 4, 8, 0.6f) + 0.55f * TilingFractal(bent, {56, 30}, 4, 9, 0.65f);
  return patches * Clamp01(0.36f + fibres * 0.55f + 0.4f * patches);
}

ImageData SkyClouds() {
  return PaintPixels(1024, 1024, [](Vec2 uv) {
    const float height = HeapHeight(uv, 7);
    // Thin parts are bright, and so are the flanks on one side.
    const float relief = HeapHeight(uv, 5) - HeapHeight(uv + Vec2(0.006f, 0.008f), 5);
    // Red holds height, green light and blue the cirrus. A height beyond about 0.67 either way is
    // clamped by `PaintPixels`, since 0.67 * 0.75 already reaches 0.5. The relief compares points
    // about 6 and 8 pixels apart.
    return Vec4(0.5f + height * 0.75f, 0.62f - height * 0.62f + relief * 0.9f, Cirrus(uv), 1);
  });
}

ImageData Waves() {
  constexpr float kStep = 1.0f / 512;
  const auto height = [](Vec2 uv) { return TilingFractal(uv + Swirl(uv, 4, 12) * 0.03f, {5, 9}, 4, 11, 0.42f); };
  return PaintPixels(256, 256, [&](Vec2 uv) {
    // Forward differences over half a pixel of the 256 wide picture. Level water is stored as 0.5
    // in red and green, and slopes steeper than 25 are clamped, as 25 * 0.02 = 0.5.
    const Vec2 slope = (Vec2(height(uv + Vec2(kStep, 0)), height(uv + Vec2(0, kStep))) - height(uv)) / kStep;
    return Vec4(0.5f + slope * 0.02f, 0.5f + TilingFractal(uv, {8, 8}, 5, 14, 0.65f) * 0.7f, 1);
  });
}

ImageData Moon() {
  return PaintPixels(128, 128, [](Vec2 uv) {
    // Subtracting `uv.y` makes the dark seas likelier towards the top of the picture.
    const float seas = SmoothStep(TilingFractal(uv, {4, 4}, 4, 21) * 3 + 0.9f - uv.y);
    return Vec4(Vec3(1, 0.98f, 0.92f) * (0.97f - 0.27f * seas + 0.07f * TilingFractal(uv, {16, 16}, 3, 22)), 1);
  });
}

// Each star is a quad whose four vertices share one position, the star's direction, so it has no
// size of its own. The corner, -1..1, is in the UV and the brightness in the colour's alpha.
MeshData Stars() {
  constexpr int kScattered = 1600;
  constexpr int kInMilkyWay = 1100;
  // Turns the up axis onto this star direction, so that the flattened stars below form a band
  // square to it.
  const Quat galaxy = FromToRotation(kUp, Almanac::StarDirection(192.9f, 27.1f));
  Generator random(7);
  MeshData mesh;
  for (int star = 0; star < kScattered + kInMilkyWay; ++star) {
    Vec3 direction = random.OnUnitSphere();
    // The fifth power keeps most stars faint: a draw of 0.5 gives 0.32 + 0.68 * 0.031, about 0.34.
    // Stars of the band draw here too and then replace the value.
    float brightness = 0.32f + 0.68f * std::pow(random.Value(), 5.0f);
    if (star >= kScattered) {
      direction = galaxy * Normalized(direction * Vec3(1, 0.13f, 1));
      brightness = random.Range(0.18f, 0.42f);
    }
    const Vec3 color = Lerp(Vec3(0.72f, 0.82f, 1), Vec3(1, 0.88f, 0.72f), Square(random.Value()));
    for (const uint32_t corner : {0, 1, 2, 0, 2, 3}) mesh.indices.push_back(star * 4 + corner);
    for (const Vec2& corner : {Vec2(-1, -1), Vec2(-1, 1), Vec2(1, 1), Vec2(1, -1)}) {
      mesh.positions.push_back(direction);
      mesh.uvs.push_back(corner);
      mesh.colors.emplace_back(color, brightness);
    }
  }
  return mesh;
}

// The pictures and the stars depend only on constants and fixed seeds. Adding or moving a random
// draw in `Stars` changes every star after it.
void BakeSkyPictures(Output& output) {
  output.WriteResource("textures/environment/sky_clouds.png", SkyClouds().Encode());
  output.WriteResource("textures/environment/waves.png", Waves().Encode());
  output.WriteResource("textures/environment/moon.png", Moon().Encode());
  output.WriteResource("meshes/environment/stars.glb", Stars().Encode());
}

void PlanSkyPictures(Plan& plan) {
  plan.push_back({.name = "environment/sky",
                  .inputs = {"tools/bake/environment/sky_pictures.cpp", "tools/bake/environment/tiling_noise.cpp"},
                  .run = BakeSkyPictures,
                  .seconds = 3});
}

KV_BAKE_STEP(PlanSkyPictures);

}  // namespace
}  // namespace kv::bake
