// The bake steps of the cities: one job for each description, and one for what they share.

#include "bake/city/airport/airport_template.h"
#include "bake/city/airport/menu_map.h"
#include "bake/city/airport/pavement.h"
#include "bake/city/paint/shared_pictures.h"
#include "bake/city/scenery/craft.h"
#include "bake/city/scenery/landmarks.h"
#include "bake/city/terrain_tiles.h"
#include "bake/content.h"
#include "bake/geometry/mesh_tools.h"

namespace kv::bake {
namespace {

constexpr float kLandmarkFloodlight = 0.2f;
constexpr float kBoatRange = 5000;

// Each airport gets a template of its own and a placeholder under one shared node, while the
// colliders of all airports are merged into one mesh for each surface and hang directly below the
// root. The runway entries are pushed into the root's WorldInfo, so that component must be set
// before this runs.
void AddAirports(Data& root, CityFiles& files, Output& output, const Landscape& land) {
  Data airports = Node(land.city.id + "_airports");
  MeshData asphalt, concrete;
  for (const AirportLayout& airport : land.airports) {
    AddAirportTemplate(files, output, airport, land);
    for (const auto& runway : airport.runways) {
      root["components"]["WorldInfo"]["airports"].Push(
          Data::Map({{"thresholdName", airport.description.id + " " + runway.name},
                     {"Position", airport.OnPavement(runway.At(0, 0))},
                     {"rotation", HeadingOf(runway.strip.direction)}}));
    }
    airports["children"].Push(Placeholder(airport.description.id, airport.centre));
    // The colliders are at world positions, so those of several airports can be joined as they
    // are, and the node that carries them needs no position.
    Append(asphalt, AsphaltCollider(airport));
    Append(concrete, ConcreteCollider(airport));
  }
  root["children"].Push(airports);
  // The pairs hold pointers, so the meshes are not copied. The tag serves as the object's name,
  // its ground tag and the end of the file's name: a city with the id bay gets bay_Asphalt and
  // bay_Concrete. An empty surface adds neither a file nor an object.
  for (const auto& [tag, mesh] : {std::pair{"Asphalt", &asphalt}, std::pair{"Concrete", &concrete}}) {
    if (mesh->indices.empty()) continue;
    root["children"].Push(GroundNode(tag, tag, "MeshCollider",
                                     Data::Map({{"mesh", files.AddCollider(land.city.id + "_" + tag, *mesh)}})));
  }
}

/// Landmarks, bridges and boats stream in; what of them is solid is there from the start.
void AddScenery(Data& root, CityFiles& files, const Landscape& land) {
  Data scenery = Node(land.city.id + "_scenery");
  MeshData solid;
  const auto add = [&](const std::string& kind, const Structure& structure, float range = 0) {
    // A structure without a visible mesh is left out whole, its solid part included. Returning
    // before the children are touched means that the node is added below only if it holds
    // something.
    if (structure.mesh.indices.empty()) return;
    // AddStructure makes the vertices relative to this origin and the placeholder puts the item
    // back there, so both must get the same value or the item would appear displaced.
    const Vec3 origin = Horizontal(structure.mesh.ComputeBounds().Center());
    // The number is the count of items so far, whatever their kind: two landmarks and then a
    // bridge become landmark_0, landmark_1 and bridge_2. It keeps the names apart, as CityFiles
    // refuses a repeated one.
    Data item = files.AddStructure(kind + "_" + std::to_string(scenery["children"].Size()), structure, origin,
                                   FloodlitMaterial(kLandmarkFloodlight));
    if (range > 0)
      item["components"]["LodGroup"]["levels"].Push(Data::Map({{"distance", range}, {"objects", Data::List({"."})}}));
    scenery["children"].Push(Placeholder(files.AddTemplate(item), origin));
    // The solid parts keep their world positions, because they end up in one collider whose node
    // stands at the world's origin.
    Append(solid, structure.solid);
  };
  for (const LandmarkDescription& landmark : land.city.landmarks) add("landmark", BuildLandmark(landmark, land));
  for (const BridgeDescription& bridge : land.city.bridges) add("bridge", BuildBridge(bridge, land));
  for (const AreaDescription& front : land.city.waterfronts) add("piers", BuildWaterfront(front, land));
  for (const SpotDescription& anchorage : land.city.anchorages)
    add("boats", BuildAnchorage(anchorage, land), kBoatRange);
  if (scenery.Has("children")) root["children"].Push(scenery);
  if (solid.indices.empty()) return;
  const std::string mesh = files.AddCollider(land.city.id + "_landmarks", solid);
  root["children"].Push(GroundNode("Landmarks", "Concrete", "MeshCollider", Data::Map({{"mesh", mesh}})));
}

Data IndexedPlace(const std::string& name, Vec3 position, float heading) {
  return Data::Map({{"name", name}, {"position", position}, {"heading", heading}});
}

Data IndexedAirport(const AirportLayout& airport) {
  Data entry =
      Data::Map({{"id", airport.description.id}, {"title", airport.description.title}, {"position", airport.centre}});
  for (const auto& runway : airport.runways) {
    entry["runways"].Push(Data::Map({{"name", runway.name},
                                     {"start", airport.OnPavement(runway.At(0, 0))},
                                     {"end", airport.OnPavement(runway.At(runway.strip.length, 0))},
                                     {"heading", HeadingOf(runway.strip.direction)},
                                     {"width", runway.strip.width},
                                     {"glideSlope", runway.glideSlope}}));
  }
  for (const auto& place : airport.SpawnPoints())
    entry["spawnPoints"].Push(IndexedPlace(place.name, place.position, place.heading));
  return entry;
}

/// What `CityIndex` reads.
Data Index(const Landscape& land) {
  const CityDescription& city = land.city;
  Data index = Data::Map({{"id", city.id},
                          {"title", city.title},
                          {"latitude", city.origin[0]},
                          {"longitude", city.origin[1]},
                          {"flyableHalfSize", city.flyableHalfSizeMetres}});
  for (const AirportLayout& airport : land.airports) index["airports"].Push(IndexedAirport(airport));
  // Entries without a name are skipped. The height given is above the ground: 300 over ground at
  // 12 m is indexed at 312.
  const auto add = [&](const std::string& name, Vec2 at, float above, float heading) {
    if (!name.empty()) index["landmarks"].Push(IndexedPlace(name, Raised(at, land.SurfaceHeight(at) + above), heading));
  };
  for (const auto& landmark : city.landmarks)
    add(landmark.name, landmark.at.at, landmark.heightMetres, landmark.headingDegrees);
  for (const auto& bridge : city.bridges) {
    // A bridge is listed at the midpoint of its ends, facing from the first to the second; its
    // deck height is added to the surface height at that midpoint.
    add(bridge.name, (bridge.from.at + bridge.to.at) / 2.0f, bridge.deckMetres,
        HeadingOf(bridge.to.at - bridge.from.at));
  }
  // A ridge is listed at its highest point, the first of them if several are equal. The maximum
  // needs at least one point, which ReliefDescription::OnLoaded ensures.
  for (const auto& ridge : city.ridges) add(ridge.name, std::ranges::max(ridge.points, {}, &GeoPoint::value).at, 0, 0);
  for (const auto& village : city.villages) add(village.name, village.at.at, 0, 0);
  return index;
}

// Bakes one city into a bundle and an index. The steps share the root object and the file
// collection: each adds its files and hangs its objects below the root, which is itself turned
// into a file once they are done.
void BakeCity(const std::string& id, Output& output) {
  const Landscape land(ReadCity(id));
  const CityDescription& city = land.city;
  const LandCover cover(land);
  const GroundPainter painter(cover);
  CityFiles files;

  Data root = NodeWith(id, "CityInfo", Data::Map({{"cityName", id}}));
  root["components"]["SkyLocation"] = Data::Map({{"latitude", city.origin[0]}, {"longitude", city.origin[1]}});
  root["components"]["SkyLocation"]["ruggedness"] = city.climate == Climate::alpine ? 1 : 0;
  root["components"]["SimulationAreaBounds"] = Data::Map({{"halfSize", city.flyableHalfSizeMetres}});
  // The corners span all tiles, not just the flyable area: four tiles across give a half size of 4
  // * 8192 / 2 = 16384 m, so they lie at plus and minus 16384 on both axes.
  root["components"]["WorldInfo"] = Data::Map({{"TopRightPosition", Raised(Vec2(city.HalfSize()), 0)},
                                               {"BottomLeftPosition", Raised(Vec2(-city.HalfSize()), 0)}});
  AddAirports(root, files, output, land);
  TerrainTiles tiles(files, cover, painter);
  tiles.AddTo(root);
  AddScenery(root, files, land);
  // The template is written from the root as it stands now, so anything pushed into it later would
  // be lost.
  files.AddTemplate(root);

  AddMenuMap(files, land, painter, tiles.Scatter());
  files.Add(id + "_minimap", ".jpg", painter.Minimap().EncodeJpeg());
  // The bundle takes what has been collected up to here, so every file must be added before this
  // line.
  output.WriteBundle("world_files/" + id, files.All());
  output.WriteResource("cities/" + id + ".txt", Index(land).Dump());
}

// Nothing here depends on a city's description, so it is baked once and no content folder is among
// the job's inputs.
void BakeShared(Output& output) {
  output.WriteResource("textures/city/ground_detail.png", PaintGroundDetail().Encode());
  output.WriteResource("textures/city/street_pattern.png", PaintStreetPattern().Encode());
  output.WriteResource("textures/city/facade.png", PaintFacade().Encode());
  output.WriteResource("textures/city/trees.png", PaintTrees().Encode());
  output.WriteResource("meshes/city/airport_beacon.glb", BeaconLamps().Encode());
  for (int kind = 0; kind < kServiceVehicleKinds; ++kind)
    output.WriteResource(ServiceVehicleMesh(kind) + ".glb", ServiceVehicle(kind).mesh.Encode());
  output.WriteBundle("world_files/common", {{std::string(kAirportMaterialName) + ".json", AirportMaterial().Dump()}});
}

void PlanCities(Plan& plan) {
  const std::vector<std::string> code = {"tools/bake/city",
                                         "tools/bake/geometry/mesh_shapes.cpp",
                                         "tools/bake/geometry/mesh_tools.cpp",
                                         "src/world/streaming/ground/scatter_data.cpp",
                                         "src/world/streaming/ground/scatter_mesh.cpp",
                                         "src/engine/physics/heightfield_data.cpp",
                                         "src/engine/environment/sprite_lights.cpp"};
  plan.push_back({"cities/common", code, &BakeShared, 0, 3});
  for (const std::string& file : ListContent("cities", "/city.json")) {
    // From cities/bay/city.json this takes the folder cities/bay and the id bay.
    const std::string folder = file.substr(0, file.rfind('/')), id(FileName(folder));
    std::vector<std::string> inputs = code;
    // The whole folder is an input, which also covers the shorelines file that city.json may name.
    inputs.insert(inputs.end(), {"content/" + folder, "content/fragments/world/wind_sock.json",
                                 "content/fragments/world/airport_beacon.json"});
    // The id is captured by value, because the plan keeps the function after this pass of the loop
    // has ended.
    plan.push_back({folder, inputs, [id](Output& output) { BakeCity(id, output); }, 0, 30});
  }
}

KV_BAKE_STEP(PlanCities);

}  // namespace
}  // namespace kv::bake
