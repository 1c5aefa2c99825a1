/*
 * Builds the small things of an airport from its finished layout: a Structure of boxes and
 * cylinders, and a separate mesh of trees. BuildAirportFurniture goes through the PAPI units,
 * runways, taxiways and forecourts, and AddCrate sets each box on its foot and turns it to a
 * heading. Things beside runways and taxiways are left out where other pavement is too near. Each
 * of the two public functions seeds its own generator, so a change in one leaves the other's
 * choices alone.
 */
#include "bake/city/airport/airport_furniture.h"

#include "bake/city/airport/airport_lights.h"
#include "bake/city/land/palette.h"
#include "bake/geometry/mesh_shapes.h"
#include "world/streaming/ground/scatter_mesh.h"

namespace kv::bake {
namespace {

constexpr Vec3 kSignalRed = Rgb(0xd0402c), kSignalWhite = Rgb(0xeeeeea), kSignYellow = Rgb(0xf0c020);
constexpr float kTreeLine = 4200;

void AddCrate(Structure& structure, Vec3 foot, Vec3 size, Vec2 facing, Vec3 colour) {
  // The box sinks 15 cm into the ground to hide gaps on slopes: a car 1.6 m high spans from -0.15
  // to 1.45.
  structure.Add(Placed(Box(kUp * (size.y / 2 - 0.15f), size), foot, Euler(0, HeadingOf(facing), 0)), colour);
}

/// A striped mast with its hut beside the touchdown zone.
void AddRunwayAids(Structure& structure, const AirportLayout& airport, const AirportLayout::Runway& runway) {
  const float side = runway.strip.width / 2;
  const auto place = [&](float along, float right, Vec3 size, Vec3 colour, float lift = 0) {
    const Vec2 point = runway.At(along, right);
    // Tested for each piece, since a taxiway, an apron or a crossing runway may cover the spot.
    if (airport.DistanceTo(point) > 6)
      AddCrate(structure, airport.OnPavement(point) + kUp * lift, size, runway.strip.direction, colour);
  };

  if (runway.strip.length < 1500) return;
  // Four bands of 2.5 m, each lifted by the ones below it, make a mast of 10 m.
  for (int band = 0; band < 4; ++band) {
    place(260, side + 40, {0.5f, 2.5f, 0.5f}, band % 2 == 0 ? kSignalWhite : kSignalRed,
          2.5f * static_cast<float>(band));
  }
  place(266, side + 40, {3, 2.8f, 4}, kSignalRed);
}

void AddForecourt(Structure& structure, const AirportLayout& airport, const Strip& court, Generator& random) {
  for (int car = 0; car < 60; ++car) {
    const Vec2 bay =
        court.At(std::round(random.Range(-0.3f, 0.3f) * court.length / 3) * 3, car % 2 == 0 ? 0.0f : 12.0f);
    AddCrate(structure, airport.OnPavement(bay), {1.8f, 1.6f, 4.4f}, RightOf(court.direction),
             Pick({0xe8e8e4, 0x2a2c32, 0xe2b52c, 0x9a2f28, 0xaab0b8}, random));
  }
  for (int tank = 0; tank < 3; ++tank) {
    // Centres 19 m apart with a radius of 8 m leave 3 m between the tanks.
    const Vec3 foot = airport.OnPavement(court.At(court.length / 2 - 12 - 19 * static_cast<float>(tank), 4));
    structure.Add(Cylinder(foot + kDown, foot + kUp * 10.0f, 8, 8, 12), kSignalWhite);
  }
}

}  // namespace

Structure BuildAirportFurniture(const AirportLayout& airport, const Landscape& land) {
  Structure structure;
  Generator random(StableHash(airport.description.id));
  for (const SpriteLight& unit : AirportLights(airport, land).papi) {
    const Vec3 beam = Normalized(unit.direction);
    // Set back along the beam and lowered, so that the housing's face ends about 15 cm behind the
    // light and doesn't cover it.
    AddCrate(structure, unit.position - beam * 0.7f + kDown * 0.7f, {1, 1.1f, 1.1f}, OnMap(beam), Rgb(0xe07828));
  }
  for (const auto& runway : airport.runways) AddRunwayAids(structure, airport, runway);
  for (const Strip& taxiway : airport.taxiways) {
    const Vec2 point = taxiway.At(0, taxiway.width / 2 + 7);
    if (airport.DistanceTo(point) < 4) continue;
    AddCrate(structure, airport.OnPavement(point), {2.4f, 1.3f, 0.3f}, taxiway.direction, kSignalRed);
    // The signs are 2.4 m and 1.6 m wide, so with centres 2 m apart they touch and read as one
    // board.
    AddCrate(structure, airport.OnPavement(point + RightOf(taxiway.direction) * 2.0f), {1.6f, 1.3f, 0.3f},
             taxiway.direction, kSignYellow);
  }
  for (const auto& apron : airport.aprons) {
    if (const auto court = apron.Forecourt()) AddForecourt(structure, airport, *court, random);
  }
  return structure;
}

MeshData PlantAirportTrees(const AirportLayout& airport, const Landscape& land) {
  using Shape = ScatterItem::Shape;
  MeshData mesh;
  if (airport.centre.y > kTreeLine) return mesh;
  Generator random(StableHash(airport.description.title));
  const Climate climate = land.city.climate;
  const Shape shape = climate == Climate::tropical ? Shape::Palm
                      : climate == Climate::urban  ? Shape::Broadleaf
                                                   : Shape::Conifer;
  for (const auto& apron : airport.aprons) {
    // Trees stand behind the car park where there is one, or else straight behind the buildings'
    // plot.
    const Strip front = apron.Forecourt().value_or(apron.Plot());
    // A new random step follows each tree, so the spacing varies between 9 and 17 m.
    for (float along = -front.length / 2; along <= front.length / 2; along += random.Range(9, 17)) {
      const Vec2 point = front.At(along, front.width / 2 + random.Range(4, 9));
      const Vec3 size = Vec3(0.8f, 1, 0.8f) * random.Range(11, 17);
      AppendScatterItem(mesh, {shape, point, size, random.Range(0, 180), Pick({0x4c7032, 0x587a36}, random)},
                        land.SurfaceHeight(point));
    }
  }
  return mesh;
}

}  // namespace kv::bake
