#pragma once

#include "bake/city/plane.h"
#include "engine/assets/mesh_data.h"
#include "engine/environment/sprite_lights.h"

namespace kv::bake {

/// Something built, as it is put together: what the Building shader draws, what can be crashed into, and its lamps.
struct Structure {
  enum class Walls { Plain, Windows, Glass };

  MeshData mesh;
  /// Only what stands solid on the ground: an aircraft that got under a ground collider would be lifted above it.
  MeshData solid;
  std::vector<SpriteLight> lights;
  /// Where it darkens the pavement under it.
  std::vector<Strip> shadows;

  /// A shape of the geometry kit in one flat colour.
  void Add(const MeshData& shape, Vec3 colour);
  void AddSolid(const MeshData& shape, Vec3 colour);
  /// A solid box over `plot`.
  void AddBlock(const Strip& plot, float bottom, float top, Walls walls, Vec3 colour, Vec3 roof);
  /// A solid house with a pitched roof.
  void AddHouse(const Strip& plot, float bottom, float top, Vec3 colour, Vec3 roof);
  /// A square bar.
  void AddBeam(Vec3 from, Vec3 to, float thickness, Vec3 colour);
  void AddLight(Vec3 position, unsigned colour, float size);
  /// Another structure, which faces +z.
  void Place(const Structure& other, Vec3 position, float heading, float scale = 1);
};

}  // namespace kv::bake
