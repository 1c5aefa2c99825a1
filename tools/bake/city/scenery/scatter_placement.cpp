/*
 * Fills one tile with towers, houses, trees and bushes, and gives the same result each time for
 * the same input. The passes run in a fixed order and propose items on a loose grid or along a
 * district's street pattern. Each proposal ends in Add, which alone writes to `items` and drops
 * whatever stands in a forbidden place. The passes share one random generator, so a pass that
 * draws more or fewer numbers changes the passes after it and leaves those before it alone.
 */
#include "bake/city/scenery/scatter_placement.h"

#include <set>

#include "bake/city/land/palette.h"
#include "bake/city/land/street_blocks.h"
#include "world/streaming/ground/scatter_mesh.h"

namespace kv::bake {
namespace {

using Shape = ScatterItem::Shape;

/// Suburban houses, street trees and thick forests matter only from low down, which is near the airports.
constexpr float kLowFlightReach = 4500;

/// Nothing stands in line with a runway for this many metres before it.
constexpr float kOverrun = 220;

/// Fills one tile.
class Placer {
 public:
  // Keeps references to the cover and its landscape, so both must outlive the placer.
  Placer(const LandCover& cover, Vec2 corner)
      : cover_(cover),
        land_(cover.land),
        tile_{corner.x, corner.y, kTileSize, kTileSize},
        random_(StableHash(Data(corner).Dump())) {}

  void PlantForests() {
    const Climate climate = land_.city.climate;
    const float spacing = climate == Climate::tropical ? 19 : 27;
    ForEachSpot(spacing, 0.5f, [&](Vec2 point) {
      if (land_.Shore(point) < 20 || land_.heights.At(point) > 4200 || cover_.RoadDistance(point) < 20) return;
      // Outside the tropics, four in ten spots far from an airport stay empty. Spots near one skip
      // this draw.
      if (climate != Climate::tropical && !IsNearAirport(point) && random_.Value() < 0.4f) return;
      const Cover cover = cover_.At(point);
      const bool grove = climate == Climate::tropical && land_.heights.At(point) < 30 &&
                         (cover.lamps > 0.2f || (land_.Shore(point) < 110 && land_.sandiness.At(point) > 0.5f));
      // On ground without canopy a grove still gets a tree on 30% of its spots and an urban
      // climate gets none; elsewhere 3% get a lone tree. A canopy above these values takes over.
      const float chance = std::max(cover.canopy, grove ? 0.3f : climate == Climate::urban ? 0 : 0.03f);
      if (random_.Value() < chance) Add(MakeTree(point, cover, grove));
    });
  }

  /// Where aircraft come low, smaller trees fill the gaps; being small, they are drawn only from near.
  void PlantUndergrowth() {
    ForEachSpot(14, 0.5f, [&](Vec2 point) {
      if (land_.AirportDistance(point) > 990 || land_.Shore(point) < 30 || cover_.RoadDistance(point) < 12) return;
      const Cover cover = cover_.At(point);
      const float gardens = land_.city.climate == Climate::tropical ? 0.02f + 0.2f * cover.lamps : 0;
      // Without canopy and outside the tropics the chance is zero, and no draw is below zero, so
      // nothing grows.
      if (random_.Value() >= std::max(cover.canopy * 0.9f, gardens)) return;
      ScatterItem tree = MakeTree(point, cover, false);
      // Trees of 13 to 21 m shrink to about 9 to 14 m here.
      tree.size *= 0.68f;
      if (tree.shape == Shape::Broadleaf && random_.Value() < 0.6f) tree.shape = Shape::Bush;
      Add(tree);
    });
  }

  void BuildVillages() {
    if (land_.city.villages.empty()) return;
    // A jitter of 0.2 keeps a point between 0.3 and 0.7 of its cell, so houses in neighbouring
    // cells are at least 0.6 of a step, or 15 m, apart.
    ForEachSpot(25, 0.2f, [&](Vec2 point) {
      const float density = cover_.Settlement(point);
      // The draw comes first, so each spot uses it up whether or not the shore or a road then
      // rules the spot out.
      if (random_.Value() >= density * 0.9f || land_.Shore(point) < 36 || cover_.RoadDistance(point) < 13) return;
      if (Length(cover_.ToLane(point)) > 10) Add(MakeHouse(point));
    });
  }

