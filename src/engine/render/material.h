#pragma once

#include "engine/render/shader.h"

namespace kv {

/// A shader with values for its uniforms. Content writes {"shader": "Lit", "_MainTex": "textures/x", ...} with any of
/// the fields of `RenderState` and "keywords". Setting a uniform that the shader lacks does nothing.
class Material {
 public:
  Material() = default;
  explicit Material(Asset<Shader> shader);
  /// Logs an error, and draws nothing, when there is no such shader.
  static Asset<Material> Create(std::string_view shaderName);
  void Load(const Data& data, Loader& loader);

  /// Starts as the shader's.
  RenderState state;

  const Asset<Shader>& GetShader() const { return shader_; }
  /// Keeps the values whose names the new shader shares; another shader brings its own state.
  void SetShader(Asset<Shader> shader);

  void SetFloat(std::string_view name, float value) { SetVector(name, Vec4(value)); }
  void SetColor(std::string_view name, Color value) { SetVector(name, value.ToVec4()); }
  void SetVector(std::string_view name, Vec4 value);
  /// An empty texture leaves the shader's default showing.
  void SetTexture(std::string_view name, Asset<Texture> texture);
  /// What was set, or else the shader's default.
  float GetFloat(std::string_view name) const { return GetVector(name).x; }
  Color GetColor(std::string_view name) const;
  Vec4 GetVector(std::string_view name) const;
  /// Empty when none was set.
  Asset<Texture> GetTexture(std::string_view name) const;

  /// Defines a macro in the shader.
  void EnableKeyword(std::string_view keyword);
  const std::string& Defines() const { return defines_; }
  /// One for each of the shader's inputs.
  const std::vector<ShaderValue>& Values() const { return values_; }

 private:
  int IndexOf(std::string_view name) const { return shader_ ? shader_->FindInput(name) : -1; }
  void LoadValue(int index, const Data& data, Loader& loader);

  Asset<Shader> shader_;
  std::vector<ShaderValue> values_;
  std::string defines_;
};

}  // namespace kv
