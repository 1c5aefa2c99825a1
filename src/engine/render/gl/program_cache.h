#pragma once

#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/gpu_handle.h"

namespace kv {

class Material;
class Shader;
struct ShaderValue;

/// What the renderer adds to a shader for one draw.
struct ShaderVariant {
  bool shadows = false;
  bool lamps = false;

  bool operator==(const ShaderVariant&) const = default;
};

/// One compiled variant of a shader.
struct Program {
  /// A shader input that the compiled code really uses.
  struct Uniform {
    size_t input;
    int location;
    int textureUnit;
    const ShaderValue* global;
  };

  std::string defines;
  ShaderVariant variant;
  /// Empty when it failed to compile.
  GpuHandle handle;
  int modelLocation = -1;
  std::vector<Uniform> uniforms;
};

/// Compiles each variant when it is first needed, and keeps it even when its shader is unloaded.
class ProgramCache {
 public:
  static constexpr int kShadowTextureUnit = 0;

  /// A program that doesn't compile is logged as an error, once.
  const Program& Find(const Material& material, ShaderVariant variant);

 private:
  std::unordered_map<uint64_t, std::list<Program>> programs_;
};

}  // namespace kv