  void BuildDistricts() {
    if (cover_.districts.empty()) return;
    std::set<size_t> present;
    // With no jitter the samples are cell centres. The set drops repeats and sorts the indices,
    // which fixes the order in which districts draw their random numbers.
    ForEachSpot(128, 0, [&](Vec2 point) { present.insert(cover_.DistrictAt(point)); });
    for (const size_t district : present) BuildDistrict(district);
  }

  std::vector<ScatterItem> items;

 private:
  template <class Visit>
  void ForEachSpot(float spacing, float jitter, Visit visit) {
    // Rounding the count down and then dividing the tile by it stretches the step a little, so
    // whole cells fill the tile and none is closer than `spacing`.
    const int count = static_cast<int>(kTileSize / spacing);
    for (int spot = 0; spot < count * count; ++spot) {
      // The added 0.5 moves the point to the cell's centre: a jitter of 0 stays there, and one of
      // 0.5 reaches the whole cell.
      const Vec2 shift = Vec2{random_.Range(-jitter, jitter), random_.Range(-jitter, jitter)} + 0.5f;
      visit(tile_.Min() + (Vec2(spot % count, spot / count) + shift) * (kTileSize / static_cast<float>(count)));
    }
  }

  bool IsNearAirport(Vec2 point) const {
    return std::ranges::any_of(land_.airports, [point](const AirportLayout& airport) {
      return Distance(point, OnMap(airport.centre)) < airport.radius + kLowFlightReach;
    });
  }

  bool IsInOverrun(Vec2 point) const {
    for (const AirportLayout& airport : land_.airports) {
      for (const auto& runway : airport.runways) {
        // Only runways with a positive glide slope count, and the 25 m margin widens the zone
        // beyond the strip itself.
        if (runway.glideSlope > 0 && runway.Part(-kOverrun, kOverrun, 0, runway.strip.width).DistanceTo(point) < 25)
          return true;
      }
    }
    return false;
  }

  /// Unless it would stand on an airport, under an approach or in a landmark's place.
  void Add(const ScatterItem& item) {
    const Vec2 point = item.position;
    const float clearance = land_.city.climate == Climate::alpine ? 24 : 48;
    // Tiles are placed separately, so an item just over the edge is left to the neighbour.
    // Otherwise it could appear twice.
    if (!tile_.Contains(point) || land_.AirportDistance(point) < clearance) return;
    // Only 70% of the height is held against the ceiling, with some tolerance: a 20 m tree counts
    // as 14 m and may pass the ceiling by 8 m, a building by 3 m.
    if (land_.SurfaceHeight(point) + item.size.y * 0.7f > land_.Ceiling(point) + (item.IsTree() ? 8 : 3)) return;
    // The distance test spares items far from an airport the walk through its runways.
    if (land_.AirportDistance(point) < kOverrun && IsInOverrun(point)) return;
    for (const LandmarkDescription& landmark : land_.city.landmarks) {
      // A landmark keeps a circle as wide in radius as it is high, up to 75 m: one of 40 m clears
      // 40 m, one of 300 m clears 75 m.
      if (LengthSquared(point - landmark.at.at) < Square(Clamp(landmark.heightMetres, 0, 75))) return;
    }
    for (const BridgeDescription& bridge : land_.city.bridges) {
      const Vec2 nearest = Lerp(bridge.from.at, bridge.to.at, NearestOnSegment(bridge.from.at, bridge.to.at, point));
      if (LengthSquared(point - nearest) < Square(45)) return;
    }
    items.push_back(item);
  }

