/*
 * Collects the lamps of one tile in three passes: random points in built-up ground, then lights
 * tied to the tile's scatter, then lamps along the roads. The generator is seeded by the corner,
 * so a tile repeats exactly. The scatter must already be placed, as beacons and village lamps take
 * their positions from it.
 */
#include "bake/city/scenery/street_lamps.h"

#include "bake/city/land/palette.h"

namespace kv::bake {

std::vector<SpriteLight> PlaceLamps(const LandCover& cover, Vec2 corner, std::span<const ScatterItem> scatter) {
  constexpr int kTownLamps = 750;
  constexpr float kHighwaySpacing = 110, kBeaconHeight = 215, kVillageShare = 0.09f;
  const Landscape& land = cover.land;
  Generator random(StableHash(Data(corner).Dump()));
  std::vector<SpriteLight> lamps;
  const auto add = [&](Vec2 point, float above, Vec3 colour, float size) {
    lamps.push_back({Raised(point, land.SurfaceHeight(point) + above), {colour.r, colour.g, colour.b}, size});
  };
  const auto lampColour = [&random] { return Pick({0xffb060, 0xffc070, 0xffdca8, 0xe0ecff}, random); };

  // 750 is the number of tries; points outside built-up ground are dropped, so a tile with little
  // town gets few lamps.
  for (int lamp = 0; lamp < kTownLamps; ++lamp) {
    const Vec2 point = corner + Vec2{random.Value(), random.Value()} * kTileSize;
    if (cover.BuiltUp(point) > 0.5f)
      add(point, cover.districts[cover.DistrictAt(point)].floors > 0 ? 18 : 8, lampColour(), random.Range(3, 7));
  }
  for (const ScatterItem& item : scatter) {
    // Each step of a tower is an item of its own, so a glass tower of 220 m with a crown of 227 m
    // gets two beacons.
    if (item.size.y > kBeaconHeight) add(item.position, item.size.y + 2, Rgb(0xff2818), 6);
    if (!item.IsTree() && cover.districts.empty() && random.Value() < kVillageShare)
      add(item.position + 12.0f, 6, lampColour(), 3.5f);
  }
  for (const AreaDescription& road : land.city.roads) {
    const std::vector<Vec2> path = road.Course();
    for (size_t index = 1; index < path.size() && land.city.climate == Climate::urban; ++index) {
      const float length = Distance(path[index - 1], path[index]);
      // Spacing starts anew at each bend: 250 m gives lamps at 0, 110 and 220 m. The end is left
      // to the next segment, and a segment of no length gets none, which also avoids dividing by
      // zero.
      for (float along = 0; along < length; along += kHighwaySpacing) {
        const Vec2 point = Lerp(path[index - 1], path[index], along / length);
        if (Rect{corner.x, corner.y, kTileSize, kTileSize}.Contains(point)) add(point, 11, Rgb(0xffa850), 6);
      }
    }
  }
  return lamps;
}

}  // namespace kv::bake
