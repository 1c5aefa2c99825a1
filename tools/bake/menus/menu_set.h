#pragma once

// The showroom's sets. Each surrounds an aircraft at the origin and is seen from the south.

#include <functional>

#include "bake/city/plane.h"
#include "bake/city/scenery/structure.h"
#include "bake/geometry/mesh_shapes.h"
#include "bake/geometry/mesh_tools.h"
#include "bake/plan.h"
#include "engine/core/random.h"
#include "world/streaming/ground/scatter_data.h"

namespace kv::bake {

/// One set as it is put together.
struct MenuSet {
  /// For the StandGround shader: vertex alpha is 1 on concrete slabs and 0 on anything else.
  MeshData ground;
  Structure built;
  MeshData trees;

  /// What is painted first lies on top, so that nothing under it is shaded.
  void Paint(const Strip& strip, unsigned colour, bool slabs = false);
  void PaintLine(const std::vector<Vec2>& points, float width, unsigned colour);
  void PaintArc(Vec2 centre, float radius, float fromHeading, float toHeading, float width, unsigned colour);
  void Plant(ScatterItem::Shape shape, Vec3 foot, float height, Generator& random);
  /// A floodlight mast.
  void AddMast(Vec2 foot, float height);
  /// As "meshes/menus/<name>_ground", "_built", "_trees" and "_lamps".
  void Write(Output& output, const std::string& name) const;

 private:
  float nextLevel_ = 0.012f;
};

/// A sheet over the half of the world that the camera faces, with cells that grow with the distance. `shape` sets the
/// height and the colour of a vertex.
MeshData Fan(float innerRadius, float outerRadius, int rings, const std::function<void(MeshVertex&)>& shape);
void WriteMenuMesh(Output& output, const std::string& name, const MeshData& mesh);

void BakeHangar(Output& output);
void BakeApron(Output& output);
void BakeMilitaryBase(Output& output);
void BakeBeach(Output& output);
void BakeProps(Output& output);
void BakeIslands(Output& output);
void BakeGlobe(Output& output);

}  // namespace kv::bake
