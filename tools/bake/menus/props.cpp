// What moves on the sets, and the cargo that comes and goes. Each stands on y = 0.

#include "bake/city/scenery/craft.h"
#include "bake/menus/menu_set.h"

namespace kv::bake {
namespace {

/// White, for its material to tint.
Structure Suitcase() {
  Structure suitcase;
  suitcase.Add(Extrude(Rounded(Rounded(Strip{{}, {0, 1}, 0.26f, 0.5f}.Corners(), true), true), 0.04f, 0.68f), Vec3(1));
  for (const float x : {-0.1f, 0.1f}) suitcase.AddBeam({x, 0, 0.08f}, {x, 0.92f, 0.08f}, 0.022f, Vec3(0.2f));
  suitcase.AddBeam({-0.11f, 0.92f, 0.08f}, {0.11f, 0.92f, 0.08f}, 0.035f, Vec3(0.15f));
  for (const float y : {0.2f, 0.36f, 0.52f}) suitcase.Add(Box({0, y, 0}, {0.3f, 0.025f, 0.27f}), Vec3(0.75f));
  return suitcase;
}

/// A hold container on its dolly.
Structure Container() {
  Structure container;
  const MeshData body = Extrude({{-1, 0}, {0.55f, 0}, {1, 0.5f}, {1, 1.6f}, {-1, 1.6f}}, -0.75f, 0.75f);
  MeshData closed = body;
  // The copy is mirrored in y = 0, the middle of the extrusion, so it covers the same sides and
  // gives each end what the other has.
  Append(closed, Placed(body, {}, Quat(), {1, -1, 1}));
  // The outline was drawn in x and z. The turn about x stands it up, so its 1.6 becomes height,
  // and the lift by 0.5 puts the top at 2.1 m.
  container.Add(Placed(closed, kUp * 0.5f, Euler(-90, 0, 0)), Rgb(0xe2e6ea));
  container.Add(Box({-0.2f, 1.3f, 0}, {1.3f, 1.3f, 1.54f}), Rgb(0x1f6fc0));
  container.Add(Box({0, 0.42f, 0}, {2.3f, 0.14f, 1.7f}), Rgb(0xf2bc2e));
  // A radius of 0.19 at a height of 0.19 rests the wheels on y = 0.
  for (const float x : {-0.8f, 0.8f})
    container.Add(Cylinder({x, 0.19f, -0.8f}, {x, 0.19f, 0.8f}, 0.19f, 0.19f), Rgb(0x1b1b1d));
  return container;
}

Structure SupplyCrate() {
  Structure crate;
  crate.Add(Box({0, 0.2f, 0}, {0.95f, 0.4f, 0.5f}), Rgb(0x65724a));
  // This box, the bands and the plate are 54, 55 and 51 cm deep against the body's 50, so their
  // long faces don't share a plane and flicker.
  crate.Add(Box({0, 0.37f, 0}, {0.99f, 0.07f, 0.54f}), Rgb(0x75835a));
  for (const float x : {-0.34f, 0.34f}) crate.Add(Box({x, 0.205f, 0}, {0.06f, 0.42f, 0.55f}), Rgb(0x363d2a));
  crate.Add(Box({0, 0.19f, 0}, {0.34f, 0.09f, 0.51f}), Rgb(0xe8cc58));
  return crate;
}

Structure RadarDish() {
  Structure radar;
  radar.Add(Ellipsoid({0, 2.4f, 0}, {6, 2, 0.5f}), Rgb(0xe4e6e0));
  radar.AddBeam({}, {0, 2, 0}, 1, Rgb(0x565c64));
  radar.AddBeam({0, 0.8f, 0}, {0, 2, 3.5f}, 0.3f, Rgb(0x565c64));
  return radar;
}

}  // namespace

void BakeProps(Output& output) {
  const std::pair<const char*, Structure> props[] = {
      {"suitcase", Suitcase()},   {"container", Container()}, {"crate", SupplyCrate()}, {"radar", RadarDish()},
      {"tug", ServiceVehicle(2)}, {"yacht", Yacht(true)},     {"liner", Liner()}};
  // Only `mesh` is written; whatever else a Structure holds is left behind.
  for (const auto& [name, prop] : props) WriteMenuMesh(output, name, prop.mesh);
}

}  // namespace kv::bake
