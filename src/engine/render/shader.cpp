#include "engine/render/shader.h"

#include <algorithm>

#include "engine/assets/resources.h"
#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/render/texture.h"

namespace kv {
namespace {

constexpr std::string_view kFolder = "shaders/";

std::map<std::string, ShaderValue, std::less<>>& Globals() {
  static std::map<std::string, ShaderValue, std::less<>> globals;
  return globals;
}

ShaderValue& GlobalValue(std::string_view name) {
  const auto found = Globals().find(name);
  // A name that is only read gets an unset entry too, so its address is there before a value is;
  // map entries do not move as others are added.
  return found != Globals().end() ? found->second : Globals()[std::string(name)];
}

/// The words of a line before any comment, without punctuation.
std::vector<std::string> Words(std::string_view line) {
  // The line "uniform vec3 _Dir = vec3(0, 1, 0); // up" gives the words uniform, vec3, _Dir, vec3,
  // 0, 1, 0.
  std::string text(line.substr(0, line.find("//")));
  std::ranges::replace_if(
      text,
      [](char letter) {
        return Contains("\t\r=(),;\"", {&letter, 1});
      },
      ' ');
  std::vector<std::string> words = Split(text, ' ');
  std::erase(words, "");
  return words;
}

template <class T>
T Required(std::optional<T> value, const std::string& word) {
  if (!value) throw ContentError("can't use \"" + word + "\"");
  return *value;
}

float Number(const std::string& word) { return static_cast<float>(Required(ParseNumber(word), word)); }

bool Switch(const std::string& word) {
  return Required(word == "On" || word == "Off" ? std::optional(word == "On") : std::nullopt, word);
}

Asset<Texture> NamedTexture(const std::string& name) {
  static const std::map<std::string, Color> kPlain{
      {"white", kWhite}, {"black", kBlack}, {"grey", Color::Hex(0x808080)}, {"clear", kTransparent}};
  // A plain name wins over a texture asset of the same name, and each use makes a new one-pixel
  // texture.
  if (kPlain.contains(name)) return std::make_shared<Texture>(ImageData(1, 1, kPlain.at(name)), name);
  Asset<Texture> texture = Resources::Load<Texture>(name);
  if (!texture) throw ContentError("there is no texture \"" + name + "\"");
  return texture;
}

void ParseTextureWord(ShaderInput& input, const std::string& word) {
  using enum Sampling::Filter;
  static const std::map<std::string, Sampling::Filter> kFilters{{"smooth", Smooth}, {"sharp", Sharp}, {"point", Point}};
  if (kFilters.contains(word)) {
    input.sampling.filter = kFilters.at(word);
  } else if (word == "clamp") {
    input.sampling.clamp = true;
  } else {
    input.fallback.texture = NamedTexture(word);
  }
}

}  // namespace

Shader::Shader(std::string name, std::string_view text, const IncludeReader& readInclude) : name_(std::move(name)) {
  std::vector<std::string> included;
  code_ = "#if 1\n";
  Parse(text, readInclude, included);
  code_ += "#endif\n";
  codeHash_ = StableHash(code_);
}

void Shader::Parse(std::string_view text, const IncludeReader& readInclude, std::vector<std::string>& included) {
  for (const std::string& line : Split(text, '\n')) {
    const std::vector<std::string> words = Words(line);
    // Lines of fewer than two words leave this empty and are copied as they are, so words[1]
    // exists in the branches that use it.
    const std::string_view first = words.size() < 2 ? std::string_view() : words[0];
    if (first == "#include") {
      if (std::ranges::count(included, words[1]) > 0) continue;
      // Noted before the recursion, so that two files that include each other do not recurse
      // forever.
      included.push_back(words[1]);
      Parse(Required(readInclude(words[1]), words[1]), readInclude, included);
    } else if (first == "#pragma" && (words[1] == "vertex" || words[1] == "fragment")) {
      code_ += "#endif\n#ifdef " + ToUpper(words[1]) + "\n";
    } else if (first == "#pragma") {
      ParseState(words);
    } else if (first == "uniform" && ParseInput(words)) {
      // Written anew without the default, since GLSL ES allows no initialiser on a uniform.
      code_ += "uniform " + words[1] + " " + words[2] + ";\n";
    } else {
      code_ += line + "\n";
    }
  }
}

void Shader::ParseState(const std::vector<std::string>& words) {
  const std::string& key = words[1];
  // When the value is left out, this is the key itself, which is neither a number nor On or Off.
  const std::string& value = words.back();
  if (key == "queue") {
    state_.queue = static_cast<int>(Number(value));
  } else if (key == "blend") {
    state_.blend = Required(ParseEnum<BlendMode>(value), value);
  } else if (key == "cull") {
    state_.cull = Required(ParseEnum<CullMode>(value), value);
  } else if (key == "depthWrite") {
    state_.depthWrite = Switch(value);
  } else if (key == "depthTest") {
    state_.depthTest = Switch(value);
  } else if (key == "depthOffset") {
    state_.depthOffset = Number(value);
  } else {
    throw ContentError("unknown #pragma " + key);
  }
}

bool Shader::ParseInput(const std::vector<std::string>& words) {
  static const std::vector<std::string> kTypes{"sampler2D", "float", "vec2", "vec3", "vec4"};
  const auto type = std::ranges::find(kTypes, words[1]);
  // On false, Parse copies the line unchanged, as for a mat4, which then is no input.
  if (type == kTypes.end() || words.size() < 3) return false;

  ShaderInput input;
  input.name = words[2];
  // The place in the list is the count: sampler2D 0, float 1, up to vec4 4.
  input.numberCount = static_cast<int>(type - kTypes.begin());
  if (input.numberCount == 0) {
    input.fallback.texture = NamedTexture("white");
    for (size_t index = 3; index < words.size(); ++index) ParseTextureWord(input, words[index]);
  } else if (const size_t start = input.numberCount == 1 ? 3 : 4; words.size() > start) {
    // As in GLSL, a single number fills the whole vector.
    for (int index = 0; index < input.numberCount; ++index) {
      // For vec3(0.5) there are five words, so the indices 4, 5 and 6 all end at 4, the 0.5.
      input.fallback.numbers[index] = Number(words[std::min(start + index, words.size() - 1)]);
    }
  }
  // The first declaration counts, so a uniform declared in both stages stays one input.
  if (FindInput(input.name) < 0) inputs_.push_back(std::move(input));
  return true;
}

Asset<Shader> Shader::Decode(const AssetFile& file) {
  const auto readInclude = [&file](const std::string& name) -> std::optional<std::string> {
    const std::string path = std::string(kFolder) + "include/" + name;
    return file.store.HasFile(path) ? file.store.Read(path) : std::nullopt;
  };
  // An asset named shaders/Lit becomes Lit, the form that Find takes.
  const size_t nameStart = file.name.starts_with(kFolder) ? kFolder.size() : 0;
  return std::make_shared<Shader>(file.name.substr(nameStart), file.bytes, readInclude);
}

Asset<Shader> Shader::Find(std::string_view name) { return Resources::Load<Shader>(std::string(kFolder).append(name)); }

int Shader::FindInput(std::string_view name) const {
  const auto found = std::ranges::find(inputs_, name, &ShaderInput::name);
  return found == inputs_.end() ? -1 : static_cast<int>(found - inputs_.begin());
}

void Shader::SetGlobalFloat(std::string_view name, float value) { SetGlobalVector(name, Vec4(value)); }

void Shader::SetGlobalVector(std::string_view name, Vec4 value) { GlobalValue(name) = {value, nullptr, true}; }

void Shader::SetGlobalTexture(std::string_view name, Asset<Texture> texture) {
  GlobalValue(name) = {Vec4(0), std::move(texture), true};
}

const ShaderValue& Shader::Global(std::string_view name) { return GlobalValue(name); }

void Shader::ClearGlobals() {
  // Entries are emptied rather than erased, because references from Global must stay valid.
  for (auto& [name, value] : Globals()) value = {};
}

}  // namespace kv
