// Eight heaped clouds, grown as volumes and photographed in three lights, so that their shader can light them from
// wherever the sun stands.

#include <algorithm>

#include "bake/environment/tiling_noise.h"
#include "bake/plan.h"
#include "engine/assets/image_data.h"
#include "engine/core/random.h"

namespace kv::bake {
namespace {

constexpr int kCloudCount = 8;
constexpr int kColumns = 2;
/// Voxels, and pixels of one picture. The depth has voxels twice as long.
constexpr glm::ivec3 kSize{384, 240, 112};
constexpr Vec3 kVoxel{2.0f / kSize.x, 2.0f / kSize.x, 4.0f / kSize.x};
/// The height of the flat base, where a cloud spans -1..1 from side to side.
constexpr float kBase = -0.36f;
/// Optical depth per unit of length in the thick of a cloud.
constexpr float kExtinction = 34;

struct Puff {
  Vec3 centre;
  float radius;
};

/// A value for each voxel; nothing outside.
class Volume {
 public:
  explicit Volume(float fill) : values_(static_cast<size_t>(kSize.x) * kSize.y * kSize.z, fill) {}

  float& operator[](glm::ivec3 at) { return values_[(static_cast<size_t>(at.y) * kSize.z + at.z) * kSize.x + at.x]; }
  float Read(glm::ivec3 at) { return glm::clamp(at, glm::ivec3(0), kSize - 1) == at ? (*this)[at] : 0; }

