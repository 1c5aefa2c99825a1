/*
 * Builds the flat model of a city's airports that the menu shows. Each airport becomes a node with
 * its spawn markers and a chart, which stacks a painted ground picture, the pavement and the roofs
 * at small fixed heights. The airports are built in parallel and share one marker mesh, and the
 * finished tree goes out as a single template.
 */
#include "bake/city/airport/menu_map.h"

#include "bake/city/airport/airport_buildings.h"
#include "bake/city/airport/pavement.h"
#include "bake/city/land/palette.h"
#include "bake/geometry/mesh_shapes.h"

namespace kv::bake {
namespace {

/// The charts lie side by side, far enough apart never to overlap.
constexpr float kChartSpacing = 60000;
constexpr int kChartPixels = 1024;
constexpr float kMarkerScale = 70;

/// The square that the menu's camera can be panned and zoomed over.
MapSquare ChartSquare(const AirportLayout& airport) {
  // The square is centred on the spawn points and 4.1 times as wide as their larger spread: 1000 m
  // gives 4100 m. A single point has no spread, so 400 stands in and gives 1640 m.
  const auto places = airport.SpawnPoints();
  Bounds bounds;
  for (const auto& place : places) bounds.Include(place.position);
  const float extent = places.size() == 1 ? 400 : std::max(bounds.Size().x, bounds.Size().z);
  return {OnMap(bounds.Center()) - extent * 2.05f, extent * 4.1f, kChartPixels};
}

MeshData Flattened(MeshData mesh, float level, float scale) {
  for (Vec3& position : mesh.positions) position.y = (position.y - level) * scale;
  return mesh;
}

/// A ring with an arrowhead that points the way an aircraft will face, one unit across.
MeshData Marker() {
  // Each layer's top is 0.004 above the last, so the dark disc covers all but a white rim and the
  // arrow lies over both.
  Structure marker;
  marker.Add(Cylinder({}, kUp * 0.004f, 0.5f, 0.5f, 28), Vec3(1));
  marker.Add(Cylinder({}, kUp * 0.008f, 0.42f, 0.42f, 28), Rgb(0x14304e));
  marker.Add(Extrude({{0, 0.3f}, {0.22f, -0.22f}, {0, -0.1f}, {-0.22f, -0.22f}}, 0, 0.012f), Vec3(1));
  return marker.mesh;
}

Data SpawnMarkers(const AirportLayout& airport, const std::string& markerMesh) {
  Data node = Node(airport.description.id + "_spawnpoints");
  for (const auto& place : airport.SpawnPoints()) {
    Data marker = MeshNode("menu_airport_spawn_point", markerMesh, MaterialOf("Unlit"));
    marker["scale"] = kMarkerScale;
    // Scaled by 70 this is 105 m across, wider than the 70 m ring, so a near miss still hits the
    // marker.
    marker["components"]["BoxCollider"] = Data::Map({{"size", Vec3(1.5f, 0.02f, 1.5f)}});
    Data spawn = Node(place.name, Horizontal(place.position - airport.centre) + kUp * 6.0f, place.heading);
    spawn["children"].Push(marker);
    node["children"].Push(spawn);
  }
  return node;
}

Data Chart(CityFiles& files, const AirportLayout& airport, const GroundPainter& painter,
           std::span<const ScatterItem> scatter) {
  const std::string name = airport.description.id + "_chart";
  const MapSquare square = ChartSquare(airport);
  std::vector<ScatterItem> houses;
  // Corners lie 0.71 of the size from the centre, so this range takes in the whole square and a
  // little more.
  std::ranges::copy_if(scatter, std::back_inserter(houses), [&](const ScatterItem& item) {
    return !item.IsTree() && Distance(item.position, square.Centre()) < square.size * 0.75f;
  });
  Data material = MaterialOf("Unlit");
  material["_MainTex"] = files.Add(name + "_picture", ".jpg", painter.Chart(square, houses).EncodeJpeg());
  MeshData sheet;
  const auto corners = Strip{square.Centre(), {0, 1}, square.size, square.size}.Corners();
  // The sheet lies lowest at -3, the pavement at 0, the roofs a little above it and the markers at
  // 6, so the layers do not fight over depth.
  AddQuad(sheet, Raised(corners[0], -3), Raised(corners[1], -3), Raised(corners[2], -3), Raised(corners[3], -3));
  const Vec3 origin = Horizontal(airport.centre);
  Data node = MeshNode("Chart", files.AddMesh(name + "_sheet", sheet, origin), material);

  // Heights are squeezed to a fortieth, keeping higher roofs on top: a point level with the centre
  // lands at 1.5, one 20 m above it at 2.
  MeshData pavement = Flattened(PaintPavement(airport), 0, 0),
           roofs = Flattened(BuildAirportBuildings(airport).mesh, airport.centre.y - 60, 0.025f);
  // The pavement's normals hold half of each strip's run, not a facing, so their height has to be
  // flattened too.
  for (Vec3& half : pavement.normals) half.y = 0;
  // The material is unlit, so the shading is baked into the colours: a level roof gets a factor of
  // 0.94.
  for (size_t index = 0; index < roofs.colors.size(); ++index) {
    roofs.colors[index] =
        Vec4(Vec3(roofs.colors[index]) * (0.88f + 0.2f * Dot(roofs.normals[index], {-0.8f, 0.3f, 0.6f})), 1);
  }
  node["children"].Push(
      MeshNode("Pavement", files.AddMesh(name + "_pavement", pavement, origin), MaterialOf("RunwayChart")));
  node["children"].Push(MeshNode("Roofs", files.AddMesh(name + "_roofs", roofs, origin), MaterialOf("Unlit")));
  return node;
}

}  // namespace

void AddMenuMap(CityFiles& files, const Landscape& land, const GroundPainter& painter,
                std::span<const ScatterItem> scatter) {
  const std::string marker = files.AddMesh("spawn_marker", Marker());
  Data airports = Node(land.city.id + "_airports");
  // The list has its full size before the parallel loop starts, so each task writes its own slot
  // and nothing moves. `files` is used from several tasks at once.
  airports["children"] = std::vector<Data>(land.airports.size());
  std::vector<Data>& nodes = airports["children"].Items();
  ParallelFor(static_cast<int>(nodes.size()), [&](int index) {
    const AirportLayout& airport = land.airports[static_cast<size_t>(index)];
    Data node = Node(airport.description.id, kRight * kChartSpacing * static_cast<float>(index));
    node["children"] = Data::List({SpawnMarkers(airport, marker), Chart(files, airport, painter, scatter)});
    nodes[static_cast<size_t>(index)] = node;
  });
  Data root = Node(land.city.id + "menu");
  root["children"].Push(airports);
  files.AddTemplate(root);
}

}  // namespace kv::bake
