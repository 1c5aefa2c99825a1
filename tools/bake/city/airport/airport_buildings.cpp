/*
 * Builds the large things of an airport as one Structure at world positions. Each apron goes to
 * Builder::Build, which adds the buildings of its kind with any parked aircraft, then lamp masts
 * if the apron is long enough; the tower, the beacon's post and the helipad's slab follow. Rows
 * are cut into equal bays by ForEachBay, and a strip's right side is the one towards the
 * buildings. The random choices share one generator seeded with the airport's id, so an extra draw
 * in one place shifts the choices after it.
 */
#include "bake/city/airport/airport_buildings.h"

#include "bake/city/land/palette.h"
#include "bake/city/scenery/craft.h"
#include "bake/geometry/mesh_shapes.h"

namespace kv::bake {
namespace {

using Walls = Structure::Walls;
using Apron = AirportLayout::Apron;

constexpr Vec3 kCladding = Rgb(0xe2e2de), kGlazing = Rgb(0x5d8aa3), kDarkGrey = Rgb(0x4a4d52);
/// The beacon's lamps stand this high on a post.
constexpr float kBeaconPost = 1.2f;

/// The width of a tower's cab, in metres.
float TowerCab(float height) { return 2.6f + height * 0.07f; }

/// The foot of the beacon's post: on the roof, between the mast and the edge.
Vec3 BeaconFoot(const AirportLayout& airport) {
  const float height = airport.description.tower->heightMetres;
  // The roof that BuildTower makes ends at height + 0.4, with a radius of 0.9 cabs there, so half
  // a cab to the right is still on it. Change the two together.
  return airport.OnPavement(*airport.tower) + kUp * (height + 0.4f) + kRight * TowerCab(height) * 0.5f;
}

class Builder {
 public:
  // Keeps a reference, so the layout must outlive the builder.
  explicit Builder(const AirportLayout& airport) : airport_(airport), random_(StableHash(airport.description.id)) {}

  void Build(const Apron& apron) {
    using Buildings = AirportDescription::Apron::Buildings;
    switch (apron.buildings) {
      case Buildings::terminal: BuildTerminal(apron); break;
      case Buildings::hangars: BuildHangars(apron); break;
      case Buildings::lodges: BuildLodges(apron); break;
      case Buildings::tents: PitchTents(apron); break;
    }
    if (apron.strip.length < 100) return;
    ForEachBay(apron.strip, 110, [&](const Strip& bay, int /*index*/) {
      // At the end of the bay, 2 m inside the edge on the buildings' side, which leaves the middle
      // of the bay clear.
      const Vec3 foot = airport_.OnPavement(bay.At(bay.length / 2, bay.width / 2 - 2));
      // A fifth of the apron's width: 20 m for a width of 100, and 28 m from a width of 140
      // upwards.
      const Vec3 lamp = foot + kUp * Clamp(bay.width * 0.2f, 12, 28);
      result.AddBeam(foot, lamp, 0.45f, Rgb(0xb4b8be));
      result.Add(Box(lamp, {2.4f, 0.6f, 2.4f}), kDarkGrey);
      result.AddLight(lamp + kDown * 0.6f, 0xffd9a0, 6);
    });
  }

  void BuildTower(Vec2 place, float height) {
    const Vec3 foot = airport_.OnPavement(place);
    // A tower of 30 m has a cab of 4.7 m, so its floor is at 26.24 m. The drums below stack from
    // there: shaft, flare, glazing and roof.
    const float cab = TowerCab(height), floor = height - cab * 0.8f;
    const auto drum = [&](float bottom, float top, float lower, float upper) {
      return Cylinder(foot + kUp * bottom, foot + kUp * top, lower, upper, 8);
    };
    // Starts 2 m below the pavement, so no gap shows at the foot.
    result.AddSolid(drum(-2, floor, cab * 0.72f, cab * 0.5f), kCladding);
    result.Add(drum(floor - cab * 0.6f, floor, cab * 0.5f, cab * 1.05f), kCladding);
    result.Add(drum(floor, height - 0.6f, cab * 0.88f, cab * 1.05f), Rgb(0x27485a));
    result.Add(drum(height - 0.6f, height + 0.4f, cab * 1.15f, cab * 0.9f), kCladding);
    result.AddBeam(foot + kUp * height, foot + kUp * (height + cab), 0.25f, Rgb(0xc8402e));
    result.AddLight(foot + kUp * (height + cab), 0xff3020, 2.5f);
  }

  Structure result;

