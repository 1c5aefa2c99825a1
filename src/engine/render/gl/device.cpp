/*
 * Carries out draw items with OpenGL ES. Draw finds the program for the material, binds its values
 * and textures, sets the render state and issues the call; meshes and textures are uploaded on the
 * way, when first used or changed. SetFrame must come before the draws that depend on the camera,
 * and SetTriangles before items without a mesh, since those read its shared buffers. Framebuffer,
 * viewport, scissor and depth range are the caller's business and stay as they were set.
 */
#include "engine/render/gl/device.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <glm/matrix.hpp>

#include "engine/core/text.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace kv {
namespace {

/// The attribute locations of common.glsl.
enum Attribute : GLuint { kPosition, kNormal, kUv, kColor, kSecondUv, kAttributeCount };

/// Textures are uploaded on a unit that no shader reads.
constexpr int kUploadUnit = 15;
/// A draw call's own cost, in triangles.
constexpr int kTrianglesPerCall = 100;
// Ten calls of 1300 triangles reach this, as each counts for 1400.
constexpr int kTrianglesPerFlush = 14000;

/// One array of a mesh. They lie one after another in its buffer.
struct VertexArray {
  // Borrowed from the mesh, so it holds only while the mesh's vectors are left alone.
  const void* data;
  // 0 when the mesh lacks the array.
  size_t bytes;
  GLint components;
};

// An array that does not have one entry per vertex counts as missing, since reading it would run
// past its end: 99 normals for 100 positions give 0 bytes.
template <class T>
VertexArray ArrayOf(const std::vector<T>& values, size_t vertexCount) {
  return {values.data(), values.size() == vertexCount ? vertexCount * sizeof(T) : 0, T::length()};
}

// The order must be that of Attribute, because PointAttributes uses the position in this array as
// the attribute location.
std::array<VertexArray, kAttributeCount> ArraysOf(const Mesh& mesh) {
  const MeshData& data = mesh.Geometry();
  const size_t count = data.positions.size();
  return {ArrayOf(data.positions, count), ArrayOf(data.normals, count), ArrayOf(data.uvs, count),
          ArrayOf(data.colors, count), ArrayOf(mesh.SecondUvs(), count)};
}

/// OpenGL takes an offset into the bound buffer in the guise of a pointer.
const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }

/// Points the attributes at the mesh's arrays in the bound buffer.
void PointAttributes(const Mesh& mesh) {
  const auto arrays = ArraysOf(mesh);
  size_t offset = 0;
  // The step adds the current array's size even after `continue`, and a missing array adds 0. With
  // 100 positions of 12 bytes and no normals, the uvs start at 1200, just as Upload laid them out.
  for (GLuint index = 0; index < kAttributeCount; offset += arrays[index++].bytes) {
    if (arrays[index].bytes == 0) {
      // A disabled attribute reads the constant value that the constructor set.
      glDisableVertexAttribArray(index);
      continue;
    }
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, arrays[index].components, GL_FLOAT, GL_FALSE, 0, Offset(offset));
  }
}

// Two slots per filter, the second one clamped: filter 1 with clamping is 1 * 2 + 1 = 3.
// MakeSampler takes the index apart again in the same way.
size_t SamplerIndex(Sampling sampling) { return static_cast<size_t>(sampling.filter) * 2 + (sampling.clamp ? 1 : 0); }

GpuHandle MakeSampler(size_t index) {
  // Indexed by the filter's number, so the order must match Sampling::Filter. The mipmapped ones
  // need a complete set of levels, or the texture reads as black; BindTexture sees to that.
  constexpr std::array<GLint, 4> kShrinking{GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR, GL_NEAREST};
  const GLint filter = kShrinking[index / 2];
  const GLint wrap = index % 2 == 1 ? GL_CLAMP_TO_EDGE : GL_REPEAT;
  GpuHandle sampler(GpuHandle::Kind::Sampler);
  glSamplerParameteri(sampler.Id(), GL_TEXTURE_MIN_FILTER, filter);
  // Enlarging never uses mipmaps, and OpenGL accepts just these two values for it.
  glSamplerParameteri(sampler.Id(), GL_TEXTURE_MAG_FILTER, filter == GL_NEAREST ? GL_NEAREST : GL_LINEAR);
  glSamplerParameteri(sampler.Id(), GL_TEXTURE_WRAP_S, wrap);
  glSamplerParameteri(sampler.Id(), GL_TEXTURE_WRAP_T, wrap);
  return sampler;
}

void Switch(GLenum capability, bool on) { on ? glEnable(capability) : glDisable(capability); }

