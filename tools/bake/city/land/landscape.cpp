/*
 * Builds the city's height field in a fixed order: coast, streams, valley floors, hills or
 * mountains, ridges, then erosion and repairs to what it wore down. Approach paths are cleared
 * before and after the erosion, the coast is shaped afterwards, and airports are levelled last, so
 * that no later step disturbs their ground. Distances to shore, valleys and pavement are kept as
 * fields; the shore distance is positive inland.
 */
#include "bake/city/land/landscape.h"

#include "bake/city/land/drainage.h"
#include "bake/city/land/erosion.h"
#include "bake/city/land/noise.h"
#include "bake/city/paint/map_canvas.h"

namespace kv::bake {
namespace {

constexpr float kCoarseCell = 128;
/// Every cell that pavement touches must be level, so the level ground reaches a cell's diagonal past it.
constexpr float kLevelMargin = 47;
/// The ground lies this far under the pavement, which rounding its heights can't make up.
constexpr float kPavementThickness = 0.12f;
constexpr float kApproachLength = 7000;

/// The ceiling under one approach: below its glide slope, rising to both sides and fading out far away.
float ApproachCeiling(const AirportLayout& airport, const AirportLayout::Runway& runway, Vec2 point, bool forGround) {
  // `out` counts metres before the near end of the strip; points beside or beyond the strip have
  // no ceiling.
  const Vec2 local = runway.strip.Local(point);
  const float out = -local.x - runway.strip.length / 2;
  if (runway.glideSlope <= 0 || out < 0 || out > 2 * kApproachLength) return kInfinity;
  const float aside = std::max(std::abs(local.y) - 70 - out * 0.06f, 0.0f);
  const float slope = std::tan(runway.glideSlope * kDegreesToRadians) * 0.62f;
  // The walls start almost flat and steepen towards 0.6. Past 7 km out the ceiling climbs at that
  // extra rate too, until it ends at 14 km.
  const float walls = Square(aside) / (aside + 120) * 0.6f + std::max(out - kApproachLength, 0.0f) * 0.6f;
  // The ground is kept lower still by up to `drop`, reached gradually at 0.9 m per metre.
  return airport.Height(runway.At(0, 0)) + out * slope + walls - (forGround ? std::min(out * 0.9f, runway.drop) : 0);
}

/// A heliport is approached from all around, so it lies in a wide, shallow bowl.
float HeliportCeiling(const AirportLayout& airport, Vec2 point) {
  const float out = std::max(Distance(point, airport.helipad.centre) - 150, 0.0f);
  return airport.centre.y + out * 0.08f + Square(out / 62);
}

float SmoothMinimum(float a, float b, float blend) {
  // Equal inputs give a quarter of the blend below them, 15 m for a blend of 60; inputs at least a
  // blend apart give the plain minimum.
  const float overlap = std::max(blend - std::abs(a - b), 0.0f);
  return std::min(a, b) - overlap * overlap / (4 * blend);
}

}  // namespace

Landscape::Landscape(CityDescription description) : city(std::move(description)), heights(city.HalfSize(), kCellSize) {
  // Airports come first, because the shore, the ceilings and the levelling read them.
  for (const AirportDescription& airport : city.airports) airports.emplace_back(airport);
  if (city.HasSea()) TraceShore();
  TraceStreams();
  const Field floors = SpreadFloors();
  streams.empty() ? RaiseLowlands(floors) : RaiseMountains(heights, streams, city);
  RaiseRidges();
  // Steepness 1 shapes the valleys. The later pass with 2 has walls twice as high above the floor,
  // so it restores the beds but spares more of the eroded sides.
  if (!streams.empty()) CarveValleys(floors, 1);
  // Once before the erosion, which roughens the cuts, and once after all else.
  const auto clearApproaches = [this](Vec2 point, float& height) { height = std::min(height, Ceiling(point, true)); };
  heights.Update(clearApproaches);
  if (city.climate != Climate::urban) Erode(heights, city.climate == Climate::alpine ? 1 : 0.6f, city.seed);
  // Erosion and clearing may have lowered the crests. The second clearing has to follow, or a
  // restored summit could rise into an approach.
  RestoreSummits();
  if (!streams.empty()) CarveValleys(floors, 2);
  CutTerraces();
  heights.Update(clearApproaches);
  if (city.HasSea()) SlopeToShore();
  airportDistances_ = Field(city.HalfSize(), kCellSize, 1000);
  for (const AirportLayout& airport : airports) LevelAirport(airport);
}

float Landscape::Ceiling(Vec2 point, bool forGround) const {
  float ceiling = kInfinity;
  for (const AirportLayout& airport : airports) {
    if (Distance(point, OnMap(airport.centre)) > airport.radius + 2 * kApproachLength) continue;
    if (airport.runways.empty()) ceiling = std::min(ceiling, HeliportCeiling(airport, point));
    for (const auto& runway : airport.runways)
      ceiling = std::min(ceiling, ApproachCeiling(airport, runway, point, forGround));
  }
  return ceiling;
}

void Landscape::TraceShore() {
  constexpr Vec4 kLand(1), kWater(0, 0, 0, 1);
  const bool natural = city.climate == Climate::tropical;
  const auto smoothed = [natural](const std::vector<Vec2>& ring) {
    return natural ? Rounded(Rounded(ring, true), true) : ring;
  };
  // Later shapes paint over earlier ones: water cuts into land, islands stand in water, and
  // airport grounds are land whatever lies below.
  MapCanvas canvas(heights);
  for (const GeoLine& ring : city.land) canvas.Fill(smoothed(ring.points), kLand);
  for (AreaDescription water : city.waters) {
    water.outline.points = Rounded(smoothed(water.outline.points), true);
    canvas.Draw(water, kWater);
  }
  for (const AreaDescription& island : city.islands) canvas.Draw(island, kLand);
  for (const AirportLayout& airport : airports) {
    for (const Strip& ground : airport.grounds) {
      std::vector<Vec2> ring = ground.Corners();
      canvas.Fill(ring, kLand);
      ring.push_back(ring.front());
      // The stroke is centred on the outline, so half its width, the margin plus a cell, reaches
      // outwards as land.
      canvas.Stroke(ring, 2 * (kLevelMargin + kCellSize), kLand);
    }
  }
  shore_ = canvas.ToField().EdgeDistances();

  sandiness = Field(city.HalfSize(), kCoarseCell);
  sandiness.Update([&](Vec2 point, float& sand) {
    sand = natural ? Ramp(0, 0.35f, Noise(point / 1300.0f, city.seed + 1)) * 0.8f : 0;
    for (const GeoPoint& beach : city.beaches) {
      sand = std::max(sand, Ramp(beach.value * 1.3f, beach.value * 0.7f, Distance(point, beach.at)));
    }
  });
  if (!natural) return;
  // Near the coast the noise is scaled by up to 31 on rocky shores but by 5 on full sand. It has
  // to come after the sandiness, which it reads.
  shore_.Update([this](Vec2 point, float& distance) {
    if (std::abs(distance) > 400) return;
    const float rocky = (1 - sandiness.At(point)) * Ramp(400, 100, std::abs(distance));
    distance += FractalNoise(point / 190.0f, 2, city.seed + 2) * (5 + 26 * rocky);
  });
}

void Landscape::TraceStreams() {
  for (const ReliefDescription& valley : city.valleys) {
    std::vector<Vec3> course;
    for (const GeoPoint& point : valley.points) course.push_back(Raised(point.at, point.value));
    for (int round = 0; round < 4; ++round) course = Rounded(course, false);
    for (Vec3& point : course) point = Raised(Warped(OnMap(point), 1100, 240, city.seed + 3), point.y);
    streams.push_back(std::move(course));
  }
  if (streams.empty()) return;
  MapCanvas canvas(heights);
  for (const auto& stream : streams) {
    std::vector<Vec2> path;
    path.reserve(stream.size());
    for (const Vec3& point : stream) path.push_back(OnMap(point));
    canvas.Stroke(path, kCellSize, Vec4(1));
  }
  valleyDistances_ = canvas.ToField().EdgeDistances();
  // Turns the distance inside a one-cell line into the distance from its middle, with 0 as the
  // lowest value.
  valleyDistances_.Update([](Vec2 /*point*/, float& distance) { distance = std::max(kCellSize / 2 - distance, 0.0f); });
}

Field Landscape::SpreadFloors() const {
  std::vector<Vec3> known;
  for (const GeoPoint& lowland : city.lowlands) known.push_back(Raised(lowland.at, lowland.value));
  for (const auto& stream : streams) {
    for (size_t index = 0; index < stream.size(); index += 2) known.push_back(stream[index]);
  }
  Field floors(city.HalfSize(), 2 * kCoarseCell);
  floors.Update([&](Vec2 point, float& floor) {
    float weights = 0;
    for (const Vec3& spot : known) {
      // The 0.08 keeps the weight finite at a known spot and rounds off the peak there. Far away
      // the influence falls with about the fourth power of the distance, or the fifth when there
      // are streams.
      const float nearness = 1 / (LengthSquared((point - OnMap(spot)) / 1000.0f) + 0.08f);
      const float weight = nearness * nearness * (streams.empty() ? 1 : std::sqrt(nearness));
      floor += weight * spot.y;
      weights += weight;
    }
    floor /= weights;
  });

  return floors;
}

void Landscape::RaiseLowlands(const Field& floors) {
  heights.Update([&](Vec2 point, float& height) {
    // Samples up to two cells off the coast are filled too, so blending at the shore doesn't meet
    // empty ones.
    if (Shore(point) < -2 * kCellSize) return;
    // Squaring leaves wide low ground and few hills: noise of 0 gives a quarter of the relief,
    // noise of 1 gives 1.21 times it.
    height =
        floors.At(point) + city.reliefMetres * Square(0.5f + 0.6f * FractalNoise(point / 1400.0f, 3, city.seed + 4));
  });
}

void Landscape::RaiseRidges() {
  // A copy, so overlapping segments all rise from the same ground and the highest one wins instead
  // of adding up.
  const Field base = heights;
  const bool sharp = city.climate == Climate::alpine;
  for (const ReliefDescription& ridge : city.ridges) {
    const float radius = ridge.radiusMetres;
    // A ridge with a single point still gets one round, from that point to itself, and becomes a
    // lone peak.
    for (size_t index = 0; index == 0 || index + 1 < ridge.points.size(); ++index) {
      const GeoPoint& from = ridge.points[index];
      const GeoPoint& to = ridge.points[std::min(index + 1, ridge.points.size() - 1)];
      heights.UpdateAround(
          (from.at + to.at) / 2.0f, Distance(from.at, to.at) / 2 + radius * 1.5f, [&](Vec2 point, float& height) {
            const float along = NearestOnSegment(from.at, to.at, point);
            float out = Distance(point, Lerp(from.at, to.at, along)) / radius;
            if (out > 1.5f) return;
            // Spurs reach further out than the hollows between them, and the crest sags between its points.
            out *= 1.45f - 0.8f * RidgedNoise(point / (radius * 0.75f), 4, city.seed + 8);
            const float sag = index + 1 < ridge.points.size() ? 1 - 0.4f * along * (1 - along) : 1;
            const float inside = Clamp01(1 - out);
            const float profile = sharp ? std::pow(inside, 1.35f) : Lerp(inside * inside, SmoothStep(inside), 0.55f);
            // Cliffs are broken by buttresses, which leave the crest itself where it is.
            const float broken =
                sharp ? (RidgedNoise(point / 900.0f, 4, city.seed + 10) - 0.6f) * 800 * inside * (1.08f - inside) : 0;
            height = std::max(height, Lerp(base.At(point), Lerp(from.value, to.value, along), profile * sag) + broken);
          });
    }
  }
}

void Landscape::RestoreSummits() {
  for (const ReliefDescription& ridge : city.ridges) {
    const GeoPoint& summit = *std::ranges::max_element(ridge.points, {}, &GeoPoint::value);
    const float missing = summit.value - heights.Nearest(summit.at), reach = ridge.radiusMetres * 0.5f;
    if (missing <= 0) continue;
    heights.UpdateAround(summit.at, reach, [&](Vec2 point, float& height) {
      height += missing * Square(Clamp01(1 - Distance(point, summit.at) / reach));
    });
  }
}

void Landscape::CarveValleys(const Field& floors, float steepness) {
  heights.Update([&](Vec2 point, float& height) {
    const float floor = floors.At(point), distance = ValleyDistance(point);
    // Rivers cut narrow gorges; higher up, glaciers have left broad troughs.
    const float width = Lerp(50, 420, InverseLerp(3600, 5000, floor));
    // Flat near the river and closer to a slope of 1.25 far off: with width 50 and steepness 1,
    // 100 m away gives 10000 / 200 * 1.25 = 62.5 m above the floor.
    const float wall = floor + Square(distance) / (distance + 2 * width) * 1.25f * steepness;
    // At the river the floor height replaces whatever was there, higher or lower; from 1.6 widths
    // on, only the wall limits the hillside.
    height = Lerp(floor + distance * 0.06f, SmoothMinimum(height, wall, 60), Ramp(0, width * 1.6f, distance));
  });
}

void Landscape::CutTerraces() {
  for (const SpotDescription& village : city.villages) {
    if (village.terraceMetres <= 0) continue;
    // First the whole hillside moves to the right height, and then it flattens around the village.
    const float shift = village.terraceMetres - heights.At(village.at.at), reach = village.radiusMetres * 3.2f;
    heights.UpdateAround(village.at.at, reach, [&](Vec2 point, float& height) {
      const float distance = Distance(Warped(point, 400, 70, city.seed + 9), village.at.at);
      height += shift * Ramp(reach * 0.92f, 0, distance);
      // At most 74 percent of the difference goes, so some of the slope remains within the
      // village.
      height = Lerp(height, village.terraceMetres,
                    0.74f * Ramp(village.radiusMetres * 1.9f, village.radiusMetres * 0.6f, distance));
    });
  }
}

void Landscape::SlopeToShore() {
  constexpr float kSeaBed = -3, kBeachSlope = 0.035f, kBeachWidth = 30;
  heights.Update([&](Vec2 point, float& height) {
    const float inland = shore_.At(point), beach = inland * kBeachSlope;
    // The first 30 m climb to 1.05 m, and offshore the bed sinks at the same rate down to -3.
    if (inland < kBeachWidth) {
      height = std::max(beach, kSeaBed);
      return;
    }
    const float bank = beach + (inland - kBeachWidth) * Lerp(0.6f, 0.16f, sandiness.At(point) * Ramp(500, 100, inland));
    // The bank only holds down high ground; the second term lifts low ground to at least the beach
    // line, up to 1.6 m.
    height = std::max(SmoothMinimum(height, bank, 1 + bank * 0.2f), std::min(beach, 1.6f));
  });
}

void Landscape::LevelAirport(const AirportLayout& airport) {
  constexpr float kReach = 1000;
  airportDistances_.UpdateAround(OnMap(airport.centre), airport.radius + kReach, [&](Vec2 point, float& nearest) {
    // Nothing but grass lies between the runways of a large airport.
    constexpr float kInfield = 170;
    // Ground within the fence counts as at most 170 m away, however far the nearest pavement is.
    nearest = std::min({nearest, airport.DistanceTo(point), kInfield + std::max(airport.DistanceToFence(point), 0.0f)});
  });
  heights.UpdateAround(OnMap(airport.centre), airport.radius + kReach, [&](Vec2 point, float& height) {
    const float distance = airport.DistanceTo(point),
                level = std::max(airport.Height(point), 0.5f) - kPavementThickness;
    // The more earth there is to move, the wider the bank.
    const float bank = Clamp(std::abs(height - level) * 2.2f, 110, 520);
    // Outside the level margin nothing is moved within 10 m of the shore, so the bank doesn't fill
    // the sea.
    const float dry = distance < kLevelMargin ? 1 : Ramp(10, 70, Shore(point));
    // A difference of 100 m needs a bank 220 m wide; the widest, 520 m, ends well inside the
    // reach.
    height = Lerp(height, level, Ramp(kLevelMargin + bank, kLevelMargin, distance) * dry);
  });
}

}  // namespace kv::bake
