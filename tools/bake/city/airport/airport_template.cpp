/*
 * Assembles the node tree of one airport and hands it over as a template. The buildings are made
 * first, because their mesh, shadows and solid parts feed three different children. Meshes needed
 * from the start go through `files`, while furniture and trees are written to `output` and shown
 * by a component that watches the camera's distance. Positions are stored relative to the
 * airport's centre, so meshes and nodes must subtract the same point to line up.
 */
#include "bake/city/airport/airport_template.h"

#include "bake/city/airport/airport_buildings.h"
#include "bake/city/airport/airport_furniture.h"
#include "bake/city/airport/airport_lights.h"
#include "bake/city/airport/pavement.h"
#include "bake/city/scenery/craft.h"

namespace kv::bake {
namespace {

/// Beyond an airport's own radius, in metres.
constexpr float kFurnitureRange = 1200;
// Handed to the vehicles' renderers as it stands, without adding the radius.
constexpr float kVehicleRange = 900;

// The children carry the same names, positions and headings as the lists in SpawnLayout, since
// both read the airport's spawn points.
Data SpawnPoints(const AirportLayout& airport) {
  Data node = Node(airport.description.id + "_spawnpoints");
  for (const auto& place : airport.SpawnPoints())
    node["children"].Push(Node(place.name, place.position - airport.centre, place.heading));
  return node;
}

// The loader component and the child nodes are built side by side and tied by name. For "Papi" the
// loader gets HasPapi, the mesh's name under PapiLightMesh and the child's name under PapiObj.
Data Lights(CityFiles& files, const AirportLayout& airport, const Landscape& land) {
  const AirportLights lights(airport, land);
  struct Kind {
    std::string name, meshField, objectField;
    const std::vector<SpriteLight>& lights;
  };
  Data loader = Data::Map(), children = Data::List();
  for (const Kind& kind : {Kind{"Directional", "DirectionalLightMesh", "DirObj", lights.directional},
                           Kind{"Omni", "OmniDirectionalMesh", "OmniObj", lights.omni},
                           Kind{"Papi", "PapiLightMesh", "PapiObj", lights.papi},
                           Kind{"Strobe", "StrobeLightMesh", "StrobeObj", lights.strobe}}) {
    // A kind without lights gets neither loader fields nor a child, so no empty mesh is written.
    if (kind.lights.empty()) continue;
    loader["Has" + kind.name] = true;
    loader[kind.meshField] = files.AddMesh(airport.description.id + "_lights_" + kind.name,
                                           BuildSpriteLightMesh(kind.lights), airport.centre);
    loader[kind.objectField] = kind.name;
    // The child names no mesh of its own; the mesh's name stands in the loader's field instead.
    children.Push(MeshNode(kind.name, "", MaterialOf("SpriteLight" + kind.name)));
  }
  Data node = NodeWith("Lights", "RunwayLightsLoader", loader);
  node["children"] = children;
  return node;
}

/// Two service roads along the open side of an apron, joined like the rungs of a ladder.
Data Traffic(const AirportLayout& airport) {
  // Junctions 2n and 2n + 1 are the two ends of rung n, with the odd one 34 m further from the
  // buildings. This needs at least one apron, so an airport with service vehicles must have one.
  constexpr int kRungs = 4;
  const Strip& apron = airport.aprons.front().strip;
  Data node = Node("Traffic");
  std::vector<std::array<int, 2>> lanes;
  for (int junction = 0; junction < 2 * kRungs; ++junction) {
    const float along = Lerp(-0.46f, 0.46f, static_cast<float>(junction / 2) / (kRungs - 1)) * apron.length;
    // On an apron 300 m wide the two roads run 50 and 16 m to the right of its middle.
    const float right = apron.width / 2 - std::min(apron.width * 0.5f, 100.0f) - (junction % 2 == 0 ? 0 : 34);
    node["children"].Push(
        Node("Junction " + std::to_string(junction), airport.OnPavement(apron.At(along, right)) - airport.centre));
    // Odd junctions close a rung, and from the third junction on each is also joined to the one
    // before it on its own road. That makes 4 rungs and 6 road pieces, 10 lanes in all.
    if (junction % 2 == 1) lanes.push_back({junction - 1, junction});
    if (junction >= 2) lanes.push_back({junction - 2, junction});
  }
  Data edges = Data::List();
  for (const auto& lane : lanes) {
    Data edge =
        Data::Map({{"start", "Junction " + std::to_string(lane[0])}, {"end", "Junction " + std::to_string(lane[1])}});
    // Finds the lanes that meet this one, trying the four pairings of its two ends with theirs.
    // Those at its end are listed in front, those at its start behind. The direction is -1 where
    // two starts or two ends meet: lanes 0-1 and 0-2 share their starts, so each lists the other
    // behind with -1, while 1-3 is in front of 0-1 with 1.
    for (size_t index = 0; index < lanes.size(); ++index) {
      for (size_t end = 0; end < 4 && lanes[index] != lane; ++end) {
        const size_t own = end / 2, other = end % 2;
        if (lane[own] != lanes[index][other]) continue;
        edge[own == 1 ? "front" : "behind"].Push(Data::Map({{"index", index}, {"direction", own == other ? -1 : 1}}));
      }
    }
    // Edges are pushed in the order of `lanes`, because the indices above refer to that order.
    edges.Push(edge);
  }
  node["components"]["ReferenceAirportLifeManager"]["edges"] = edges;
  for (int index = 0; index < airport.description.serviceVehicles; ++index) {
    Data vehicle = MeshNode("Vehicle " + std::to_string(index), ServiceVehicleMesh(index % kServiceVehicleKinds),
                            AirportMaterial());
    // Each vehicle is 0.6 faster than the one before it, 6, 6.6, 7.2 and so on, so they do not
    // keep in step.
    vehicle["layer"] = "KV_DETAIL";
    vehicle["components"]["MeshRenderer"]["maxDistance"] = kVehicleRange;
    // A small arrival radius keeps the jump to the next lane out of sight.
    vehicle["components"]["TaxiRouteTruck"] =
        Data::Map({{"speed", 6 + 0.6 * index}, {"normalizedApproachDistance", 0.2}});
    node["children"].Push(vehicle);
  }
  return node;
}

Data WindSocks(const AirportLayout& airport) {
  Data node = Node("Wind socks");
  for (const Vec2& place : airport.windSocks) {
    // The number is the count of socks already added, so names start at 0 and stay unique. The
    // foot is sunk 0.15 m below the pavement's height.
    Data sock = Node("Wind sock " + std::to_string(node["children"].Size()),
                     airport.OnPavement(place) - airport.centre + kDown * 0.15f);
    sock["include"] = "fragments/world/wind_sock";
    node["children"].Push(sock);
  }
  return node;
}

/// The rotating beacon on the tower, which the lamps' night switch turns on and off.
Data Beacon(const AirportLayout& airport) {
  Data beacon = Node("Beacon", TowerBeaconPlace(airport) - airport.centre);
  beacon["include"] = "fragments/world/airport_beacon";
  return beacon;
}

/// An object whose component is shown and hidden as the camera comes and goes.
Data Switched(Data node, const AirportLayout& airport) {
  const auto call = [](std::string_view operation) { return Data::Map({{"target", "."}, {"call", operation}}); };
  // The distance grows with the airport: a radius of 1500 m switches at 2700 m. Both calls go to
  // the node itself, so it must also hold a component that can be shown and hidden.
  node["components"]["NearCameraSwitch"] =
      Data::Map({{"distance", airport.radius + kFurnitureRange}, {"onNear", call("Show")}, {"onFar", call("Hide")}});
  return node;
}

void AddNearbyScenery(Data& children, Output& output, const AirportLayout& airport, const Landscape& land) {
  const std::string& id = airport.description.id;
  // Writes a mesh as a packaged resource and returns its name without the file ending, which is
  // how the nodes refer to it.
  const auto write = [&](const std::string& kind, const MeshData& mesh) {
    const std::string name = "meshes/city/" + id + "_" + kind;
    output.WriteResource(name + ".glb", Relative(mesh, airport.centre).Encode());
    return name;
  };
  if (const Structure furniture = BuildAirportFurniture(airport, land); !furniture.mesh.indices.empty()) {
    // The spawner's node name and city name repeat the two halves of this template's path, so they
    // have to change together.
    output.WriteTemplate(land.city.id + "/" + id + "_furniture",
                         MeshNode("Furniture", write("furniture", furniture.mesh), AirportMaterial()));
    children.Push(
        Switched(NodeWith(id + "_furniture", "SpawnBuildings", Data::Map({{"cityName", land.city.id}})), airport));
  }
  // An airport without trees gets no node, just as one without furniture above.
  if (const MeshData trees = PlantAirportTrees(airport, land); !trees.indices.empty()) {
    Data node = MeshNode("Trees", "", MaterialOf("Tree"));
    node["components"]["TreeArea"]["MeshName"] = write("trees", trees);
    children.Push(Switched(node, airport));
  }
}

Data Buildings(CityFiles& files, const AirportLayout& airport, const Structure& buildings) {
  Data node = files.AddStructure(airport.description.id + "_buildings", buildings, airport.centre, nullptr);
  // Adds the shared airport material to the structure's loader, by the name it has in the common
  // bundle.
  node["components"]["CustomizableMaterialLoader"]["itens"].Push(
      Data::Map({{"materialName", kAirportMaterialName}, {"path", "world_files/common"}, {"renderer", "."}}));
  return node;
}

// Three parallel lists: entry n of each describes the same place, so they must be filled together
// and in one order.
Data SpawnLayout(const AirportLayout& airport) {
  Data layout = Data::Map({{"MyAirport", "."}});
  for (const auto& place : airport.SpawnPoints()) {
    layout["nameSpawn"].Push(place.name);
    layout["spawnPosition"].Push(place.position - airport.centre);
    layout["spawnRotation"].Push(place.heading);
  }
  return layout;
}

}  // namespace

Data AirportMaterial() { return FloodlitMaterial(0.2f); }

MeshData BeaconLamps() {
  // Across the glow, in metres: a beacon outshines every other light of the airport.
  constexpr float kSize = 4;
  const SpriteLight lamps[] = {{.color = Color::Hex(0xfff6e8), .size = kSize, .direction = kRight},
                               {.color = Color::Hex(0x3dff8c), .size = kSize, .direction = -kRight}};
  return BuildSpriteLightMesh(lamps);
}

std::string ServiceVehicleMesh(int kind) { return "meshes/city/service_vehicle_" + std::to_string(kind); }

void AddAirportTemplate(CityFiles& files, Output& output, const AirportLayout& airport, const Landscape& land) {
  const std::string& id = airport.description.id;
  const Structure buildings = BuildAirportBuildings(airport);
  Data children = Data::List({SpawnPoints(airport), Lights(files, airport, land), WindSocks(airport)});
  children.Push(MeshNode("Pavement",
                         files.AddMesh(id + "_pavement", PaintPavement(airport, buildings.shadows), airport.centre),
                         MaterialOf("Runway")));
  children.Push(Buildings(files, airport, buildings));
  AddNearbyScenery(children, output, airport, land);
  // Walls are a collider without a visible mesh, and are left out when nothing in the buildings is
  // solid.
  if (!buildings.solid.indices.empty()) {
    const std::string walls = files.AddCollider(id + "_walls", buildings.solid, airport.centre);
    children.Push(GroundNode("Walls", "Concrete", "MeshCollider", Data::Map({{"mesh", walls}})));
  }
  if (airport.tower) children.Push(Beacon(airport));
  if (airport.description.serviceVehicles > 0) children.Push(Traffic(airport));
  Data root = NodeWith(id, "AirportInfoPoser", SpawnLayout(airport));
  root["children"] = children;
  files.AddTemplate(root);
}

}  // namespace kv::bake