  ScatterItem MakeTree(Vec2 point, const Cover& cover, bool grove) {
    ScatterItem tree{Shape::Broadleaf, point, Vec3(random_.Range(13, 21)), random_.Range(0, 180)};
    // Under full canopy the tree takes three quarters of its colour from the ground cover, which
    // blends it into the forest; with no canopy it is plain green, varied only in brightness.
    tree.colour = Lerp(cover.colour, Rgb(0x3f642e), 1 - cover.canopy * 0.75f) * random_.Range(0.88f, 1.2f);
    if (land_.city.climate == Climate::tropical) {
      tree.size = Vec3(1.15f, 0.8f, 1.15f) * random_.Range(8, 14);
      if (cover.canopy < 0.3f)
        tree = {Shape::Bush, point, tree.size * Vec3(0.7f, 0.55f, 0.7f), tree.heading, tree.colour};
      // This comes after the bush test, so a palm replaces the bush that a thin canopy would have
      // given.
      if (grove && random_.Value() < 0.75f)
        tree = {Shape::Palm, point, Vec3(0.8f, 1, 0.8f) * random_.Range(10, 16), tree.heading, Rgb(0x52782f)};
      // The shader dims the trees of this climate.
      tree.colour *= 1.24f;
    } else if (land_.city.climate == Climate::alpine && land_.heights.At(point) > random_.Range(1900, 3000)) {
      // Conifers begin at 1900 m and are certain above 3000 m. The random limit in between mixes
      // the two kinds instead of drawing a hard line.
      tree.shape = Shape::Conifer;
      tree.size *= Vec3(0.75f, 1.3f, 0.75f);
    }
    return tree;
  }

  ScatterItem MakeHouse(Vec2 point) {
    float floors = 1;
    for (const SpotDescription& village : land_.city.villages) {
      // Full storeys are reached at half weight. A village of 5 floors at weight 0.25 gives 2.5
      // times 0.3 to 1.2, so 0.75 to 3 floors, and never less than the 1 set above.
      floors = std::max(floors, static_cast<float>(village.floors) * std::min(village.Weight(point) * 2, 1.0f) *
                                    random_.Range(0.3f, 1.2f));
    }
    const Vec2 slope = land_.heights.Slope(point);
    // On ground steeper than 1 in 10 houses line up with the slope; on flatter ground they turn at
    // random by up to 14 degrees.
    const float heading = Length(slope) > 0.1f ? HeadingOf(slope) : random_.Range(-14, 14);
    ScatterItem house{Shape::House,
                      point,
                      {random_.Range(11, 19), std::round(floors) * kWindowPitch.y, random_.Range(8, 12)},
                      heading};
    if (land_.city.climate == Climate::alpine) {
      house.size.y += 1.5f;
      house.colour = Pick({0xd8d2c4, 0xa9a296, 0x968d80, 0xe6e2d8}, random_);
      house.roofColour = Pick({0x2f6fa8, 0x2f7d5c, 0xa8402f, 0x3d82b5, 0x8d9296, 0x2a6b52}, random_);
      return house;
    }
    house.colour = Pick({0xf4f0e6, 0xf4f0e6, 0xf1dfb0, 0xf0c9b0, 0xbfe0dc, 0xfaf7f0}, random_);
    house.roofColour = Pick({0xa8523e, 0xb4684a, 0xd2d0ca, 0x96463a, 0xbfbcb4, 0x548478, 0xad5c44, 0x8c6a54}, random_);
    // Four in five of the taller houses are cut to two storeys. Those left with four or more are
    // too high for a pitched roof and become wider blocks below.
    if (floors > 2.5f && random_.Value() < 0.8f) house.size.y = 2 * kWindowPitch.y;
    if (house.size.y > 3.5f * kWindowPitch.y)
      house = {Shape::Block, point, house.size * Vec3(2.2f, 1, 1.3f), heading, house.colour, Rgb(0xd6d2c8)};
    return house;
  }

  /// Visits every copy of the pattern that may reach into the tile.
  void BuildDistrict(size_t index) {
    const District& district = cover_.districts[index];
    // The grid starts at the world's origin and not at the tile, so the streets of one district
    // run on unbroken from tile to tile.
    const Strip grid{{}, DirectionOf(district.GridDegrees())};
    const Vec2 middle = grid.Local(tile_.Center());
    // The strip's first coordinate runs along it and the second across, while the pattern has them
    // the other way round; hence the swap here and again at `grid.At`.
    const glm::ivec2 home(glm::floor(Vec2(middle.y, middle.x) / StreetBlocks::kPatternSize));
    for (int row = home.y - 6; row <= home.y + 6; ++row) {
      for (int column = home.x - 3; column <= home.x + 3; ++column) {
        // The lot is a copy, because the loop moves and turns it while the pattern is used again
        // for the next row and column.
        for (ScatterItem lot : StreetBlocks::Lots(district.floors > 0)) {
          // Each second row is mirrored to hide the repetition. Negative even rows also leave a
          // remainder of 0, so the alternation holds across the origin.
          if (row % 2 == 0) lot.position.y = StreetBlocks::kPatternSize.y - lot.position.y;
          const Vec2 local = Vec2(column, row) * StreetBlocks::kPatternSize + lot.position;
          lot.position = grid.At(local.y, local.x);
          // Checking the district as well keeps two grids from building over each other where
          // districts meet.
          if (!tile_.Contains(lot.position) || cover_.DistrictAt(lot.position) != index) continue;
          if (!lot.IsTree()) lot.heading = district.GridDegrees();
          BuildOnLot(lot, district);
        }
      }
    }
  }

