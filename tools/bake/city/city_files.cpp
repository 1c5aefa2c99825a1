/*
 * Collects a bundle's files in memory and builds the template objects that refer to them by name.
 * Meshes pass through Relative, are encoded and end in Add, which stores them under name and
 * extension. The free functions build on Node and NodeWith, adding components, layers and tags to
 * plain Data.
 */
#include "bake/city/city_files.h"

#include "bake/content.h"

namespace kv::bake {

std::string CityFiles::Add(const std::string& name, std::string_view extension, Bytes bytes) {
  // Only the map needs the lock: callers encode their bytes before they get here, so several
  // threads can do that at once.
  const std::scoped_lock lock(mutex_);
  // The extension is part of the key, so a template and a mesh may share a name, but two meshes
  // may not. A repeated name throws and the first file stays.
  if (!files_.emplace(name + std::string(extension), std::move(bytes)).second)
    throw ContentError("two things are named " + name);
  return name;
}

std::string CityFiles::AddTemplate(const Data& root) {
  const std::string& name = root["name"].AsText();
  return Add(name, ".json", Expand(root, name).Dump());
}

std::string CityFiles::AddMesh(const std::string& name, MeshData mesh, Vec3 origin) {
  return Add(name, ".glb", Relative(std::move(mesh), origin).Encode());
}

std::string CityFiles::AddCollider(const std::string& name, const MeshData& mesh, Vec3 origin) {
  return AddMesh(name, {mesh.positions, {}, {}, {}, mesh.indices}, origin);
}

Data CityFiles::AddStructure(const std::string& name, const Structure& structure, Vec3 origin, Data material) {
  // The model and the lamps are both .glb files, so the suffixes keep their names from clashing.
  // Both are made relative to the same origin, which lets the lamps hang below the model without a
  // position.
  Data node = MeshNode(name, AddMesh(name + "_model", structure.mesh, origin), std::move(material));
  node["layer"] = "KV_BUILDING";
  if (!structure.lights.empty()) node["children"].Push(AddLamps(name + "_lamps", structure.lights, origin));
  return node;
}

Data CityFiles::AddLamps(const std::string& name, const std::vector<SpriteLight>& lamps, Vec3 origin) {
  const std::string mesh = AddMesh(name, BuildSpriteLightMesh(lamps), origin);
  return NodeWith("Lamps", "NightRenderer",
                  Data::Map({{"mesh", mesh}, {"material", MaterialOf("SpriteLightOmniSimple")}}));
}

Data Node(std::string name, Vec3 position, float heading) {
  Data node = Data::Map({{"name", std::move(name)}});
  // Zero values are left out of the object. A heading is a turn about the vertical axis: 90
  // becomes (0, 90, 0).
  if (position != Vec3(0)) node["position"] = position;
  if (heading != 0) node["rotation"] = Vec3(0, heading, 0);
  return node;
}

Data NodeWith(std::string name, std::string_view component, Data fields) {
  Data node = Node(std::move(name));
  node["components"][component] = std::move(fields);
  return node;
}

Data MeshNode(std::string name, const std::string& mesh, Data material) {
  Data fields = Data::Map({{"material", std::move(material)}});
  if (!mesh.empty()) fields["mesh"] = mesh;
  return NodeWith(std::move(name), "MeshRenderer", std::move(fields));
}

Data GroundNode(std::string name, std::string_view tag, std::string_view collider, Data fields) {
  Data node = NodeWith(std::move(name), collider, std::move(fields));
  node["layer"] = "KV_GROUND";
  node["tag"] = tag;
  return node;
}

Data Placeholder(std::string name, Vec3 position) {
  Data node = NodeWith(std::move(name), "AssetBundleCityItemLoader", Data::Map());
  // Set even when it is zero, unlike in Node.
  node["position"] = position;
  return node;
}

Data MaterialOf(std::string_view shader) { return Data::Map({{"shader", shader}}); }

Data FloodlitMaterial(float share) { return Data::Map({{"shader", "Building"}, {"_Floodlight", share}}); }

MeshData Relative(MeshData mesh, Vec3 origin) {
  for (Vec3& position : mesh.positions) position -= origin;
  return mesh;
}

}  // namespace kv::bake
