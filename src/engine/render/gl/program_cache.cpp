/*
 * Turns a material's shader into a linked program for each combination of code, defines and
 * variant, and looks it up again on later calls. A miss compiles both stages from the same source,
 * links them and records where the uniforms are. The steps share one message buffer and stop at
 * the first failure, so the log shows the step that failed.
 */
#include "engine/render/gl/program_cache.h"

#include <GLES3/gl3.h>

#include <array>

#include "engine/core/log.h"
#include "engine/render/material.h"

namespace kv {
namespace {

using Message = std::array<char, 2048>;

// The version directive has to come first in the source. `varying` becomes `out` in the vertex
// stage and `in` in the fragment stage, so one declaration serves both.
std::string Preamble(const Program& program, bool vertex) {
  std::string text = "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2D;\n";
  text += vertex ? "#define VERTEX 1\n#define varying out\n" : "#define FRAGMENT 1\n#define varying in\n";
  if (program.variant.shadows) text += "#define SHADOWS 1\n";
  if (program.variant.lamps) text += "#define LAMPS 1\n";
  return text + program.defines;
}

bool AttachStage(const Program& program, const Shader& shader, GLenum kind, Message& message) {
  const std::string code = Preamble(program, kind == GL_VERTEX_SHADER) + shader.Code();
  const char* text = code.c_str();
  const GLuint stage = glCreateShader(kind);
  glShaderSource(stage, 1, &text, nullptr);
  glCompileShader(stage);
  GLint compiled = 0;
  glGetShaderiv(stage, GL_COMPILE_STATUS, &compiled);
  glGetShaderInfoLog(stage, static_cast<GLsizei>(message.size()), nullptr, message.data());
  glAttachShader(program.handle.Id(), stage);
  // The driver only marks an attached stage for deletion, and frees it together with the program.
  glDeleteShader(stage);
  return compiled != 0;
}

bool Link(const Program& program, Message& message) {
  glLinkProgram(program.handle.Id());
  GLint linked = 0;
  glGetProgramiv(program.handle.Id(), GL_LINK_STATUS, &linked);
  glGetProgramInfoLog(program.handle.Id(), static_cast<GLsizei>(message.size()), nullptr, message.data());
  return linked != 0;
}

// Texture units are stored in the program itself, so setting them once here is enough.
void FindUniforms(Program& program, const Shader& shader) {
  const GLuint id = program.handle.Id();
  glUseProgram(id);
  program.modelLocation = glGetUniformLocation(id, "uModel");
  glUniform1i(glGetUniformLocation(id, "uShadowMap"), ProgramCache::kShadowTextureUnit);
  int unit = ProgramCache::kShadowTextureUnit;
  for (size_t index = 0; index < shader.Inputs().size(); ++index) {
    const ShaderInput& input = shader.Inputs()[index];
    const GLint location = glGetUniformLocation(id, input.name.c_str());
    if (location < 0) continue;
    // An input without numbers is a texture. Units are counted up from the shadow map's 0, so the
    // first texture in use gets 1 and the next 2; inputs that the compiler removed take none.
    if (input.numberCount == 0) glUniform1i(location, ++unit);
    program.uniforms.push_back({index, location, unit, &Shader::Global(input.name)});
  }
}

}  // namespace

const Program& ProgramCache::Find(const Material& material, ShaderVariant variant) {
  const Shader& shader = *material.GetShader();
  // Shaders with identical code share their programs. A list is used because callers hold
  // references, which must survive when further variants are added.
  std::list<Program>& variants = programs_[shader.CodeHash()];
  for (const Program& program : variants) {
    if (program.variant == variant && program.defines == material.Defines()) return program;
  }

  Program& program = variants.emplace_back();
  program.defines = material.Defines();
  program.variant = variant;
  program.handle = GpuHandle(GpuHandle::Kind::Program);
  Message message{};
  if (AttachStage(program, shader, GL_VERTEX_SHADER, message) &&
      AttachStage(program, shader, GL_FRAGMENT_SHADER, message) && Link(program, message)) {
    FindUniforms(program, shader);
  } else {
    LogError("The shader \"{}\" does not compile: {}", shader.Name(), message.data());
    // The entry stays in the list without a handle, so the next search finds it instead of
    // compiling and logging again.
    program.handle = {};
  }
  return program;
}

}  // namespace kv
