/*
 * Turns terrain, described places and noise into the colour, trees, rock, lamps and buildings at a
 * point of the map. The constructor prepares grids of relief, road distance, villages and, for an
 * urban climate, districts and parks; queries then only read them. `At` picks the climate's
 * method, which paints in layers where later ones cover earlier ones, so the order of steps
 * decides what shows. The landscape is kept by reference and has to outlive the object.
 */
#include "bake/city/land/land_cover.h"

#include "bake/city/land/noise.h"
#include "bake/city/land/palette.h"
#include "bake/city/land/street_blocks.h"
#include "bake/city/paint/map_canvas.h"

namespace kv::bake {
namespace {

/// Roads, villages and parks change slowly enough for a coarser grid than the heights'.
constexpr float kCoarseCell = 64;

Field ReliefOver(const Field& heights, float metres) {
  Field relief = heights.Blurred(metres);
  for (size_t index = 0; index < relief.Values().size(); ++index) {
    relief.Values()[index] = heights.Values()[index] - relief.Values()[index];
  }
  return relief;
}

}  // namespace

LandCover::LandCover(const Landscape& landscape)
    : land(landscape),
      nearRelief_(ReliefOver(land.heights, 70)),
      farRelief_(ReliefOver(land.heights.Resampled(kCoarseCell), 420)) {
  MapCanvas roads(land.heights);
  for (AreaDescription road : land.city.roads) {
    // Every road is drawn one cell wide, whatever width was described, because only its centre
    // line matters for the distances.
    road.widthMetres = Landscape::kCellSize;
    roads.Draw(road, Vec4(1));
  }
  roads_ = roads.ToField().EdgeDistances();
  // Moves the zero from the drawn edge to the centre line. Values fall below it on both sides, and
  // `RoadDistance` flips the sign.
  roads_.Update([](Vec2 /*point*/, float& distance) { distance -= Landscape::kCellSize / 2; });
  // Needs the road distances, for the houses along the roads.
  SettleVillages();
  if (land.city.climate == Climate::urban) LayOutDistricts();
}

// The layer number shifts the seed, so patterns of different layers don't line up.
float LandCover::Patches(Vec2 point, float wavelength, int octaves, uint32_t layer) const {
  return FractalNoise(point / wavelength, octaves, land.city.seed * 977 + layer * 13, 0.58f);
}

void LandCover::SettleVillages() {
  // The field stays empty then and reads as 0 everywhere, even along tropical roads.
  if (land.city.villages.empty()) return;
  const bool ribbons = land.city.climate == Climate::tropical;
  settlement_ = Field(land.city.HalfSize(), kCoarseCell);
  settlement_.Update([&](Vec2 point, float& density) {
    // One coarse cell past the shore is still filled, or blending between samples would thin out
    // the houses at the water.
    if (land.Shore(point) < -kCoarseCell) return;
    for (const SpotDescription& village : land.city.villages) density = std::max(density, village.Weight(point) * 1.9f);
    // Houses also string out along the roads.
    if (ribbons) density = std::max(density, 0.42f * Ramp(330, 30, RoadDistance(point)));
    if (density <= 0) return;
    // Steep ground thins the houses: full density up to a slope of 0.25, none from 0.6.
    density = Clamp01(density * (0.8f + 0.8f * Patches(point, 330, 2, 1))) *
              Ramp(0.6f, 0.25f, Length(land.heights.Slope(point)));
  });
}

Vec2 LandCover::ToLane(Vec2 point) const {
  constexpr Vec2 kBlockSize(170, 76);
  const Vec2 bent = Warped(point, 520, 150, land.city.seed);
  // Lanes run along the lines of a 170 by 76 grid in warped space. From (160, 30) the nearest
  // lines are 10 away in x and 30 in y, so the result is (10, 0).
  const Vec2 offset = glm::round(bent / kBlockSize) * kBlockSize - bent;
  return std::abs(offset.x) < std::abs(offset.y) ? Vec2(offset.x, 0) : Vec2(0, offset.y);
}

void LandCover::LayOutDistricts() {
  const CityDescription& city = land.city;
  // A grid looks the same after half a turn, so 190 degrees is stored like 10: 10 / 180 * 255
  // rounds to 14.
  const auto code = [](float degrees) { return static_cast<uint8_t>(RoundToInt(Repeat(degrees, 180) / 180 * 255)); };
  for (const DistrictDescription& district : city.districts)
    districts.push_back({code(district.gridDegrees), district.floors});
  constexpr int kSuburbKinds = 14;
  constexpr float kSuburbSize = 2700;
  // Suburb grids follow the described districts in the list, so a suburb's index is the number of
  // described districts plus its kind.
  for (int kind = 0; kind < kSuburbKinds; ++kind)
    districts.push_back({code(static_cast<float>(kind) * 180 / kSuburbKinds + 5), 0});

  districtIndices_ = Field(city.HalfSize(), Landscape::kCellSize);
  districtIndices_.Update([&](Vec2 point, float& index) {
    float nearest = kInfinity;
    const Vec2 bent = Warped(Warped(point, 3100, 900, city.seed), 800, 200, city.seed + 1);
    for (size_t candidate = 0; candidate < city.districts.size(); ++candidate) {
      const DistrictDescription& district = city.districts[candidate];
      const float distance = LengthSquared(bent - district.at.at);
      // A point belongs to the nearest centre among the districts whose radius reaches it;
      // distances are squared on both sides.
      if (distance > Square(district.radiusMetres) || distance > nearest) continue;
      nearest = distance;
      index = static_cast<float>(candidate);
    }
    if (nearest < kInfinity) return;
    // Outside all the radii, each 2700 m square holds one randomly placed suburb centre and the
    // nearest wins. It may lie in a neighbouring square, so nine are searched.
    const glm::ivec2 home(glm::floor(point / kSuburbSize));
    for (int neighbour = 0; neighbour < 9; ++neighbour) {
      const int x = home.x + neighbour % 3 - 1, y = home.y + neighbour / 3 - 1;
      const float distance =
          LengthSquared(point / kSuburbSize - Vec2(x, y) - Vec2(CellRandom(x, y, 1), CellRandom(x, y, 2)));
      if (distance > nearest) continue;
      nearest = distance;
      index = static_cast<float>(city.districts.size()) + std::floor(CellRandom(x, y, 3) * kSuburbKinds);
    }
  });
  // Outlines are applied last and overrule the radii; where two overlap, the later district wins.
  for (size_t index = 0; index < city.districts.size(); ++index) {
    if (city.districts[index].outline.points.empty()) continue;
    MapCanvas canvas(districtIndices_);
    canvas.Fill(city.districts[index].outline.points, Vec4(1));
    const Field inside = canvas.ToField();
    districtIndices_.Update(
        [&](Vec2 point, float& value) { value = inside.Nearest(point) > 0.5f ? static_cast<float>(index) : value; });
  }
  // Where two grids meet, a green strip takes the place of the blocks that wouldn't fit.
  districtCores_ = Field(city.HalfSize(), Landscape::kCellSize);
  districtCores_.Update([&](Vec2 point, float& core) {
    constexpr float kStep = Landscape::kCellSize;
    const size_t own = DistrictAt(point);
    core = DistrictAt(point + Vec2(kStep, 0)) == own && DistrictAt(point - Vec2(kStep, 0)) == own &&
           DistrictAt(point + Vec2(0, kStep)) == own && DistrictAt(point - Vec2(0, kStep)) == own;
  });

  MapCanvas parks(land.heights), trees(Field(city.HalfSize(), kCoarseCell, 0));
  // Woods with a cover of 0.66 are the default; parks drawn afterwards replace it with their own.
  trees.Disc({}, 2 * city.HalfSize(), Vec4(Vec3(0.66f), 1));
  for (const AreaDescription& park : city.parks) {
    parks.Draw(park, Vec4(1));
    trees.Draw(park, Vec4(Vec3(park.trees), 1));
  }
  parks_ = parks.ToField().EdgeDistances();
  // Far from the middle a park is a stretch of woods or marsh, with ragged edges.
  parks_.Update([this](Vec2 point, float& inside) {
    // Only the band around the border is shifted, and nothing within 9 km of the middle.
    if (std::abs(inside) < 600) inside += Patches(point, 700, 3, 12) * 520 * Ramp(9000, 14000, Length(point));
  });
  parkTrees_ = trees.ToField();
}

float LandCover::BuiltUp(Vec2 point) const {
  if (districts.empty()) return 0;
  const float sand = land.sandiness.At(point);
  // The factors multiply, so any one of them can keep an area free. On a shore without sand,
  // blocks start 18 m inland and are full at 40 m; full sand moves that to 128 and 170.
  float built = Ramp(18 + 110 * sand, 40 + 130 * sand, land.Shore(point)) * Ramp(0, -16, parks_.At(point)) *
                Ramp(210, 250, land.AirportDistance(point)) * districtCores_.At(point) *
                Ramp(22, 40, RoadDistance(point));
  if (built > 0 && districts[DistrictAt(point)].floors == 0) {
    // The suburbs give way to woods, more so far out and on the hills.
    const float rural = InverseLerp(14000, 38000, Length(point)) * 0.42f + land.heights.At(point) / 700;
    built *= Ramp(0.46f, 0.42f, Patches(point, 1700, 4, 2) + rural);
  }
  return built;
}

Vec3 LandCover::DeepSeaColour() const { return Rgb(land.city.climate == Climate::tropical ? 0x0b3f78 : 0x1f4358); }

Vec3 LandCover::SeaColour(Vec2 point, float offshore) const {
  if (offshore >= kOpenSeaDistance) return DeepSeaColour();
  const float sand = land.sandiness.At(point);
  // Depth here is a colour scale derived from the distance: about 1 at 210 m off a rocky shore,
  // but only at 720 m off a sandy one.
  const float depth = offshore / Lerp(210, 720, sand) * (1 + 0.55f * Patches(point, 800, 3, 3));
  Vec3 colour;
  if (land.city.climate == Climate::tropical) {
    colour = Gradient(
        {{0, 0xa5e3cf}, {0.09f, 0x52d6c8}, {0.4f, 0x1fb5c0}, {1, 0x1187b0}, {2.2f, 0x0d5f9a}, {5, 0x0b4c86}}, depth);
    const float reef = Ramp(0.12f, 0.42f, Patches(point, 210, 4, 4) + 0.22f - 0.3f * sand) * Ramp(0.08f, 0.3f, depth) *
                       Ramp(1.9f, 0.7f, depth);
    colour = Lerp(colour, Rgb(0x14687e), reef * 0.62f);
  } else {
    colour = Lerp(Gradient({{0, 0x44625f}, {0.35f, 0x31565f}, {3, 0x264b5c}}, depth), Rgb(0x6f978c),
                  sand * Ramp(0.3f, 0, depth));
  }
  // Reaches the deep colour exactly where the early return above takes over, so no seam shows.
  return Lerp(colour, DeepSeaColour(), Ramp(900, kOpenSeaDistance, offshore));
}

void LandCover::Mow(Cover& cover, Vec2 point, Vec3 grass) const {
  const float distance = land.AirportDistance(point), reach = land.city.climate == Climate::urban ? 230 : 62;
  if (distance > reach * 1.4f) return;
  const float mown = Ramp(reach * 1.25f, reach * 0.8f, distance + 14 * Patches(point, 70, 2, 5));
  const float worn = Ramp(0, 0.7f, Patches(point, 55, 3, 6)) * 0.5f + Ramp(9, 0, distance) * 0.2f;
  const Vec3 lawn = Lerp(grass, Rgb(0x9c9662), worn) * (1 + 0.03f * std::sin(distance * 0.33f));
  cover.colour = Lerp(cover.colour, lawn, mown);
  cover.canopy *= 1 - mown;
  cover.rock *= 1 - mown;
  if (mown > 0.5f) cover.surface = Cover::Surface::Grass;
}

Cover LandCover::Tropical(Vec2 point, float shore) const {
  const float height = land.heights.At(point), slope = Length(land.heights.Slope(point));
  // Relief is negated: positive values mean a hollow, where trees grow denser.
  const float hollow = -nearRelief_.At(point) / 7 - farRelief_.At(point) / 110, town = Settlement(point);
  const float broad = Patches(point, 620, 4, 7), fine = Patches(point, 46, 2, 8);
  Cover cover;
  cover.colour =
      Gradient({{-0.6f, 0x8a8852}, {-0.1f, 0x6e7e42}, {0.5f, 0x507036}}, broad * 0.7f + fine * 0.35f + height / 600);
  cover.colour = Lerp(cover.colour, Rgb(0x87875e), town * 0.4f);
  cover.canopy = Ramp(-0.12f, 0.14f,
                      broad * 0.75f + fine * 0.42f + Clamp(hollow, -0.35f, 0.4f) + std::min(height / 330, 0.45f) +
                          slope * 0.3f - town * 0.35f + 0.06f);
  const Vec3 leaves = Gradient({{-0.6f, 0x547434}, {0, 0x3c642c}, {0.7f, 0x28502a}},
                               hollow * 0.6f + height / 700 + Patches(point, 150, 2, 9) * 0.6f);
  cover.colour = Lerp(cover.colour, leaves, cover.canopy) * Clamp(1 - hollow * 0.13f, 0.78f, 1.1f);
  if (town > 0.2f) {
    const float lane = Ramp(0.25f, 0.45f, town) * Ramp(6.5f, 2.5f, Length(ToLane(point)));
    cover.colour = Lerp(cover.colour, Rgb(0x8e8a80), lane * 0.9f);
    cover.canopy *= 1 - lane;
  }
  // Mown before the beach goes on, so sand and rock cover the lawn at the water.
  Mow(cover, point, Rgb(0x627e40));

  const float sand = Ramp(0.25f, 0.6f, land.sandiness.At(point)), edge = shore + fine * 11;
  const float bare = Ramp(Lerp(34, 44, sand), Lerp(12, 30, sand), edge);
  const Vec3 beach = Lerp(Rgb(0xcbbb92), Rgb(0xe8dab4), Ramp(0, 12, shore)), rocks = Rgb(0x7d7262) * (1 + fine * 0.4f);
  cover.colour = Lerp(cover.colour, Lerp(rocks, beach, sand), bare);
  cover.canopy *= 1 - bare;
  cover.rock = bare * (1 - sand);
  cover.lamps = town;
  if (bare > 0.5f) cover.surface = sand > 0.5f ? Cover::Surface::Sand : Cover::Surface::Rock;
  return cover;
}

Cover LandCover::Urban(Vec2 point, float shore) const {
  const float broad = Patches(point, 260, 3, 7), fine = Patches(point, 50, 1, 8);
  Cover cover;
  cover.builtUp = BuiltUp(point);
  cover.colour =
      Gradient({{-0.5f, 0x7c7a4e}, {0, 0x5e7442}, {0.5f, 0x506c3c}}, Patches(point, 420, 2, 9) + fine * 0.3f);
  // With the default cover of 0.66 the sum starts from 0.16, already past full canopy, so only
  // strong dips in the noise open clearings.
  cover.canopy = Ramp(-0.08f, 0.08f, broad * 0.7f + fine * 0.25f + parkTrees_.At(point) - 0.5f) * (1 - cover.builtUp);
  cover.colour = Lerp(cover.colour, Rgb(0x38552c) * (1 + fine * 0.2f), cover.canopy);
  Mow(cover, point, Rgb(0x677a48));

  // An urban city always has the suburb kinds in `districts`, so there is an entry to find even
  // without described districts.
  const bool dense = districts[DistrictAt(point)].floors > 0;
  Vec3 blocks = (dense ? StreetBlocks::kDenseColour : StreetBlocks::kSuburbColour) * (1 + 0.13f * broad);
  blocks *= 1 + 0.12f * Patches(point, 1300, 2, 10);
  for (const SpotDescription& skyline : land.city.skylines)
    blocks *= 1 - 0.38f * std::min(skyline.Weight(point) * 2, 1.0f) * skyline.heightMetres / 260;
  cover.colour = Lerp(cover.colour, blocks, cover.builtUp);

  // Only shores that face the open sea have a beach.
  const float exposure = std::min(land.Shore(point + Vec2(0, -900)), land.Shore(point + Vec2(800, -400)));
  const float sand = Ramp(0.3f, 0.7f, land.sandiness.At(point)) * Ramp(-450, -650, exposure);
  // In dense districts outside parks the bare strip is a quay, solid to 30 m and gone at 42 m;
  // elsewhere it ends at 13 m unless there is sand.
  const float quay = dense && parks_.At(point) < 0 ? 42 : 13,
              bare = Ramp(Lerp(quay, 135, sand), Lerp(quay - 12, 100, sand), shore + fine * 8);
  cover.colour = Lerp(cover.colour, Lerp(Rgb(0x817e74), Rgb(0xdccfa8), sand), bare);
  cover.canopy *= 1 - bare;
  // Dense streets glow where no block stands, and all lamps fade out near the airport.
  cover.lamps =
      std::max(Ramp(40, 8, RoadDistance(point)), dense && parks_.At(point) < 0 ? 0.35f * (1 - cover.builtUp) : 0) *
      Ramp(150, 250, land.AirportDistance(point));
  if (bare * sand > 0.5f) cover.surface = Cover::Surface::Sand;
  return cover;
}

Cover LandCover::Alpine(Vec2 point) const {
  const Vec2 gradient = land.heights.Slope(point);
  const float height = land.heights.At(point), slope = Length(gradient), valley = land.ValleyDistance(point);
  const float gully = Clamp(-nearRelief_.At(point) / 16, -1, 1), hollow = Clamp(-farRelief_.At(point) / 130, -1, 1);
  const float broad = Patches(point, 1300, 3, 7), fine = Patches(point, 120, 3, 8), town = Settlement(point);
  // Ground that rises to the north faces the sun: the trees stop lower there and the snow starts higher.
  const float sunny = Clamp(gradient.y, -0.8f, 0.8f), level = height + broad * 260 + fine * 110;
  // `level` is the height pushed up or down by noise, which frays the borders between the height
  // zones.
  Cover cover;
  cover.colour =
      Gradient(
          {{2200, 0x5c733a}, {3300, 0x5e6c3c}, {4000, 0x74714a}, {4600, 0x7c6e54}, {5000, 0x837a6c}, {5500, 0x7d7872}},
          level) *
      (1 + 0.12f * fine);
  // Trees end between 3750 and 4050. A sunny slope of 0.5 lowers that by 130 m, and a full gully
  // raises it by 170 m.
  cover.canopy = Ramp(4050, 3750, level + sunny * 260 - gully * 170) *
                 Ramp(-0.55f, -0.2f, broad * 0.6f + fine * 0.55f + gully * 0.3f - sunny * 0.16f - town * 0.9f + 0.08f);
  cover.colour =
      Lerp(cover.colour,
           Gradient({{2000, 0x365c2c}, {3000, 0x2a4a2c}, {3900, 0x3b4c30}}, level - gully * 200) * (1 + 0.16f * fine),
           cover.canopy);
  if (town > 0) {
    // Each plot spans 7 m of height, so fields follow the contours like terraces.
    const glm::ivec2 plot(glm::floor(Vec2((point.x + point.y) / 70 + fine, height / 7)));
    const Vec3 crop =
        Gradient({{0, 0x527036}, {0.5f, 0x728042}, {0.8f, 0x8c8450}, {1, 0x86704c}}, CellRandom(plot.x, plot.y, 5));
    cover.colour = Lerp(cover.colour, crop, Ramp(0.03f, 0.25f, town) * (1 - cover.canopy) * Ramp(4700, 3600, height));
  }

  const float crags = Patches(point, 34, 2, 11);
  // Rock shows on gentler ground higher up: around a slope of 1.75 at 3400 m but 0.62 at 5000 m.
  const float cliff = Lerp(1.75f, 0.62f, InverseLerp(3400, 5000, height));
  cover.rock = std::max(Ramp(cliff - 0.2f, cliff + 0.2f, slope + fine * 0.4f + crags * 0.4f - gully * 0.1f),
                        Ramp(4950, 5400, level) * 0.7f);
  // Varies about 27 times faster with height than along x, which draws slightly tilted layers.
  const float strata = Noise(Vec2(point.x / 1500, (height + point.y * 0.2f) / 55 + fine), land.city.seed);
  cover.colour =
      Lerp(cover.colour, Lerp(Rgb(0x565349), Rgb(0x80796b), 0.5f + 0.45f * strata + 0.4f * broad), cover.rock);
  cover.canopy *= (1 - cover.rock) * Ramp(8, 24, valley);

  // Ice needs ground above 4680 m within about 300 m of a valley line; its lower end is grey
  // rubble.
  const float glacier = Ramp(4680, 4800, height) * Ramp(330, 250, valley + fine * 70);
  cover.colour = Lerp(cover.colour,
                      Lerp(Rgb(0x7e7c7c), Rgb(0xc4dae6), Ramp(5250, 5500, height + fine * 300 + crags * 260)), glacier);
  // The slope up to which snow stays: 0.75 at 4900 m, 1.75 at 6400 m, and back to 0.9 at 8000 m.
  const float holds = Lerp(0.75f, 1.75f, InverseLerp(4900, 6400, height)) - Ramp(7200, 8000, height) * 0.85f;
  const float snow =
      Ramp(4900, 5150, level - sunny * 200 + gully * 260 - Ramp(1100, 200, valley) * 480) *
      Ramp(holds + 0.16f, holds - 0.16f, slope - gully * 0.4f + fine * 0.3f + strata * 0.2f + crags * 0.3f);
  cover.colour = Lerp(cover.colour * Clamp(1 - gully * 0.12f - hollow * 0.1f, 0.72f, 1.12f),
                      Lerp(Rgb(0xe2e6ec), Rgb(0xb4c4dc), gully * 0.5f + hollow * 0.3f), snow);
  cover.rock = std::max(cover.rock, glacier * 0.8f) * (1 - snow * 0.85f);
  cover.surface = snow > 0.5f ? Cover::Surface::Snow : cover.rock > 0.5f ? Cover::Surface::Rock : Cover::Surface::Grass;
  // Comes last so that the lawn around an airport replaces snow and rock.
  if (height < 4500) Mow(cover, point, Rgb(0x5f763e));
  return cover;
}

Cover LandCover::At(Vec2 point) const {
  if (land.city.climate == Climate::alpine) return Alpine(point);
  const float shore = land.Shore(point);
  // Only the colour is set at sea; the rest keeps its defaults.
  if (shore < -4) return {SeaColour(point, -shore)};
  Cover cover = land.city.climate == Climate::urban ? Urban(point, shore) : Tropical(point, shore);
  // Fades over the last 2 m of land and the first 4 m of water, where the return above takes over.
  if (shore < 2) cover.colour = Lerp(cover.colour, SeaColour(point, 0), Ramp(2, -4, shore));
  return cover;
}

}  // namespace kv::bake
