#include "bake/city/airport/airport_template.h"

#include "bake/city/airport/airport_buildings.h"
#include "bake/city/airport/airport_lights.h"
#include "bake/city/airport/pavement.h"
#include "bake/city/scenery/craft.h"

namespace kv::bake {
namespace {

/// The share of their colour that floodlights give an airport's buildings at night.
constexpr float kFloodlight = 0.2f;
constexpr float kVehicleRange = 900;

Data SpawnPoints(const AirportLayout& airport) {
  Data node = Node(airport.description.id + "_spawnpoints");
  for (const auto& place : airport.SpawnPoints()) node["children"].Push(Node(place.name, place.position - airport.centre, place.heading));
  return node;
}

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
    if (kind.lights.empty()) continue;
    loader["Has" + kind.name] = true;
    loader[kind.meshField] = files.AddMesh(airport.description.id + "_lights_" + kind.name, BuildSpriteLightMesh(kind.lights), airport.centre);
    loader[kind.objectField] = kind.name;
    children.Push(MeshNode(kind.name, "", MaterialOf("SpriteLight" + kind.name)));
  }
  Data node = NodeWith("Lights", "RunwayLightsLoader", loader);
  node["children"] = children;
  return node;
}

/// Two service roads along the open side of an apron, joined like the rungs of a ladder.
Data Traffic(const AirportLayout& airport) {
  constexpr int kRungs = 4;
  const Strip& apron = airport.aprons.front().strip;
  Data node = Node("Traffic");
  std::vector<std::array<int, 2>> lanes;
  for (int junction = 0; junction < 2 * kRungs; ++junction) {
    const float along = Lerp(-0.46f, 0.46f, static_cast<float>(junction / 2) / (kRungs - 1)) * apron.length;
    const float right = apron.width / 2 - std::min(apron.width * 0.5f, 100.0f) - (junction % 2 == 0 ? 0 : 34);
    node["children"].Push(Node("Junction " + std::to_string(junction), airport.OnPavement(apron.At(along, right)) - airport.centre));
    if (junction % 2 == 1) lanes.push_back({junction - 1, junction});
    if (junction >= 2) lanes.push_back({junction - 2, junction});
  }
  Data edges = Data::List();
  for (const auto& lane : lanes) {
    Data edge = Data::Map({{"start", "Junction " + std::to_string(lane[0])}, {"end", "Junction " + std::to_string(lane[1])}});
    for (size_t index = 0; index < lanes.size(); ++index) {
      for (size_t end = 0; end < 4 && lanes[index] != lane; ++end) {
        const size_t own = end / 2, other = end % 2;
        if (lane[own] != lanes[index][other]) continue;
        edge[own == 1 ? "front" : "behind"].Push(Data::Map({{"index", index}, {"direction", own == other ? -1 : 1}}));
      }
    }
    edges.Push(edge);
  }
  node["components"]["ReferenceAirportLifeManager"]["edges"] = edges;
  for (int index = 0; index < airport.description.serviceVehicles; ++index) {
    Data material = MaterialOf("Building");
    material["_Floodlight"] = kFloodlight;
    Data vehicle = MeshNode("Vehicle " + std::to_string(index), ServiceVehicleMesh(index % kServiceVehicleKinds), material);
    vehicle["layer"] = "KV_DETAIL";
    vehicle["components"]["MeshRenderer"]["maxDistance"] = kVehicleRange;
    // A small arrival radius keeps the jump to the next lane out of sight.
    vehicle["components"]["TaxiRouteTruck"] = Data::Map({{"speed", 6 + 0.6 * index}, {"normalizedApproachDistance", 0.2}});
    node["children"].Push(vehicle);
  }
  return node;
}

Data WindSocks(const AirportLayout& airport) {
  Data node = Node("Wind socks");
  for (const Vec2& place : airport.windSocks) {
    Data sock = Node("Wind sock " + std::to_string(node["children"].Size()), airport.OnPavement(place) - airport.centre + kDown * 0.15f);
    sock["include"] = "fragments/world/wind_sock";
    node["children"].Push(sock);
  }
  return node;
}

}  // namespace

std::string ServiceVehicleMesh(int kind) { return "meshes/city/service_vehicle_" + std::to_string(kind); }

void AddAirportTemplate(CityFiles& files, const AirportLayout& airport, const Landscape& land) {
  const std::string& id = airport.description.id;
  const Structure buildings = BuildAirportBuildings(airport);
  Data children = Data::List({SpawnPoints(airport), Lights(files, airport, land), WindSocks(airport)});
  children.Push(MeshNode("Pavement", files.AddMesh(id + "_pavement", PaintPavement(airport), airport.centre), MaterialOf("Runway")));
  children.Push(files.AddStructure(id + "_buildings", buildings, airport.centre, kFloodlight));
  if (!buildings.solid.indices.empty()) {
    const std::string walls = files.AddCollider(id + "_walls", buildings.solid, airport.centre);
    children.Push(GroundNode("Walls", "Concrete", "MeshCollider", Data::Map({{"mesh", walls}})));
  }
  if (airport.description.serviceVehicles > 0) children.Push(Traffic(airport));
  Data root = Node(id);
  root["children"] = children;
  files.AddTemplate(root);
}

}  // namespace kv::bake