 private:
  /// Cuts a strip into equal bays of about that length.
  template <class Visit>
  static void ForEachBay(const Strip& strip, float length, Visit visit) {
    // A strip of 250 m asked for bays of 110 gets two of 125, centred 62.5 m before and after its
    // middle. A short strip still gets one bay.
    const int count = std::max(1, RoundToInt(strip.length / length));
    const float each = strip.length / static_cast<float>(count);
    for (int bay = 0; bay < count; ++bay) {
      visit(strip.Part((static_cast<float>(bay) + 0.5f) * each - strip.length / 2, 0, each, strip.width), bay);
    }
  }

  Vec3 AirlineColour() { return Pick({0xc8322e, 0x1f4f9a, 0x1f8a70, 0xf0a020, 0x27a0d0, 0x5a3a8a}, random_); }

  /// Nose to the buildings, `back` metres from the apron's edge.
  void Park(const Structure& aircraft, const Strip& bay, float back, float scale) {
    // The heading is the bay's right, where the buildings are.
    result.Place(aircraft, airport_.OnPavement(bay.At(0, bay.width / 2 - back)), HeadingOf(RightOf(bay.direction)),
                 scale);
  }

  /// A half cylinder that lies across a plot.
  void AddVault(const Strip& plot, float springing, float rise, Vec3 colour) {
    // A whole cylinder of unit size, stretched to the plot's width, the rise and half the plot's
    // length. Its axis lies at the springing height, so only the upper half stands above that.
    const MeshData vault = Cylinder({-0.5f, 0, 0}, {0.5f, 0, 0}, 1, 1, 12);
    result.Add(Placed(vault, Raised(plot.centre, springing), Euler(0, HeadingOf(plot.direction), 0),
                      {plot.width, rise, plot.length / 2}),
               colour);
  }

  void BuildTerminal(const Apron& apron) {
    const Strip plot = apron.Plot();
    const float ground = airport_.Height(plot.centre);
    const bool large = apron.strip.width > 200;
    // A low front building fills the first 18 m of the plot along the apron.
    result.AddBlock(plot.Part(0, -plot.width / 2 + 9, plot.length * 0.94f, 18), ground, ground + 10, Walls::Glass,
                    kGlazing, kCladding);
    ForEachBay(plot, 330, [&](const Strip& bay, int /*index*/) {
      // The hall starts 13 m into the plot and ends 1 m before its far edge, so it overlaps the
      // front building by 5 m and leaves no gap.
      const Strip hall = bay.Part(0, 6, bay.length * 0.55f, bay.width - 14);
      const float eaves = ground + (large ? 22 : 17);
      result.AddBlock(hall, ground, eaves, Walls::Glass, kGlazing, kCladding);
      ForEachBay(hall.Grown(3), 45,
                 [&](const Strip& roof, int /*index*/) { AddVault(roof, eaves, 3.5f, Vec3(0.95f)); });
    });
    ForEachBay(apron.strip.Part(0, 0, apron.strip.length * 0.9f, apron.strip.width), large ? 88 : 66,
               [&](const Strip& bay, int index) {
                 const float scale = large && index % 3 == 0 ? 1.65f : 1;
                 // The bridge's end and the aircraft's place both grow with the scale from the
                 // same 17 m, so that they stay matched: 22 m and 36 m from the edge at scale 1,
                 // 25.25 m and 48.35 m at 1.65.
                 const Vec3 door = Raised(bay.At(3 * scale, bay.width / 2 - 17 - 5 * scale), ground + 4.4f);
                 result.AddBeam(Raised(bay.At(14, bay.width / 2), ground + 5), door, 2.8f, Rgb(0xc4c6c8));
                 result.AddBeam(Raised(OnMap(door), ground), door, 0.9f, kDarkGrey);
                 // The bridge is there whether or not an aircraft is. The chance is drawn first,
                 // and a colour only for a stand that is taken.
                 if (random_.Value() < 0.72f) Park(ParkedAirliner(AirlineColour()), bay, 17 + 19 * scale, scale);
               });
  }

