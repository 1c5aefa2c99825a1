/*
 * Writes a mesh as a glTF binary and reads it back, with tinygltf's model in between. Encoding
 * appends each list that isn't empty to one shared buffer and records where it lies; decoding
 * finds the lists by attribute name, checks their layout and copies them out. Both directions run
 * the same check of lengths and indices, encoding before it writes and decoding after it reads.
 * Decoding looks at the first primitive of the first mesh and ignores others.
 */
#include "engine/assets/mesh_data.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cstring>
#include <sstream>

#include "engine/core/data.h"

namespace kv {
namespace {

using ByteColor = glm::vec<4, uint8_t>;

/// How the elements of an accessor are laid out.
struct Layout {
  int type;
  int component;
};
constexpr Layout kVec3{TINYGLTF_TYPE_VEC3, TINYGLTF_COMPONENT_TYPE_FLOAT};
constexpr Layout kVec2{TINYGLTF_TYPE_VEC2, TINYGLTF_COMPONENT_TYPE_FLOAT};
constexpr Layout kColor{TINYGLTF_TYPE_VEC4, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE};
constexpr Layout kIndex{TINYGLTF_TYPE_SCALAR, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT};

// Needs `buffers[0]` to exist. The element sizes used here are multiples of 4 bytes, so each list
// starts aligned: three vertices put positions at 0, normals at 36, UVs at 72, colours at 96 and
// indices at 108.
template <class T>
int AddAccessor(tinygltf::Model& model, const std::vector<T>& values, Layout layout) {
  auto& buffer = model.buffers[0].data;
  tinygltf::BufferView& view = model.bufferViews.emplace_back();
  view.buffer = 0;
  view.byteOffset = buffer.size();
  view.byteLength = values.size() * sizeof(T);
  buffer.resize(buffer.size() + view.byteLength);
  // The vector types are plain floats and bytes; only their zeroing constructors keep them from counting as trivial.
  // NOLINTNEXTLINE(bugprone-undefined-memory-manipulation)
  std::memcpy(buffer.data() + view.byteOffset, values.data(), view.byteLength);

  tinygltf::Accessor& accessor = model.accessors.emplace_back();
  accessor.bufferView = static_cast<int>(model.bufferViews.size()) - 1;
  accessor.count = values.size();
  accessor.type = layout.type;
  accessor.componentType = layout.component;
  accessor.normalized = layout.component == kColor.component;
  // A call adds one view and one accessor, so the two share an index, and the view's serves as the
  // accessor's.
  return accessor.bufferView;
}

template <class T>
std::vector<T> ReadAccessor(const tinygltf::Model& model, int index, Layout layout) {
  const tinygltf::Accessor& accessor = model.accessors.at(index);
  const tinygltf::BufferView& view = model.bufferViews.at(accessor.bufferView);
  const auto& buffer = model.buffers.at(view.buffer).data;
  const size_t start = view.byteOffset + accessor.byteOffset;
  // The start is compared first, because the subtraction after it would wrap below zero. Dividing
  // the room instead of multiplying the count avoids overflow: with 100 bytes and a start of 40,
  // five 12-byte vectors fit and a count of 6 is refused.
  if (accessor.type != layout.type || accessor.componentType != layout.component || view.byteStride > sizeof(T) ||
      start > buffer.size() || accessor.count > (buffer.size() - start) / sizeof(T)) {
    throw ContentError("a vertex list of the mesh is damaged");
  }
  std::vector<T> values(accessor.count);
  std::copy_n(buffer.data() + start, values.size() * sizeof(T), reinterpret_cast<unsigned char*>(values.data()));
  return values;
}

template <class T>
std::vector<T> ReadAttribute(const tinygltf::Model& model, const std::string& name, Layout layout) {
  const auto& attributes = model.meshes[0].primitives[0].attributes;
  return attributes.contains(name) ? ReadAccessor<T>(model, attributes.at(name), layout) : std::vector<T>();
}

// Without positions, a list of any other kind fails here too, so a mesh that passes is either
// consistent or wholly empty.
void CheckSizes(const MeshData& mesh) {
  const size_t count = mesh.positions.size();
  for (const size_t size : {mesh.normals.size(), mesh.uvs.size(), mesh.colors.size()}) {
    if (size != 0 && size != count) throw ContentError("the mesh's vertex lists differ in length");
  }
  if (std::ranges::any_of(mesh.indices, [count](uint32_t index) { return index >= count; })) {
    throw ContentError("an index of the mesh is out of range");
  }
}

}  // namespace

Bounds MeshData::ComputeBounds() const {
  Bounds bounds;
  for (const Vec3& position : positions) bounds.Include(position);
  return bounds;
}

Bytes MeshData::Encode() const {
  CheckSizes(*this);
  tinygltf::Model model;
  model.asset.version = "2.0";
  // glTF allows no empty buffers or accessors, so an empty mesh becomes a file without meshes,
  // which `Decode` turns back into an empty mesh.
  if (!positions.empty()) {
    model.buffers.emplace_back();
    tinygltf::Primitive& primitive = model.meshes.emplace_back().primitives.emplace_back();
    primitive.mode = TINYGLTF_MODE_TRIANGLES;
    primitive.attributes["POSITION"] = AddAccessor(model, positions, kVec3);
    if (!normals.empty()) primitive.attributes["NORMAL"] = AddAccessor(model, normals, kVec3);
    if (!uvs.empty()) primitive.attributes["TEXCOORD_0"] = AddAccessor(model, uvs, kVec2);
    std::vector<ByteColor> packed;
    // The conversion to bytes truncates, so the added half makes it round: 0.5 gives 127.5 + 0.5 =
    // 128, and 1 gives 255.5, which becomes 255.
    for (const Vec4& color : colors) packed.emplace_back(glm::clamp(color, 0.0f, 1.0f) * 255.0f + 0.5f);
    if (!packed.empty()) primitive.attributes["COLOR_0"] = AddAccessor(model, packed, kColor);
    if (!indices.empty()) primitive.indices = AddAccessor(model, indices, kIndex);
  }
  std::ostringstream stream;
  tinygltf::TinyGLTF().WriteGltfSceneToStream(&model, stream, false, true);
  return std::move(stream).str();
}

MeshData MeshData::Decode(std::string_view glb) {
  tinygltf::Model model;
  std::string error;
  std::string warning;
  if (!tinygltf::TinyGLTF().LoadBinaryFromMemory(&model, &error, &warning,
                                                 reinterpret_cast<const unsigned char*>(glb.data()),
                                                 static_cast<unsigned>(glb.size()))) {
    throw ContentError("the mesh is damaged: " + error);
  }
  MeshData mesh;
  if (model.meshes.empty() || model.meshes[0].primitives.empty()) return mesh;
  mesh.positions = ReadAttribute<Vec3>(model, "POSITION", kVec3);
  mesh.normals = ReadAttribute<Vec3>(model, "NORMAL", kVec3);
  mesh.uvs = ReadAttribute<Vec2>(model, "TEXCOORD_0", kVec2);
  for (const ByteColor& color : ReadAttribute<ByteColor>(model, "COLOR_0", kColor)) {
    mesh.colors.push_back(Vec4(color) / 255.0f);
  }
  const int indices = model.meshes[0].primitives[0].indices;
  // A primitive without indices keeps tinygltf's default of -1.
  if (indices >= 0) mesh.indices = ReadAccessor<uint32_t>(model, indices, kIndex);
  CheckSizes(mesh);
  return mesh;
}

}  // namespace kv