/// The target's alpha ends up as coverage, and its colour as premultiplied by that.
void ApplyBlend(BlendMode blend) {
  Switch(GL_BLEND, blend != BlendMode::Off);
  switch (blend) {
    case BlendMode::Off: break;
    case BlendMode::Alpha:
      // Alpha has its own factors, or it would be multiplied by itself: a source alpha of 0.5 over
      // an empty target must leave 0.5 and not 0.25.
      return glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    case BlendMode::Premultiplied: return glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Adds light but leaves the target's coverage as it was, as does Multiply below.
    case BlendMode::Additive: return glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    case BlendMode::Multiply: return glBlendFuncSeparate(GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_ONE);
  }
}

// Sets every piece of state that a RenderState describes, so nothing carries over from the item
// drawn before.
void ApplyState(const RenderState& state, bool mirrored) {
  // Negative, so that a positive depth offset pulls a surface towards the eye; the first factor
  // grows with the surface's slope, the second is a constant number of depth steps.
  constexpr float kSlopePerOffset = -0.35f;
  constexpr float kStepsPerOffset = -6;
  ApplyBlend(state.blend);
  Switch(GL_CULL_FACE, state.cull != CullMode::Off);
  glCullFace(state.cull == CullMode::Front ? GL_FRONT : GL_BACK);
  // Front faces run clockwise, and mirroring turns them the other way round.
  glFrontFace(mirrored ? GL_CCW : GL_CW);
  // OpenGL writes no depth while the test is disabled. A material that writes without testing
  // therefore keeps it enabled and passes with GL_ALWAYS.
  Switch(GL_DEPTH_TEST, state.depthTest || state.depthWrite);
  glDepthFunc(state.depthTest ? GL_LEQUAL : GL_ALWAYS);
  glDepthMask(state.depthWrite ? GL_TRUE : GL_FALSE);
  Switch(GL_POLYGON_OFFSET_FILL, state.depthOffset != 0);
  glPolygonOffset(state.depthOffset * kSlopePerOffset, state.depthOffset * kStepsPerOffset);
}

void SetNumbers(GLint location, int count, const Vec4& numbers) {
  switch (count) {
    case 1: return glUniform1fv(location, 1, &numbers.x);
    case 2: return glUniform2fv(location, 1, &numbers.x);
    case 3: return glUniform3fv(location, 1, &numbers.x);
    default: return glUniform4fv(location, 1, &numbers.x);
  }
}

}  // namespace

// llvmpipe is Mesa's software renderer; Count flushes early for it.
Device::Device() : software_(Contains(Graphics::DeviceInfo().name, "llvmpipe")) {
  for (size_t index = 0; index < kSamplerCount; ++index) samplers_[index] = MakeSampler(index);

  // What a shader reads where a mesh lacks an array.
  glVertexAttrib3f(kNormal, 0, 1, 0);
  glVertexAttrib4f(kColor, 1, 1, 1, 1);

  // The vertex array remembers the attribute layout and the index buffer. SetTriangles refills the
  // same buffers, so this setup is needed once.
  glBindVertexArray(triangleArray_.Id());
  glBindBuffer(GL_ARRAY_BUFFER, triangleVertices_.Id());
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, triangleIndices_.Id());
  for (const GLuint attribute : {kPosition, kNormal, kUv, kColor}) glEnableVertexAttribArray(attribute);
  constexpr GLsizei kStride = sizeof(DrawVertex);
  glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, kStride, Offset(offsetof(DrawVertex, position)));
  glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, kStride, Offset(offsetof(DrawVertex, normal)));
  glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, kStride, Offset(offsetof(DrawVertex, uv)));
  // Normalised, so a byte of 255 arrives as 1. The byte order is the one that PackColor makes.
  glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, kStride, Offset(offsetof(DrawVertex, color)));
}

// Keeps the eye for BindUniforms and the flip for Draw, so both apply until the next call.
void Device::SetFrame(const FrameUniforms& frame, bool upsideDown) {
  eye_ = frame.eyeAndTime;
  upsideDown_ = upsideDown;
  glBindBufferBase(GL_UNIFORM_BUFFER, 0, frameBuffer_.Id());
  // Gives the buffer new storage, so draws already issued still see the values they were issued
  // with.
  glBufferData(GL_UNIFORM_BUFFER, sizeof frame, &frame, GL_STREAM_DRAW);
}

void Device::SetTriangles(std::span<const DrawVertex> vertices, std::span<const uint32_t> indices) {
  if (indices.empty()) return;
  // Brings back the index buffer too, which belongs to the vertex array. The vertex buffer's
  // binding does not, so it is bound by itself.
  glBindVertexArray(triangleArray_.Id());
  glBindBuffer(GL_ARRAY_BUFFER, triangleVertices_.Id());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()), indices.data(), GL_STREAM_DRAW);
}

