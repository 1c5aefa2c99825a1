/*
 * Bakes the city's ground into files and scene nodes. The constructor picks the tiles worth
 * detail, bakes them in parallel and gathers their scatter; each tile keeps its own placeholders
 * meanwhile. AddTo then writes the parts that span the city, namely heights, overview and
 * colliders, and hangs the placeholders under the root. A tile is drawn as four patches, each with
 * its own material, and patches of open sea get none.
 */
#include "bake/city/terrain_tiles.h"

#include <fmt/core.h>

#include "bake/city/scenery/scatter_placement.h"
#include "bake/city/scenery/street_lamps.h"
#include "engine/physics/heightfield_data.h"
#include "world/streaming/ground/scatter_mesh.h"

namespace kv::bake {
namespace {

// Half a tile, so a tile's corner plus this is also the tile's middle; both uses occur below.
constexpr float kPatchSize = kTileSize / 2;
constexpr int kOverviewPixels = 1024;
/// Above 90 a JPEG keeps its colours at full resolution.
constexpr int kJpegQuality = 91, kCoarseJpegQuality = 86;
/// Buildings from this height up can be crashed into.
constexpr float kSolidHeight = 42;
/// The sea's collider reaches this far past the flyable area.
constexpr float kSeaMargin = 20000;
/// Buildings this prominent are seen from so far that they are drawn in larger cells.
constexpr float kSkylineProminence = 48;

/// What differs between the climates in how the ground is drawn.
struct Look {
  std::string_view shader;
  // The error goes to the city's ground, the two reaches to the scatter renderers.
  float errorPixels, treeReach, buildingReach;
  int buildingCell;
};

// Alpine leaves the switch and takes the last return, so every path gives a value.
Look LookOf(Climate climate) {
  switch (climate) {
    case Climate::tropical: return {"TerrainCoast", 1.5f, 115, 260, 1024};
    case Climate::urban: return {"TerrainUrban", 1.5f, 95, 80, 1024};
    case Climate::alpine: break;
  }
  return {"TerrainAlpine", 3.3f, 68, 300, 1024};
}

// Patches count along x first: 0 and 1 form the first row, 2 and 3 the second.
Vec2 PatchCorner(Vec2 tileCorner, int patch) { return tileCorner + Vec2(patch % 2, patch / 2) * kPatchSize; }

}  // namespace

TerrainTiles::TerrainTiles(CityFiles& files, const LandCover& cover, const GroundPainter& painter)
    : files_(files), cover_(cover), land_(cover.land), painter_(painter) {
  const CityDescription& city = land_.city;
  // Must come before the tiles are baked, because PaintMaterial puts this file's name into each
  // material. In other climates the name stays empty.
  if (city.climate == Climate::alpine)
    horizonMap_ = files.Add(city.id + "_horizons", ".jpg", painter.HorizonMap().EncodeJpeg());
  for (int index = 0; index < city.tilesAcross * city.tilesAcross; ++index) {
    const glm::ivec2 place(index % city.tilesAcross, index / city.tilesAcross);
    // The city is centred on the origin, so the absolute value folds the four quarters into one.
    // The middle less half a tile is the tile's nearest edge: a middle 3.5 tiles out means an edge
    // at 3 tiles.
    const Vec2 corner = Vec2(place) * kTileSize - city.HalfSize(), middle = glm::abs(corner + kPatchSize);
    // What lies wholly beyond the flyable area is only ever seen from afar, for which the overview does.
    if (std::max(middle.x, middle.y) - kPatchSize < city.flyableHalfSizeMetres)
      tiles_.push_back({place, corner, {}, {}});
  }
  // The list is complete by now, so the references handed out stay valid, and each call writes to
  // its own tile only. `files_` is shared by all of them and has to bear calls from several at
  // once.
  ParallelFor(static_cast<int>(tiles_.size()), [this](int index) { BakeTile(tiles_[static_cast<size_t>(index)]); });
  // Joined afterwards in tile order, so the list does not depend on which tile was finished first.
  for (const Tile& tile : tiles_) scatter_.insert(scatter_.end(), tile.scatter.begin(), tile.scatter.end());
}

// Shore distances are negative at sea. All 17 by 17 probes must lie far enough out; a single
// nearer one decides against it.
bool TerrainTiles::IsOpenSea(Vec2 corner) const {
  const MapSquare probes{corner, kPatchSize, 17};
  for (int probe = 0; probe < probes.pixels * probes.pixels; ++probe) {
    if (land_.Shore(probes.PointOf(probe % probes.pixels, probe / probes.pixels)) > -LandCover::kOpenSeaDistance)
      return false;
  }
  return true;
}

int TerrainTiles::PixelsFor(Vec2 corner) const {
  const Strip patch{corner + kPatchSize / 2, {0, 1}, kPatchSize, kPatchSize};
  const CityDescription& city = land_.city;
  // With no airport or town these stay infinite, and the patch falls through to the lowest
  // resolution.
  float toAirport = kInfinity, toTown = kInfinity;
  for (const AirportLayout& airport : land_.airports)
    toAirport = std::min(toAirport, patch.DistanceTo(OnMap(airport.centre)));
  for (const auto* spots : {&city.villages, &city.skylines}) {
    // Measured to the town's edge, so it is negative inside: a patch 400 m from the centre of a
    // town with an 800 m radius gets -400.
    for (const SpotDescription& spot : *spots)
      toTown = std::min(toTown, patch.DistanceTo(spot.at.at) - spot.radiusMetres);
  }
  // In a city the street pattern brings the detail.
  if (city.climate == Climate::urban) return toAirport < 2000 || toTown < 0 ? 512 : 256;
  // The limit of -300 asks for a patch well inside a town. At -400 a tropical patch gets 1024
  // pixels and an alpine one 512, unless an airport is near.
  if (toAirport < 1500 || (city.climate == Climate::tropical && toTown < -300)) return 1024;
  return toTown < 2500 || toAirport < 5000 ? 512 : 256;
}

Data TerrainTiles::PaintMaterial(const std::string& name, const MapSquare& square, int reliefPixels,
                                 std::span<const ScatterItem> scatter) {
  // Covers the same ground as the colour map but may have fewer pixels, which is why `_Pixels`
  // carries both counts.
  const MapSquare relief{square.corner, square.size, reliefPixels};
  Data material = MaterialOf(LookOf(land_.city.climate).shader);
  material["_ColourMap"] =
      files_.Add(name + "_colour", ".jpg",
                 painter_.ColourMap(square, scatter)
                     .EncodeJpeg(land_.city.climate == Climate::alpine ? kCoarseJpegQuality : kJpegQuality));
  // Without a shore there is no alpha to keep.
  const ImageData reliefMap = painter_.ReliefMap(relief);
  material["_ReliefMap"] = land_.city.climate == Climate::alpine
                               ? files_.Add(name + "_relief", ".jpg", reliefMap.EncodeJpeg(kJpegQuality))
                               : files_.Add(name + "_relief", ".png", reliefMap.Encode());
  if (!horizonMap_.empty()) {
    material["_HorizonMap"] = horizonMap_;
    material["_CitySize"] = 2 * land_.city.HalfSize();
  }
  material["_Square"] = Vec4(square.corner, square.size, 0);
  material["_Pixels"] = Vec4(square.pixels, reliefPixels, 0, 0);
  return material;
}

// The items must be all trees or all buildings, since the first one decides the material and the
// layer for the whole node.
void TerrainTiles::AddScatter(Data& parent, const std::string& name, const Tile& tile,
                              const std::vector<ScatterItem>& items, int cellSize, float reach) {
  if (items.empty()) return;
  std::vector<ScatterItem> local = items;
  // Stored relative to the tile's corner, in a copy, so that the caller's list keeps its world
  // positions.
  for (ScatterItem& item : local) item.position -= tile.corner;
  const std::string file =
      files_.Add(parent["name"].AsText() + "_" + name, ".scatter", ScatterData::Encode(std::move(local), cellSize));
  const bool trees = items.front().IsTree();
  Data node = NodeWith(name, "ScatterRenderer",
                       Data::Map({{"items", file},
                                  {"reach", reach},
                                  {"material", MaterialOf(trees ? "Tree" : "Building")},
                                  {"receiveShadows", false}}));
  // The template is placed at the tile's middle, while the items count from its corner; stepping
  // back by half a tile puts them where they were.
  node["position"] = Raised(Vec2(-kPatchSize), 0);
  node["layer"] = trees ? "KV_DETAIL" : "KV_BUILDING";
  parent["children"].Push(node);
}

// May run beside other tiles, so it changes nothing but its own tile and `files_`. A tile that is
// all open sea returns early, with no scatter and no placeholders.
void TerrainTiles::BakeTile(Tile& tile) {
  const auto named = [&](std::string_view kind) {
    return fmt::format("{}_{}_{}_{}", land_.city.id, kind, tile.index.x, tile.index.y);
  };
  if (std::ranges::all_of(std::array{0, 1, 2, 3},
                          [&](int patch) { return IsOpenSea(PatchCorner(tile.corner, patch)); }))
    return;
  // Has to precede the painting and the lamps, which both take the finished scatter.
  tile.scatter = PlaceScatter(cover_, tile.corner);
  Data materials = Data::List();
  for (int patch = 0; patch < 4; ++patch) {
    const Vec2 corner = PatchCorner(tile.corner, patch);
    // Outside the alpine climate the coarsest patches also halve their relief, to 128 pixels; the
    // others use 256.
    const int pixels = PixelsFor(corner),
              reliefPixels = land_.city.climate != Climate::alpine && pixels == 256 ? 128 : 256;
    // Open sea leaves an empty entry instead of none, so the list has four entries and the
    // position of each still names its patch.
    materials.Push(IsOpenSea(corner) ? Data()
                                     : PaintMaterial(fmt::format("{}_{}", named("patch"), patch),
                                                     {corner, kPatchSize, pixels}, reliefPixels, tile.scatter));
  }
  Data terrain = NodeWith(named("terrain"), "TerrainSla", Data::Map()), forest = Node(named("forest"));
  terrain["children"].Push(
      NodeWith(named("terrain") + "_renderer", "TerrainSurface",
               Data::Map({{"column", 2 * tile.index.x}, {"row", 2 * tile.index.y}, {"materials", materials}})));

  std::vector<ScatterItem> trees, houses, towers;
  // Split in three because a renderer has one material, one cell size and one reach for all its
  // items.
  for (const ScatterItem& item : tile.scatter)
    (item.IsTree() ? trees : item.Prominence() < kSkylineProminence ? houses : towers).push_back(item);
  const Look look = LookOf(land_.city.climate);
  AddScatter(terrain, "houses", tile, houses, look.buildingCell, look.buildingReach);
  AddScatter(terrain, "towers", tile, towers, 2048, look.buildingReach * 1.1f);
  AddScatter(forest, "trees", tile, trees, 512, look.treeReach);
  const Vec3 middle = Raised(tile.corner + kPatchSize, 0);
  // The lamps come in world positions, so the same middle is passed along that the placeholder
  // uses.
  if (const auto lamps = PlaceLamps(cover_, tile.corner, tile.scatter); !lamps.empty()) {
    terrain["children"].Push(files_.AddLamps(named("lamps"), lamps, middle));
  }
  for (const Data* item : {&terrain, &forest}) {
    // A forest without trees has no children and gets no template.
    if (item->Has("children")) tile.placeholders.push_back(Placeholder(files_.AddTemplate(*item), middle));
  }
}

std::string TerrainTiles::AddHeightfield() {
  const Field& heights = land_.heights;
  // Heights are stored as 16-bit steps. A peak of 3270 m gives steps of 0.1 m and tops out at
  // 32700, just under the limit of 32767; lower land stops at 0.05 m.
  HeightfieldData data{heights.Side(),
                       heights.Side(),
                       heights.CellSize(),
                       std::max(0.05f, std::ranges::max(heights.Values()) / 32700),
                       {},
                       {}};
  data.samples.resize(heights.Values().size());
  data.surfaces.resize(heights.Values().size());
  ParallelFor(data.rows, [&](int row) {
    for (int column = 0; column < data.columns; ++column) {
      // With steps of 0.1 m, 12.37 m is stored as 123 and 12.39 m as 124: only the last fifth of a
      // step rounds up. The surface is looked up half a cell further on, at the cell's middle.
      const size_t index = data.Index(column, row);
      const Vec2 middle = heights.PointOf(column, row) + data.cellSize / 2;
      // Rounding down keeps the ground under the pavement.
      data.samples[index] = static_cast<int16_t>(std::floor(heights(column, row) / data.heightStep + 0.2f));
      const bool reachable = std::max(std::abs(middle.x), std::abs(middle.y)) < land_.city.flyableHalfSizeMetres;
      // Cells out of reach or in the sea keep the zero from the resize.
      if (reachable && land_.Shore(middle) > 0) data.surfaces[index] = static_cast<uint8_t>(cover_.At(middle).surface);
    }
  });
  return files_.Add(land_.city.id + "_heights", ".height", data.Encode());
}

void TerrainTiles::AddColliders(Data& root, const std::string& heightfield) {
  const CityDescription& city = land_.city;
  const bool alpine = city.climate == Climate::alpine;
  using Kind = std::pair<Cover::Surface, std::string_view>;
  // One collider for each kind of ground, all on the same heightfield file, because each needs its
  // own tag. The number passed as `surface` is the one AddHeightfield stored, so both must use the
  // same enum.
  for (const auto& [surface, tag] :
       {Kind{Cover::Surface::Grass, "Turf_Grass"}, Kind{Cover::Surface::Rock, "Gravel_Grey"},
        alpine ? Kind{Cover::Surface::Snow, "Snow_Ice"} : Kind{Cover::Surface::Sand, "Dry_Lakebed"}}) {
    Data ground = GroundNode(std::string(EnumName(surface)), tag, "HeightfieldCollider",
                             Data::Map({{"heightfield", heightfield}, {"surface", static_cast<int>(surface)}}));
    ground["position"] = Raised(Vec2(-city.HalfSize()), 0);
    root["children"].Push(ground);
  }
  if (city.HasSea()) {
    constexpr float kDepth = 200;
    const float side = 2 * (city.flyableHalfSizeMetres + kSeaMargin);
    // The centre lies half the depth down, so the box spans 0 to -200 m and its top is sea level.
    root["children"].Push(
        GroundNode("Sea", "Water_Runways", "BoxCollider",
                   Data::Map({{"center", kDown * (kDepth / 2)}, {"size", Vec3(side, kDepth, side)}})));
  }
  MeshData towers;
  for (const ScatterItem& item : scatter_) {
    // Lower buildings are drawn but left out of the collider.
    if (!item.IsTree() && item.size.y >= kSolidHeight)
      AppendScatterItem(towers, item, land_.SurfaceHeight(item.position));
  }
  if (!towers.indices.empty()) {
    root["children"].Push(GroundNode("Towers", "Concrete", "MeshCollider",
                                     Data::Map({{"mesh", files_.AddCollider(city.id + "_towers", towers)}})));
  }
}

// Reads what the constructor baked and appends to `root`. The heightfield is written first, as
// both the ground and the colliders refer to it by file name.
void TerrainTiles::AddTo(Data& root) {
  const CityDescription& city = land_.city;
  const std::string heightfield = AddHeightfield();
  Data ground = Data::Map({{"heightfield", heightfield}, {"errorPixels", LookOf(city.climate).errorPixels}});
  ground["material"] = PaintMaterial(
      city.id + "_overview", {Vec2(-city.HalfSize()), 2 * city.HalfSize(), kOverviewPixels}, kOverviewPixels, {});
  if (city.HasSea())
    ground["openSea"] = Data::Map({{"shader", "TerrainSea"}, {"_SeaColor", Vec4(cover_.DeepSeaColour(), 1)}});
  const int across = 2 * city.tilesAcross;
  // Runs over the whole city, including tiles that were not baked. A patch number is row times
  // `across` plus column, matching the doubled tile index in BakeTile.
  for (int patch = 0; patch < across * across; ++patch) {
    if (IsOpenSea(Vec2(patch % across, patch / across) * kPatchSize - city.HalfSize()))
      ground["seaPatches"].Push(patch);
  }
  for (const AirportLayout& airport : land_.airports)
    ground["exactAreas"].Push(Vec3(OnMap(airport.centre), airport.radius + 80));
  root["components"]["CityGround"] = ground;
  AddColliders(root, heightfield);

  Data tiles = Node(city.id + "_tiles");
  // Tile order again, so the scene comes out the same on each bake.
  for (const Tile& tile : tiles_) {
    for (const Data& placeholder : tile.placeholders) tiles["children"].Push(placeholder);
  }
  root["children"].Push(tiles);
}

}  // namespace kv::bake
