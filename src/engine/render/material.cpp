/*
 * Keeps one value slot per input of the current shader, in the shader's order, so the index that
 * the shader finds for a name serves both lists. SetShader rebuilds the slots and resets the
 * state; Load therefore sets the shader first, then fills slots, and lets the remaining keys
 * change the state. Setters replace a whole slot, and numbers that were not set are read from the
 * shader's defaults.
 */
#include "engine/render/material.h"

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/render/texture.h"

namespace kv {

Material::Material(Asset<Shader> shader) { SetShader(std::move(shader)); }

Asset<Material> Material::Create(std::string_view shaderName) {
  Asset<Shader> shader = Shader::Find(shaderName);
  if (!shader) LogError("There is no shader \"{}\"", shaderName);
  return std::make_shared<Material>(std::move(shader));
}

void Material::Load(const Data& data, Loader& loader) {
  if (!loader.Expect(data["shader"].IsText(), "a map with the name of a \"shader\"", data)) return;
  SetShader(Shader::Find(data["shader"].AsText()));
  if (!shader_) return loader.Fail("there is no shader \"" + data["shader"].AsText() + "\"");

  Data settings = Data::Map();
  for (const auto& [key, value] : data.Members()) {
    // Keys that name an input become values; the others are gathered, so that the field loader
    // does not meet uniform names.
    if (const int index = IndexOf(key); index >= 0) {
      const Loader::Step step(loader, key);
      LoadValue(index, value, loader);
    } else if (key != "shader") {
      settings[key] = value;
    }
  }

  // The bindings refer to the members of state, so the fields load straight into it.
  auto& [queue, blend, cull, depthWrite, depthTest, depthOffset] = state;
  std::vector<std::string> keywords;
  Fields fields;
  KV_FIELDS(queue, blend, cull, depthWrite, depthTest, depthOffset, keywords);
  fields.Load(settings, loader);
  for (const std::string& keyword : keywords) EnableKeyword(keyword);
}

void Material::LoadValue(int index, const Data& data, Loader& loader) {
  ShaderValue& value = values_[index];
  const int count = shader_->Inputs()[index].numberCount;
  value.isSet = true;
  if (count == 0) {
    LoadField(value.texture, data, loader);
  } else if (count == 1) {
    LoadField(value.numbers.x, data, loader);
  } else if (count == 2) {
    Vec2 pair{0};
    LoadField(pair, data, loader);
    value.numbers = Vec4(pair, 0, 0);
  } else if (data.IsText()) {
    Color color;
    LoadField(color, data, loader);
    value.numbers = color.ToVec4();
  } else if (data.Size() == 3) {
    Vec3 triple{0};
    LoadField(triple, data, loader);
    // Three numbers get 1 as the fourth: 0.2, 0.4, 0.6 becomes (0.2, 0.4, 0.6, 1).
    value.numbers = Vec4(triple, 1);
  } else {
    LoadField(value.numbers, data, loader);
  }
}

void Material::SetShader(Asset<Shader> shader) {
  if (shader == shader_) return;
  std::vector<ShaderValue> values;
  if (shader) {
    state = shader->State();
    for (const ShaderInput& input : shader->Inputs()) {
      // IndexOf still searches the old shader here, so shader_ must be replaced last. From inputs
      // A, B to inputs B, C, slot 0 takes over B's value and slot 1 starts unset.
      const int index = IndexOf(input.name);
      values.push_back(index >= 0 ? values_[index] : ShaderValue());
    }
  }
  values_ = std::move(values);
  shader_ = std::move(shader);
}

void Material::SetVector(std::string_view name, Vec4 value) {
  if (const int index = IndexOf(name); index >= 0) values_[index] = {value, nullptr, true};
}

void Material::SetTexture(std::string_view name, Asset<Texture> texture) {
  if (const int index = IndexOf(name); index >= 0) values_[index] = {Vec4(0), std::move(texture), true};
}

Color Material::GetColor(std::string_view name) const {
  const Vec4 value = GetVector(name);
  return {value.r, value.g, value.b, value.a};
}

Vec4 Material::GetVector(std::string_view name) const {
  const int index = IndexOf(name);
  if (index < 0) return Vec4(0);
  return values_[index].isSet ? values_[index].numbers : shader_->Inputs()[index].fallback.numbers;
}

Asset<Texture> Material::GetTexture(std::string_view name) const {
  const int index = IndexOf(name);
  return index < 0 ? nullptr : values_[index].texture;
}

void Material::EnableKeyword(std::string_view keyword) {
  const std::string line = fmt::format("#define {} 1\n", keyword);
  // Comparing the whole line, with its " 1", keeps FOG from being taken as present when only
  // FOG_HIGH is.
  if (!Contains(defines_, line)) defines_ += line;
}

}  // namespace kv
