#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/assets/asset_types.h"
#include "engine/render/render_state.h"

namespace kv {

class Texture;

/// How a shader reads one of its textures.
struct Sampling {
  /// Default: from the nearest mipmap. Smooth: between two mipmaps. Sharp: without mipmaps. Point: unfiltered.
  enum class Filter { Default, Smooth, Sharp, Point };
  Filter filter = Filter::Default;
  bool clamp = false;
};

/// What a material or the game gives a shader: up to four numbers, or a texture.
struct ShaderValue {
  Vec4 numbers{0};
  Asset<Texture> texture;
  bool isSet = false;
};

/// A uniform that a shader declares.
struct ShaderInput {
  std::string name;
  /// 1 to 4, or 0 for a texture.
  int numberCount = 0;
  ShaderValue fallback;
  Sampling sampling;
};

/// A vertex and a fragment program with their default state; docs/rendering.md describes the file.
class Shader {
 public:
  /// Gives the text of a file that a shader includes, if there is one.
  using IncludeReader = std::function<std::optional<std::string>(const std::string& file)>;

  /// Throws a `ContentError` for a faulty directive. The GLSL itself is checked when it is first drawn with.
  Shader(std::string name, std::string_view text, const IncludeReader& readInclude);
  static Asset<Shader> Decode(const AssetFile& file);
  /// The packaged shader "shaders/" + `name`; empty when there is none.
  static Asset<Shader> Find(std::string_view name);

  /// For every shader with a uniform of this name, unless the material sets it.
  static void SetGlobalFloat(std::string_view name, float value);
  static void SetGlobalVector(std::string_view name, Vec4 value);
  static void SetGlobalTexture(std::string_view name, Asset<Texture> texture);
  /// Stays at its address for good.
  static const ShaderValue& Global(std::string_view name);
  static void ClearGlobals();

  const std::string& Name() const { return name_; }
  const RenderState& State() const { return state_; }
  const std::vector<ShaderInput>& Inputs() const { return inputs_; }
  /// -1 when there is none.
  int FindInput(std::string_view name) const;
  /// GLSL of both stages, with everything included.
  const std::string& Code() const { return code_; }
  /// The same for shaders with the same code, which can share their compiled programs.
  uint64_t CodeHash() const { return codeHash_; }

 private:
  void Parse(std::string_view text, const IncludeReader& readInclude, std::vector<std::string>& included);
  void ParseState(const std::vector<std::string>& words);
  bool ParseInput(const std::vector<std::string>& words);

  std::string name_;
  RenderState state_;
  std::vector<ShaderInput> inputs_;
  std::string code_;
  uint64_t codeHash_ = 0;
};

}  // namespace kv