  void BuildHangars(const Apron& apron) {
    const Strip plot = apron.Plot();
    const float height = plot.width * 0.24f;
    ForEachBay(plot, plot.width * 1.6f, [&](const Strip& bay, int index) {
      const float ground = airport_.Height(bay.centre);
      const Strip shed = bay.Part(0, 0, bay.length * 0.8f, bay.width * 0.9f);
      // On shallow plots the second bay of each three gets a low house in place of a shed; the
      // return ends only this bay's visit.
      if (index % 3 == 1 && plot.width < 50) {
        return result.AddHouse(shed.Part(0, 0, shed.length, shed.width * 0.6f), ground, ground + 6.8f, Rgb(0xf4eedc),
                               Rgb(0xb9503a));
      }
      result.AddBlock(shed, ground, ground + height, Walls::Plain, kCladding, kCladding);
      AddVault(shed.Grown(0.3f), ground + height, height * 0.5f, Pick({0xa9b4bc, 0xc9ccce, 0x7f9cb0}, random_));
      // A door panel 1 m thick, centred on the wall that faces the apron, so half of it stands out
      // and shows.
      result.AddBlock(shed.Part(0, -shed.width / 2, shed.length * 0.8f, 1), ground, ground + height * 0.7f,
                      Walls::Plain, Rgb(0x56708a), kDarkGrey);
    });
    const bool large = apron.strip.width > 150;
    ForEachBay(apron.strip, large ? 130 : 38, [&](const Strip& bay, int index) {
      // One bay in four stays empty and draws no colour.
      if (index % 4 == 2) return;
      if (large) return Park(ParkedAirliner(AirlineColour()), bay, 60, 1.6f);
      // Odd bays take a small airliner if the apron is at least 80 m wide; the rest take
      // commuters.
      index % 2 == 0 || bay.width < 80 ? Park(ParkedCommuter(AirlineColour()), bay, 15, 0.9f)
                                       : Park(ParkedAirliner(AirlineColour()), bay, 20, 0.6f);
    });
  }

  void BuildLodges(const Apron& apron) {
    ForEachBay(apron.Plot(), 22, [&](const Strip& bay, int index) {
      const float ground = airport_.Height(bay.centre);
      result.AddHouse(bay.Part(0, 0, bay.length * 0.88f, 11), ground, ground + (index % 2 == 0 ? 6.8f : 4),
                      Rgb(0xcfc8b8), Pick({0x2f6fa8, 0x2f7d5c, 0xa8402f}, random_));
    });
    // Without a runway there is nothing for parked aircraft to use, so only the lodges are built.
    if (airport_.runways.empty()) return;
    ForEachBay(apron.strip, 30,
               [&](const Strip& bay, int /*index*/) { Park(ParkedCommuter(AirlineColour()), bay, 13, 1); });
  }

  void PitchTents(const Apron& apron) {
    // The camp is more than twice as long as the apron, so the tents spread past the ends of the
    // plot.
    const Strip camp = apron.Plot().Part(0, 8, apron.strip.length * 2.2f, 34);
    for (int tent = 0; tent < 46; ++tent) {
      const float along = random_.Range(-0.5f, 0.5f) * camp.length, right = random_.Range(-0.5f, 0.5f) * camp.width;
      // Tents 0, 9, 18, 27, 36 and 45 are twice the size.
      const Vec3 radii = Vec3(1.7f, 1.5f, 2.1f) * (tent % 9 == 0 ? 2.0f : 1.0f);
      result.Add(Ellipsoid(airport_.OnPavement(camp.At(along, right)) + kDown * 0.2f, radii, 6),
                 Pick({0xf2c020, 0xf2c020, 0xf07820, 0xd83828, 0x2f7fc0}, random_));
    }
    result.AddLight(airport_.OnPavement(camp.centre) + kUp * 3.0f, 0xffd9a0, 3);
  }

  const AirportLayout& airport_;
  Generator random_;
};

}  // namespace

Structure BuildAirportBuildings(const AirportLayout& airport) {
  Builder builder(airport);
  for (const Apron& apron : airport.aprons) builder.Build(apron);
  if (airport.tower) {
    builder.BuildTower(*airport.tower, airport.description.tower->heightMetres);
    builder.result.Add(Cylinder(BeaconFoot(airport), TowerBeaconPlace(airport), 0.3f, 0.3f, 6), kDarkGrey);
  }
  const float pad = airport.HelipadHeight();
  // The pad's height is 5 cm above the highest pavement under its corners, so the slab's top lies
  // 1 cm above that pavement and 4 cm below the pad's surface.
  builder.result.Add(Extrude(airport.helipad.Corners(), pad - 2, pad - 0.04f), Rgb(kConcreteColour));
  // The result is a member and not a local variable, so without the move it would be copied.
  return std::move(builder.result);
}

Vec3 TowerBeaconPlace(const AirportLayout& airport) { return BeaconFoot(airport) + kUp * kBeaconPost; }

}  // namespace kv::bake