 private:
  std::vector<float> values_;
};

Vec3 PlaceOf(glm::ivec3 voxel) { return (Vec3(voxel) + 0.5f - Vec3(kSize) / 2.0f) * kVoxel; }

/// From the top layer down.
template <class Visit>
void ForEachVoxel(glm::ivec3 low, glm::ivec3 high, Visit visit) {
  for (int y = high.y; y >= low.y; --y) {
    for (int z = low.z; z <= high.z; ++z) {
      for (int x = low.x; x <= high.x; ++x) visit(glm::ivec3(x, y, z));
    }
  }
}

/// A row of large puffs, tallest around one place, each of which buds smaller ones twice over.
std::vector<Puff> GrowPuffs(Generator& random) {
  const float peakAt = random.Range(-0.45f, 0.45f);
  const float secondPeakAt = peakAt - Sign(peakAt) * random.Range(0.45f, 0.8f);
  const float secondPeak = random.Range(0.3f, 0.9f);
  const float peak = random.Range(0.16f, 0.5f);
  std::vector<Puff> puffs;
  constexpr int kLargePuffs = 18;
  for (int index = 0; index < kLargePuffs; ++index) {
    const float x = Lerp(-0.72f, 0.72f, (static_cast<float>(index) + random.Value()) / kLargePuffs);
    const float bulk =
        std::max(std::exp(-Square((x - peakAt) * 2.4f)), secondPeak * std::exp(-Square((x - secondPeakAt) * 3.4f))) *
        SmoothStep((0.95f - std::abs(x)) * 2.4f);
    const float radius = (0.09f + 0.15f * bulk) * random.Range(0.75f, 1.15f);
    const float y = kBase + radius * 0.4f + peak * Square(bulk) * static_cast<float>(index % 3) / 2;
    puffs.push_back({{x, y, random.Range(-0.17f, 0.17f)}, radius});
  }
  for (size_t first = 0, generation = 0; generation < 2; ++generation) {
    for (const size_t end = puffs.size(); first < end; ++first) {
      for (int bud = 0; bud < 7; ++bud) {
        const Puff parent = puffs[first];
        const Vec3 out = Normalized(random.OnUnitSphere() + Vec3(0, 0.35f, -0.15f));
        puffs.push_back({parent.centre + out * parent.radius * 0.82f, parent.radius * random.Range(0.28f, 0.52f)});
      }
    }
  }
  return puffs;
}

Volume GrowCloud(unsigned seed) {
  constexpr float kFringe = 0.08f;
  Generator random(seed);
  Volume cloud(-1);
  for (const Puff& puff : GrowPuffs(random)) {
    const auto corner = [&](float side) {
      const Vec3 place = puff.centre + side * (puff.radius + kFringe);
      return glm::clamp(glm::ivec3(place / kVoxel + Vec3(kSize) / 2.0f), glm::ivec3(0), kSize - 1);
    };
    ForEachVoxel(corner(-1), corner(1), [&](glm::ivec3 at) {
      cloud[at] = std::max(cloud[at], puff.radius - Distance(PlaceOf(at), puff.centre));
    });
  }

  // So far a voxel holds its depth below the surface. Tops stay crisp; towards the base the cloud frays.
  ForEachVoxel({0, 0, 0}, kSize - 1, [&](glm::ivec3 at) {
    const Vec3 place = PlaceOf(at);
    const float depth = std::min(cloud[at], (place.y - kBase + 0.03f) * 0.7f);
    cloud[at] = 0;
    if (depth < -kFringe) return;
    const auto noise = [&](float scale) { return TilingNoise(place * scale, glm::ivec3(256), seed); };
    const float frayed = InverseLerp(kBase + 0.35f, kBase, place.y);
    const float rough = noise(6) * 0.03f + noise(15) * 0.019f + noise(37) * 0.011f;
    const float inside = SmoothStep((depth + rough * (0.8f + 0.6f * frayed) + 0.02f) / (0.06f + 0.13f * frayed));
    cloud[at] = inside * SmoothStep((1 - std::abs(place.x)) * 14) * SmoothStep((0.61f - std::abs(place.y)) * 20);
  });
  return cloud;
}

/// The brightness of each voxel in a light that lies `towards` voxels further up for each layer.
Volume Illuminate(Volume& cloud, glm::ivec3 towards) {
  const float step = Length(Vec3(towards) * kVoxel) * kExtinction;
  Volume light(0);
  ForEachVoxel({0, 0, 0}, kSize - 1, [&](glm::ivec3 at) {
    // Averaging the neighbours lets the light seep sideways, as it does when it is scattered many times.
    const glm::ivec3 from = at + towards;
    const float above = light.Read(from) * 2 + light.Read(from + glm::ivec3(2, 0, 0)) +
                        light.Read(from - glm::ivec3(2, 0, 0)) + light.Read(from + glm::ivec3(0, 0, 1)) +
                        light.Read(from - glm::ivec3(0, 0, 1));
    light[at] = above / 6 + cloud[at] * step;
  });
  ForEachVoxel({0, 0, 0}, kSize - 1, [&](glm::ivec3 at) {
    if (cloud[at] > 0) light[at] = 0.5f * std::exp(-light[at] * 0.45f) + 0.5f * std::exp(-light[at] * 0.075f);
  });
  return light;
}

/// Red: lit from the left. Green: from the right. Blue: from above.
ImageData Photograph(Volume& cloud) {
  std::array<Volume, 3> lights{Illuminate(cloud, {-3, 1, -1}), Illuminate(cloud, {3, 1, -1}),
                               Illuminate(cloud, {0, 1, 0})};
  constexpr float kRim = 0.004f;
  ImageData image(kSize.x, kSize.y);
  for (int y = 0; y < kSize.y; ++y) {
    for (int x = 0; x < kSize.x; ++x) {
      // Empty pixels get a light colour too, which is what filtering mixes into the cloud's rim.
      Vec3 sum = Vec3(0.85f) * kRim;
      float clear = 1;
      for (glm::ivec3 at(x, y, 0); at.z < kSize.z; ++at.z) {
        if (cloud[at] <= 0) continue;
        const float caught = clear * (1 - std::exp(-cloud[at] * kVoxel.z * kExtinction));
        sum += caught * Vec3(lights[0][at], lights[1][at], lights[2][at]);
        clear -= caught;
      }
      sum /= 1 - clear + kRim;
      image.Set(x, kSize.y - 1 - y, {sum.r, sum.g, sum.b, 1 - clear});
    }
  }
  return image;
}

void BakeCloudPictures(Output& output) {
  ImageData atlas(kSize.x * kColumns, kSize.y * kCloudCount / kColumns);
  // A column at a time, because the volumes are large.
  ParallelFor(kColumns, [&](int column) {
    for (int row = 0; row < kCloudCount / kColumns; ++row) {
      Volume cloud = GrowCloud(row * kColumns + column + 1);
      atlas.Paste(Photograph(cloud), column * kSize.x, row * kSize.y);
    }
  });
  output.WriteResource("textures/environment/clouds.png", atlas.Encode());
}

void PlanCloudPictures(Plan& plan) {
  plan.push_back({.name = "environment/clouds",
                  .inputs = {"tools/bake/environment/cloud_pictures.cpp", "tools/bake/environment/tiling_noise.cpp"},
                  .run = BakeCloudPictures,
                  .seconds = 6});
}

KV_BAKE_STEP(PlanCloudPictures);

}  // namespace
}  // namespace kv::bake
