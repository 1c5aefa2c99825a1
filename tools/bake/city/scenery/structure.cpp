/*
 * Assembles a structure from simple shapes by appending to its lists. What is drawn goes into
 * `mesh`, and the solid variants append the same shape to `solid` as well, so that both agree.
 * Place merges a whole structure into another under one transform.
 */
#include "bake/city/scenery/structure.h"

#include "bake/geometry/mesh_shapes.h"
#include "world/streaming/ground/scatter_mesh.h"

namespace kv::bake {
namespace {

MeshData Building(ScatterItem::Shape shape, const Strip& plot, float bottom, float top, Vec3 colour, Vec3 roof) {
  MeshData mesh;
  AppendScatterItem(
      mesh, {shape, plot.centre, {plot.width, top - bottom, plot.length}, HeadingOf(plot.direction), colour, roof},
      bottom);
  return mesh;
}

}  // namespace

void Structure::Add(const MeshData& shape, Vec3 colour) { Append(mesh, WithUv(Tinted(shape, Vec4(colour, 1)), {})); }

void Structure::AddSolid(const MeshData& shape, Vec3 colour) {
  Add(shape, colour);
  Append(solid, shape);
}

void Structure::AddBlock(const Strip& plot, float bottom, float top, Walls walls, Vec3 colour, Vec3 roof) {
  const auto shape = walls == Walls::Glass ? ScatterItem::Shape::GlassTower : ScatterItem::Shape::Block;
  const MeshData block = Building(shape, plot, bottom, top, colour, roof);
  // A plain block gets blank texture coordinates, as in Add; the other walls keep those that came
  // with the scatter item.
  Append(mesh, walls == Walls::Plain ? WithUv(block, {}) : block);
  Append(solid, block);
}

void Structure::AddHouse(const Strip& plot, float bottom, float top, Vec3 colour, Vec3 roof) {
  const MeshData house = Building(ScatterItem::Shape::House, plot, bottom, top, colour, roof);
  Append(mesh, house);
  Append(solid, house);
}

void Structure::AddBeam(Vec3 from, Vec3 to, float thickness, Vec3 colour) {
  // A beam within about 26 degrees of the vertical would run nearly parallel to `kUp`, which then
  // could not fix its roll, so another axis steps in.
  const Vec3 up = std::abs(Normalized(to - from).y) > 0.9f ? kForward : kUp;
  // The radius reaches the corners of the four-sided tube, and 0.7 is about half a unit square's
  // diagonal. A beam is drawn only and adds nothing to `solid`.
  Add(Tube({from, to}, Vec2(thickness * 0.7f), 4, up), colour);
}

void Structure::AddLight(Vec3 position, unsigned colour, float size) {
  lights.push_back({position, Color::Hex(colour), size});
}

// `other` must not be this structure itself, as the loops append to the lists they would be
// reading.
void Structure::Place(const Structure& other, Vec3 position, float heading, float scale) {
  const Quat rotation = Euler(0, heading, 0);
  Append(mesh, Placed(other.mesh, position, rotation, Vec3(scale)));
  Append(solid, Placed(other.solid, position, rotation, Vec3(scale)));
  for (const Strip& shadow : other.shadows) {
    shadows.push_back({OnMap(position + rotation * Raised(shadow.centre, 0) * scale),
                       OnMap(rotation * Raised(shadow.direction, 0)), shadow.length * scale, shadow.width * scale});
  }
  for (SpriteLight light : other.lights) {
    // Positions scale with the structure, but a light keeps its own size.
    light.position = position + rotation * light.position * scale;
    lights.push_back(light);
  }
}

}  // namespace kv::bake