// Without a colour, just depth and stencil are wiped. An enabled scissor limits the wipe, so a
// camera that covers part of a target clears no more than that part.
void Device::Clear(std::optional<Color> color) {
  // Premultiplied, to match what ApplyBlend leaves in the target.
  if (color) glClearColor(color->r * color->a, color->g * color->a, color->b * color->a, color->a);
  // glClear obeys the depth mask, which the last item drawn may have turned off.
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | (color ? GL_COLOR_BUFFER_BIT : 0));
}

// Creates the texture on first use and later sends the stale rows alone, or returns at once if
// there are none. The end row is exclusive: first 10 and end 13 send rows 10, 11 and 12.
void Device::Upload(const Texture& texture, bool withMipmaps) {
  ImageData& image = texture.image_;
  const bool isNew = texture.handle_.Id() == 0;
  if (!isNew && texture.firstStaleRow_ >= texture.endStaleRow_) return;
  if (isNew) texture.handle_ = GpuHandle(GpuHandle::Kind::Texture);
  // This can run in the middle of BindUniforms, where using a drawing unit would displace a
  // texture bound for the same call.
  glActiveTexture(GL_TEXTURE0 + kUploadUnit);
  glBindTexture(GL_TEXTURE_2D, texture.handle_.Id());
  // Smaller levels no longer match the new pixels. BindTexture makes them again when a filter
  // needs them.
  texture.hasMipmaps_ = false;
  if (isNew && withMipmaps && !image.pixels.empty()) {
    // Halving on the processor beats the driver's way, which may first have to compile a program for it, and storage
    // for every level at once spares the driver a copy of the picture when the levels arrive.
    const int levels = static_cast<int>(std::bit_width(static_cast<unsigned>(std::max(image.width, image.height))));
    // The levels go down to 1 by 1: a longest side of 1024 has 11 and one of 600 has 10. This
    // storage can never change its size, but its pixels can still be replaced.
    glTexStorage2D(GL_TEXTURE_2D, levels, GL_RGBA8, image.width, image.height);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    // A large picture from a file is halved in its own memory, which it gives up below anyway.
    ImageData level = texture.GivesUpPixels() ? std::move(image) : image;
    for (int index = 1; index < levels; ++index) {
      level.Halve();
      glTexSubImage2D(GL_TEXTURE_2D, index, 0, 0, level.width, level.height, GL_RGBA, GL_UNSIGNED_BYTE,
                      level.pixels.data());
    }
    texture.hasMipmaps_ = true;
  } else if (isNew) {
    // With no pixels, a null pointer reserves storage with undefined content, which is enough for
    // a texture to be drawn into.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.pixels.empty() ? nullptr : image.pixels.data());
  } else {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, texture.firstStaleRow_, image.width,
                    texture.endStaleRow_ - texture.firstStaleRow_, GL_RGBA, GL_UNSIGNED_BYTE,
                    image.At(0, texture.firstStaleRow_));
  }
  texture.firstStaleRow_ = texture.endStaleRow_ = 0;
  // Assigning a new vector gives the memory back, whereas clear() would keep the capacity.
  if (texture.GivesUpPixels()) image.pixels = std::vector<uint8_t>();
}

// The upload makes sure that there is storage to draw into. Drawing changes the largest level
// alone, so the mipmaps are marked as outdated for the next BindTexture.
unsigned Device::PrepareToDrawInto(const Texture& texture) {
  Upload(texture);
  texture.hasMipmaps_ = false;
  return texture.handle_.Id();
}

void Device::BindTexture(int unit, const Texture& texture, Sampling sampling) {
  const bool withMipmaps = sampling.filter <= Sampling::Filter::Smooth;
  Upload(texture, withMipmaps);
  glActiveTexture(GL_TEXTURE0 + unit);
  glBindTexture(GL_TEXTURE_2D, texture.handle_.Id());
  glBindSampler(unit, samplers_[SamplerIndex(sampling)].Id());
  // Reached when the texture was changed, drawn into or first uploaded without mipmaps.
  // glGenerateMipmap works on the active unit, so the texture must already be bound there.
  if (withMipmaps && !texture.hasMipmaps_) {
    glGenerateMipmap(GL_TEXTURE_2D);
    texture.hasMipmaps_ = true;
  }
}

