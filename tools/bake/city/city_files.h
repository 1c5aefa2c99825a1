#pragma once

#include <map>
#include <mutex>

#include "bake/city/scenery/structure.h"
#include "engine/core/data.h"

namespace kv::bake {

/// The files of one bundle as they are made. Safe from several threads. Each `Add` returns the asset's name.
class CityFiles {
 public:
  std::string Add(const std::string& name, std::string_view extension, Bytes bytes);
  /// A template, named like its root.
  std::string AddTemplate(const Data& root);
  /// From world positions to positions relative to `origin`.
  std::string AddMesh(const std::string& name, MeshData mesh, Vec3 origin = {});
  /// Only its shape.
  std::string AddCollider(const std::string& name, const MeshData& mesh, Vec3 origin = {});

  /// Returns the object that shows them at night.
  Data AddLamps(const std::string& name, const std::vector<SpriteLight>& lamps, Vec3 origin);
  /// Adds a structure's files and returns the object that shows it from `origin`. Its solid part is left to the caller.
  Data AddStructure(const std::string& name, const Structure& structure, Vec3 origin, Data material);

  const std::map<std::string, Bytes>& All() const { return files_; }

 private:
  std::mutex mutex_;
  std::map<std::string, Bytes> files_;
};

/// An object of a template.
Data Node(std::string name, Vec3 position = {}, float heading = 0);
/// With one component.
Data NodeWith(std::string name, std::string_view component, Data fields);
/// With a renderer; an empty mesh name leaves the mesh for a loader to set.
Data MeshNode(std::string name, const std::string& mesh, Data material);
/// A collider on the ground's layer.
Data GroundNode(std::string name, std::string_view tag, std::string_view collider, Data fields);
/// The placeholder of a streamed item.
Data Placeholder(std::string name, Vec3 position);
Data MaterialOf(std::string_view shader);
/// For buildings that floodlights give this share of their colour at night.
Data FloodlitMaterial(float share);
/// Moves the positions alone: some shaders keep other things than directions in the normals.
MeshData Relative(MeshData mesh, Vec3 origin);

}  // namespace kv::bake