  void BuildOnLot(ScatterItem lot, const District& district) {
    const bool dense = district.floors > 0;
    if ((!dense || lot.IsTree()) && !IsNearAirport(lot.position)) return;
    const Strip plot{lot.position, DirectionOf(lot.heading), lot.size.z, lot.size.x};
    // Both sides of the plot must be built up, so a lot that hangs over the edge of the town is
    // dropped.
    if (cover_.BuiltUp(plot.At(0, plot.width * 0.4f)) < 0.6f || cover_.BuiltUp(plot.At(0, -plot.width * 0.4f)) < 0.6f)
      return;
    if (!dense || lot.IsTree()) return Add(lot);

    // Until here the height is a share of the district's floors: 0.5 in a district of 6 floors
    // becomes 3 storeys.
    lot.size.y *= static_cast<float>(district.floors) * kWindowPitch.y;
    float tallest = 0;
    for (const SpotDescription& skyline : land_.city.skylines) {
      tallest = std::max(tallest, skyline.heightMetres * std::min(skyline.Weight(lot.position) * 1.7f, 1.0f));
    }
    const bool roomy = lot.size.z > 40;
    // With a skyline of 200 m a roomy lot gets 60 to 250 m and a small one at most 124 m. The
    // powers make low values common and high ones rare.
    const float height =
        tallest * (roomy ? 0.3f + 0.95f * std::pow(random_.Value(), 1.7f) : 0.62f * std::pow(random_.Value(), 2.2f));
    if (height > 80) return BuildTower(lot, height);
    lot.size.y = std::max(lot.size.y, height);
    Add(lot);
  }

  /// Glass slabs go straight up; stone towers step back. Every step starts from the ground.
  void BuildTower(ScatterItem tower, float height) {
    const bool glass = random_.Value() < 0.45f;
    tower.shape = glass ? Shape::GlassTower : Shape::Block;
    tower.colour = glass ? Pick({0x5f819c, 0x486273, 0x7d9bab, 0x3a4650, 0x5c8584, 0x8fa3b5}, random_)
                         : Pick({0xc9bda6, 0xb3a48c, 0xd8d2c4, 0xa5846a, 0x9a9893, 0xbfb5a8}, random_);
    const Vec3 plot = tower.size;
    // Each step sets the size afresh from `plot`, since `tower.size` still holds the step before.
    // Add judges each one alone, so under a low ceiling a base can stand without its upper part.
    const auto step = [&](float share, float top) {
      tower.size = {plot.x * share, top, std::min(plot.z, 52.0f) * share};
      Add(tower);
    };
    if (glass) {
      step(0.92f, height);
      if (height > 130) step(0.55f, height + 7);
    } else {
      step(1, height * random_.Range(0.45f, 0.75f));
      step(0.72f, height);
      if (height > 150) step(0.4f, height * 1.1f);
    }
  }

  const LandCover& cover_;
  const Landscape& land_;
  Rect tile_;
  // Seeded by the corner alone, so the order in which tiles are baked does not matter.
  Generator random_;
};

}  // namespace

std::vector<ScatterItem> PlaceScatter(const LandCover& cover, Vec2 corner) {
  Placer placer(cover, corner);
  // Towers come first: they are solid, so they should stay where they are when the planting changes.
  placer.BuildDistricts();
  placer.BuildVillages();
  placer.PlantForests();
  placer.PlantUndergrowth();
  return std::move(placer.items);
}

}  // namespace kv::bake
