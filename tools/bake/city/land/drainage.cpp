/*
 * Shapes mountains from their valleys: the ground rises from the nearest valley floor at a fixed
 * slope, and noise then breaks up the crests. GrowValleys first branches side valleys off the
 * given streams. RaiseMountains turns all reaches into two coarse fields, flank height and
 * distance to a valley, and blends them into the final heights. At least one stream must have two
 * points, as growth starts from an existing reach.
 */
#include "bake/city/land/drainage.h"

#include "bake/city/land/noise.h"
#include "bake/city/plane.h"
#include "engine/core/random.h"

namespace kv::bake {
namespace {

/// A side valley grows by this much at a time, until no place is further than `kDrained` from a valley.
constexpr float kGrowth = 520;
constexpr float kDrained = 1750;
constexpr float kFlankSlope = 0.66f;

struct Reach {
  Vec3 from, to;
};

bool IsOnCrest(Vec2 point, const CityDescription& city) {
  for (const ReliefDescription& ridge : city.ridges) {
    for (const GeoPoint& crest : ridge.points) {
      if (Distance(point, crest.at) < ridge.radiusMetres * 0.55f) return true;
    }
  }
  return false;
}

std::vector<Reach> GrowValleys(const std::vector<std::vector<Vec3>>& streams, const CityDescription& city) {
  std::vector<Reach> reaches;
  for (const auto& stream : streams) {
    for (size_t index = 1; index < stream.size(); ++index) reaches.push_back({stream[index - 1], stream[index]});
  }
  Generator random(city.seed);
  // A half size of 16384 m gives (16384 / 230)² or 5074 attempts.
  const int attempts = static_cast<int>(Square(city.HalfSize() / 230));
  for (int attempt = 0; attempt < attempts; ++attempt) {
    // Targets may lie beyond the edge, so valleys also grow across it. The braces fix the order of
    // the two draws, which keeps the result repeatable for a seed.
    const Vec2 target = Vec2{random.Range(-1, 1), random.Range(-1, 1)} * (city.HalfSize() + kDrained);
    const Vec3 mouth = std::ranges::min(reaches, {}, [target](const Reach& reach) {
                         return LengthSquared(OnMap(reach.to) - target);
                       }).to;
    const Vec2 head = OnMap(mouth) + Normalized(target - OnMap(mouth)) * kGrowth;
    // Growth stops 1750 m from a target, so a step of 520 m never reaches it.
    if (Distance(OnMap(mouth), target) < kDrained || IsOnCrest(head, city)) continue;
    // Torrents fall steeply, but the glaciers above them lie almost level.
    const float gradient = Lerp(0.2f, 0.025f, InverseLerp(3900, 5400, mouth.y));
    // A mouth at 3900 m puts the head 0.2 * 520 = 104 m higher, one at 5400 m only 13 m.
    reaches.push_back({mouth, Raised(head, mouth.y + gradient * kGrowth)});
  }
  return reaches;
}

}  // namespace

void RaiseMountains(Field& heights, const std::vector<std::vector<Vec3>>& streams, const CityDescription& city) {
  constexpr float kUnreached = 1e5f;
  Field flanks(heights.HalfSize(), 2 * heights.CellSize(), kUnreached), distances = flanks;
  for (const Reach& reach : GrowValleys(streams, city)) {
    const Vec2 from = OnMap(reach.from), to = OnMap(reach.to), middle = (from + to) / 2.0f;
    // Each reach fills just the cells around it; LimitSlope then brings down the rest from
    // kUnreached, continuing the same slopes outwards.
    const float radius = Distance(from, to) / 2 + 2 * flanks.CellSize();
    const auto nearest = [&](Vec2 point) { return Lerp(reach.from, reach.to, NearestOnSegment(from, to, point)); };
    distances.UpdateAround(middle, radius, [&](Vec2 point, float& value) {
      value = std::min(value, Distance(point, OnMap(nearest(point))));
    });
    flanks.UpdateAround(middle, radius, [&](Vec2 point, float& value) {
      value = std::min(value, nearest(point).y + kFlankSlope * Distance(point, OnMap(nearest(point))));
    });
  }
  flanks.LimitSlope(kFlankSlope);
  distances.LimitSlope(1);

  const float inside = heights.HalfSize() - 3 * flanks.CellSize();
  heights.Update([&](Vec2 point, float& height) {
    // Warping can push a point off the map, so it is held three coarse cells inside the edge.
    const Vec2 bent = glm::clamp(Warped(point, 640, 70, city.seed + 5), -inside, inside);
    const float flank = flanks.At(bent), away = distances.At(bent), glacial = InverseLerp(3800, 5400, flank);
    // Ice widens the floors and steepens the crests, which rise and fall in peaks and saddles.
    const float trough = Lerp(130, 520, glacial),
                widened = -kFlankSlope * 0.85f * trough * (1 - std::exp(-away / trough));
    const float crests = RidgedNoise(point / 2900.0f, 6, city.seed + 6) - Lerp(0.55f, 0.3f, glacial);
    // On a valley floor the widening is zero and the crests fade out, so streams keep their
    // heights. With a trough of 130, a place 130 m away rises 85.8 m by the flank and loses 46.1 m
    // to the widening.
    height = flank + widened + crests * city.reliefMetres * Ramp(0, 1700, away);
  });
}

}  // namespace kv::bake
