/*
 * Makes driver objects at once but puts off deleting them: a destructor only queues the object's
 * kind and name, and `DeleteDropped` empties the queue on the thread that has the context. A
 * counter numbers the contexts, and each handle made with a kind keeps the number it was born
 * under. Once `ForgetAll` raises the counter, older handles read as 0 and are no longer queued,
 * since the new context may give the same names to other objects.
 */
#include "engine/render/gpu_handle.h"

#include <GLES3/gl3.h>

#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

namespace kv {
namespace {

/// The objects that wait for the drawing thread to delete them.
struct Dropped {
  std::mutex mutex;
  std::vector<std::pair<GpuHandle::Kind, GLuint>> objects;
};

std::atomic<int> currentContext = 0;

Dropped& DroppedObjects() {
  // Never destroyed, because assets held by statics drop their handles as the program exits.
  static auto* const dropped = new Dropped;
  return *dropped;
}

}  // namespace

GpuHandle::GpuHandle(Kind kind) : kind_(kind), context_(currentContext) {
  switch (kind) {
    case Kind::Buffer: glGenBuffers(1, &id_); break;
    case Kind::VertexArray: glGenVertexArrays(1, &id_); break;
    case Kind::Texture: glGenTextures(1, &id_); break;
    case Kind::Renderbuffer: glGenRenderbuffers(1, &id_); break;
    case Kind::Framebuffer: glGenFramebuffers(1, &id_); break;
    case Kind::Sampler: glGenSamplers(1, &id_); break;
    case Kind::Program: id_ = glCreateProgram(); break;
  }
}

GpuHandle::GpuHandle(GpuHandle&& other) noexcept
    : kind_(other.kind_), id_(std::exchange(other.id_, 0)), context_(other.context_) {}

// The parameter leaves with the old object, and its destructor queues that for deletion.
GpuHandle& GpuHandle::operator=(GpuHandle other) noexcept {
  std::swap(kind_, other.kind_);
  std::swap(id_, other.id_);
  std::swap(context_, other.context_);
  return *this;
}

GpuHandle::~GpuHandle() {
  if (id_ == 0) return;
  const std::lock_guard lock(DroppedObjects().mutex);
  // Compared under the lock that `ForgetAll` holds while it clears the queue and raises the
  // counter, so a name from the old context can't slip into the new one's queue.
  if (context_ == currentContext) DroppedObjects().objects.emplace_back(kind_, id_);
}

unsigned GpuHandle::Id() const { return context_ == currentContext ? id_ : 0; }

void GpuHandle::DeleteDropped() {
  const std::lock_guard lock(DroppedObjects().mutex);
  for (const auto& [kind, id] : DroppedObjects().objects) {
    switch (kind) {
      case Kind::Buffer: glDeleteBuffers(1, &id); break;
      case Kind::VertexArray: glDeleteVertexArrays(1, &id); break;
      case Kind::Texture: glDeleteTextures(1, &id); break;
      case Kind::Renderbuffer: glDeleteRenderbuffers(1, &id); break;
      case Kind::Framebuffer: glDeleteFramebuffers(1, &id); break;
      case Kind::Sampler: glDeleteSamplers(1, &id); break;
      case Kind::Program: glDeleteProgram(id); break;
    }
  }
  DroppedObjects().objects.clear();
}

void GpuHandle::ForgetAll() {
  const std::lock_guard lock(DroppedObjects().mutex);
  DroppedObjects().objects.clear();
  ++currentContext;
}

}  // namespace kv