// Does nothing unless the mesh is new or marked stale. A stale mesh keeps its handles and has
// their contents replaced.
void Device::Upload(const Mesh& mesh) {
  if (mesh.vertexArray_.Id() == 0) {
    mesh.vertexArray_ = GpuHandle(GpuHandle::Kind::VertexArray);
    mesh.vertices_ = GpuHandle(GpuHandle::Kind::Buffer);
    mesh.indices_ = GpuHandle(GpuHandle::Kind::Buffer);
  } else if (!mesh.uploadStale_) {
    return;
  }
  mesh.uploadStale_ = false;

  const auto arrays = ArraysOf(mesh);
  size_t total = 0;
  for (const VertexArray& array : arrays) total += array.bytes;
  // Must be bound before the attributes and the index buffer, since both are recorded in whichever
  // vertex array is current.
  glBindVertexArray(mesh.vertexArray_.Id());
  glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices_.Id());
  // Reserves room for all arrays, which are then copied in one behind the other.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(total), nullptr, GL_STATIC_DRAW);
  GLintptr offset = 0;
  for (const VertexArray& array : arrays) {
    if (array.bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, offset, static_cast<GLsizeiptr>(array.bytes), array.data);
    offset += static_cast<GLintptr>(array.bytes);
  }
  // Needed after a change as well, because a new vertex count or a missing array shifts the
  // offsets.
  PointAttributes(mesh);

  const std::span<const uint32_t> indices = mesh.Geometry().indices;
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices_.Id());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()), indices.data(), GL_STATIC_DRAW);
}

void Device::BindUniforms(const Program& program, const DrawItem& item) {
  Mat4 model = item.matrix;
  // Makes the matrix relative to the eye, so that large coordinates cancel before the vertices are
  // multiplied and small details keep their precision: an object at 10003 seen from 10000 is
  // placed at 3.
  model[3] -= Vec4(eye_, 0);
  glUniformMatrix4fv(program.modelLocation, 1, GL_FALSE, &model[0].x);

  for (const Program::Uniform& uniform : program.uniforms) {
    const ShaderInput& input = item.material->GetShader()->Inputs()[uniform.input];
    const ShaderValue& own = item.material->Values()[uniform.input];
    // The material's own value wins, then the global one, then the shader's fallback.
    const ShaderValue& value = own.isSet ? own : uniform.global->isSet ? *uniform.global : input.fallback;
    if (input.numberCount > 0) {
      SetNumbers(uniform.location, input.numberCount, value.numbers);
    } else if (item.texture && input.name == "_MainTex") {
      BindTexture(uniform.textureUnit, *item.texture, input.sampling);
    } else {
      // A value can be set and still hold no texture, in which case the fallback texture stands
      // in.
      BindTexture(uniform.textureUnit, value.texture ? *value.texture : *input.fallback.texture, input.sampling);
    }
  }
}

void Device::Draw(const DrawItem& item, ShaderVariant variant) {
  size_t count = item.range.count;
  if (item.mesh) {
    const size_t available = item.mesh->Geometry().indices.size();
    // Cuts the range to what the mesh has: of 36 indices, a range from 30 with the default count
    // draws 6, and one from 40 draws none. Without a mesh nothing is cut, so such an item must
    // carry its exact count.
    count = std::min(count, available - std::min<size_t>(item.range.first, available));
  }
  if (count == 0 || !item.material->GetShader()) return;

  const Program& program = programs_.Find(*item.material, variant);
  // Without a program the item is skipped and not counted.
  if (program.handle.Id() == 0) return;
  glUseProgram(program.handle.Id());
  BindUniforms(program, item);
  // A negative determinant means that the matrix mirrors, which reverses the winding. So does a
  // picture drawn upside down, and the two together cancel out.
  ApplyState(item.material->state, (glm::determinant(Mat3(item.matrix)) < 0) != upsideDown_);

  if (item.mesh) Upload(*item.mesh);
  // Bound here in either case, because Upload returns early for a mesh that is up to date.
  glBindVertexArray(item.mesh ? item.mesh->vertexArray_.Id() : triangleArray_.Id());
  // The offset is in bytes: a range that starts at index 6 begins at byte 24.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT, Offset(item.range.first * sizeof(GLuint)));
  Count(static_cast<int>(count / 3));
}

void Device::Count(int triangles) {
  ++statistics.drawCalls;
  statistics.triangles += triangles;
  // A software driver sets up triangles on this thread and fills them on others, but only once they are flushed.
  // Flushing in batches lets the two overlap; on a phone's tiled GPU it would only cost.
  unflushedTriangles_ += triangles + kTrianglesPerCall;
  if (!software_ || unflushedTriangles_ < kTrianglesPerFlush) return;
  unflushedTriangles_ = 0;
  glFlush();
}

}  // namespace kv
