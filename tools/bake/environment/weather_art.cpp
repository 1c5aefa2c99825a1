// Drops, the wet screen, the lightning and its flash, and the wind sock.

#include "bake/environment/paint.h"
#include "engine/core/random.h"
#include "engine/render/primitives.h"

namespace kv::bake {
namespace {

/// A drop at `place`, which is -1..1 across it with y down. It is a lens: dark ground above, bright sky below.
Vec4 Drop(Vec2 place) {
  const float radius = Length(place);
  // The glint is a soft spot up and to the left of the middle; at a distance of 0.2 it has fallen
  // to exp(-1.8), about 0.17.
  const float glint = std::exp(-LengthSquared(place - Vec2(-0.3f, -0.38f)) * 45);
  const float sky = SmoothStep(place.y * 1.1f + 0.35f);
  const float rim = SmoothStep((radius - 0.35f) / 0.5f);
  const Vec3 color = Lerp(Vec3(0.07f, 0.09f, 0.12f), Vec3(0.86f, 0.91f, 0.97f), sky + glint * 1.5f);
  // The middle is nearly clear and the rim denser. The last factor is 1 at a radius of 5/6 and 0
  // at 1, which gives the drop a soft outline.
  return {color, (0.12f + 0.5f * rim + glint * 0.8f) * SmoothStep((1 - radius) * 6)};
}

ImageData DropPicture(float taper) {
  return PaintPixels(96, 96, [taper](Vec2 uv) {
    // The factor 1.05 leaves a narrow margin, so the drop's edge falls inside the picture.
    const Vec2 place = (uv * 2.0f - 1.0f) * 1.05f;
    // Stretching x narrows the drop, most at the top: with a taper of 0.9, x is multiplied by 1.9
    // at y = -1, by 1.225 at y = 0 and by 1 at y = 1.
    return Drop({place.x * (1 + taper * Square(0.5f - place.y / 2)), place.y});
  });
}

/// Fine spray, thicker towards the edges.
ImageData WetScreen() {
  // One possible drop per cell. The cells are about 19.7 by 19.9 pixels, near enough to square for
  // the drops to look round.
  constexpr Vec2 kCells{52, 29};
  return PaintPixels(1024, 576, [&](Vec2 uv) {
    const Vec2 cell = glm::floor(uv * kCells);
    // Seeding by cell number gives all pixels of a cell the same drop without shared state between
    // the parallel rows. The draws must keep the same order for every pixel, so none may depend on
    // the position within the cell.
    Generator random(static_cast<uint64_t>(cell.x + cell.y * kCells.x));
    const float edge = SmoothStep(Length((cell + 0.5f) / kCells * 2.0f - 1.0f) - 0.35f);
    const float radius = 0.07f + 0.17f * Square(random.Value());
    // Keeps the whole drop within its cell, as a pixel looks only at its own cell: the largest
    // radius, 0.24, leaves the centre 0.26 of play about the middle.
    const Vec2 centre = 0.5f + random.InsideUnitCircle() * (0.5f - radius);
    const Vec4 drop = Drop((uv * kCells - cell - centre) / radius);
    // The last draw decides whether the cell shows its drop. Even where `edge` is 1, only about 42
    // cells in 100 do; the others become transparent.
    return drop * Vec4(1, 1, 1, random.Value() < edge * 0.42f ? 0.55f : 0);
  });
}

// Opacity falls from 1 near the upper left to about 0.41 at the lower right corner, 1.17 away.
ImageData Flash() {
  return PaintPixels(64, 64, [](Vec2 uv) { return Vec4(0.9f, 0.92f, 1, 1 - 0.5f * Distance(uv, Vec2(0.25f, 0.1f))); });
}

// The UV runs -1..1 from side to side. A `spread` of 0 holds v at 0 over the whole quad, so
// consecutive pieces of a channel do not differ along its length; 1 makes v run -1..1 as well.
void AddGlowQuad(MeshData& mesh, const std::array<Vec2, 4>& corners, float spread, Vec4 color) {
  const std::array<Vec2, 4> uvs{Vec2(-1, -spread), Vec2(1, -spread), Vec2(1, spread), Vec2(-1, spread)};
  // Indices go first, because the vertex count is still the number of this quad's first vertex.
  for (const uint32_t corner : {0, 1, 2, 0, 2, 3}) mesh.indices.push_back(mesh.positions.size() + corner);
  for (size_t index = 0; index < corners.size(); ++index) {
    mesh.positions.emplace_back(corners[index], 0);
    mesh.uvs.push_back(uvs[index]);
    mesh.colors.push_back(color);
  }
}

/// A jagged channel downwards from `from`, which forks into fainter ones.
void AddChannel(MeshData& mesh, Generator& random, Vec2 from, float drift, int steps, float strength) {
  const Vec2 across(26 * strength + 7, 0);
  float slope = drift;
  for (int step = 0; step < steps; ++step) {
    // Moves just over half way to a new slope about `drift`, so the channel is jagged but keeps
    // its general direction.
    slope = Lerp(slope, drift + random.Range(-1.7f, 1.7f), 0.55f);
    const Vec2 to = from + Vec2(slope, -1) * random.Range(10, 34);
    // The main channel, with strength 1, fades in over its first 9 steps; a fork fades out over
    // its last 9.
    const float fade = Clamp01(static_cast<float>(strength < 1 ? steps - step : step + 1) / 9);
    AddGlowQuad(mesh, {from - across, from + across, to + across, to - across}, 0,
                {1, 1, 1, fade * std::sqrt(strength)});
    // Forks leave at steps 4, 11, 18 and so on, 12 of them for 85 steps. Strength goes 1, 0.38,
    // 0.144, so forks of forks fall under 0.2 and the recursion ends there.
    if (strength > 0.2f && step % 7 == 4) {
      AddChannel(mesh, random, to, random.Value() < 0.5f ? -0.8f : 0.8f, random.Integer(7, 18), strength * 0.38f);
    }
    from = to;
  }
}

MeshData Lightning() {
  constexpr Vec2 kTop{0, 480};
  Generator random(5);
  MeshData mesh;
  // The wide dark quad, from y = 60 to 780, is added first, so its triangles precede those of the
  // channel.
  AddGlowQuad(mesh, {kTop + Vec2(-800, -420), kTop + Vec2(800, -420), kTop + Vec2(800, 300), kTop + Vec2(-800, 300)}, 1,
              {0, 0, 0, 0.9f});
  AddChannel(mesh, random, kTop, 0, 85, 1);
  return mesh;
}

// Only positions are scaled and the normals are copied as they are, so a scale that tilts the
// part's faces would leave its normals wrong. The part must have a normal for every position.
void AddPart(MeshData& mesh, const MeshData& part, Vec3 position, Vec3 scale, Color color) {
  for (const uint32_t index : part.indices) mesh.indices.push_back(mesh.positions.size() + index);
  for (size_t index = 0; index < part.positions.size(); ++index) {
    mesh.positions.push_back(position + part.positions[index] * scale);
    mesh.normals.push_back(part.normals[index]);
    mesh.colors.push_back(color.ToVec4());
  }
}

MeshData Mast() {
  constexpr int kBands = 5;
  constexpr float kBand = 1.25f;
  MeshData mesh;
  AddPart(mesh, MakeCube(), {0, 0, 0}, {0.8f, 0.4f, 0.8f}, Color::Hex(0xa8a8a2));
  for (int band = 0; band < kBands; ++band) {
    const Color paint = Color::Hex(band % 2 == 0 ? 0xf2f2f0 : 0xd23a24);
    // Band centres lie at 0.625, 1.875 and so on up to 5.625. The even bands are pale, so both
    // ends of the mast are.
    AddPart(mesh, MakeCylinder(8), {0, (static_cast<float>(band) + 0.5f) * kBand, 0}, {0.13f, kBand, 0.13f}, paint);
  }
  return mesh;
}

MeshData Sock() {
  // A sheet rolled into a cone: u goes round it and v from the mouth to the tail.
  MeshData mesh = MakePlane(12);
  for (size_t index = 0; index < mesh.positions.size(); ++index) {
    const Vec2 uv = mesh.uvs[index];
    // The normal points straight out from the axis and also places the vertex on the next line, so
    // it must be set first. The columns at u = 0 and u = 1 meet and close the cone.
    mesh.normals[index] = {std::cos(uv.x * 2 * kPi), std::sin(uv.x * 2 * kPi), 0};
    mesh.positions[index] = mesh.normals[index] * Lerp(0.45f, 0.17f, uv.y) + kForward * (0.15f + 3.2f * uv.y);
  }
  return mesh;
}

void BakeWeatherArt(Output& output) {
  output.WriteResource("textures/environment/drop_1.png", DropPicture(0.1f).Encode());
  output.WriteResource("textures/environment/drop_2.png", DropPicture(0.9f).Encode());
  output.WriteResource("textures/environment/wet_screen.png", WetScreen().Encode());
  output.WriteResource("textures/environment/flash.png", Flash().Encode());
  output.WriteResource("meshes/environment/lightning.glb", Lightning().Encode());
  output.WriteResource("meshes/environment/wind_sock_mast.glb", Mast().Encode());
  output.WriteResource("meshes/environment/wind_sock.glb", Sock().Encode());
}

// The primitives are an input as well, since the mast and the sock start from their shapes.
void PlanWeatherArt(Plan& plan) {
  plan.push_back({"environment/weather",
                  {"tools/bake/environment/weather_art.cpp", "src/engine/render/primitives.cpp"},
                  BakeWeatherArt});
}

KV_BAKE_STEP(PlanWeatherArt);

}  // namespace
}  // namespace kv::bake
