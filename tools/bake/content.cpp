/*
 * Turns the JSON below content/ into plain data by resolving includes, parameters, constants,
 * copies, conditions and overrides. `ReadContent` parses a file and hands it to `Expand`, which
 * reads the constants and then walks the data with an `Expander`. The walk is recursive: a scope
 * with more named values is a copy of the `Expander`, while an included file gets a new one
 * without the includer's values. They all add to one shared count, which stops runaway expansion.
 */
#include "bake/content.h"

#include <fmt/core.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <utility>

namespace kv::bake {
namespace {

constexpr int kMaxIncludeDepth = 32;
/// Copies multiply ("each" within "each", a parameter that repeats the one before), so a short file could otherwise
/// ask for more than memory holds. The largest content expands to about ten thousand maps and list items.
constexpr size_t kMaxExpandedValues = 100'000;
// Text isn't part of the count of values, so it has its own limit: a parameter that repeats the
// one before twice turns one byte into this many after 20 steps.
constexpr size_t kMaxExpandedTextBytes = 1 << 20;

/// The folder above the running program that holds content/project.json.
std::string FindProject() {
  // The walk ends at the file system's root, which is returned when no folder on the way holds the
  // project.
  std::filesystem::path folder = ProgramFolder();
  while (folder.has_relative_path() && !FileExists(folder / "content/project.json")) folder = folder.parent_path();
  return folder;
}

void Merge(Data& base, const Data& changes);

void MergeChildren(Data& children, const Data& changes) {
  // Only children that were there before the merge can be matched, so two new ones with the same
  // name both stay.
  const auto inherited = static_cast<ptrdiff_t>(children.Size());
  for (const Data& child : changes.Items()) {
    // Fetched anew for each child, because a push can move the items.
    const auto begin = children.Items().begin();
    const auto same =
        std::find_if(begin, begin + inherited, [&](const Data& old) { return old["name"] == child["name"]; });
    // Without the check for a name, a nameless child would match the first nameless one, as both
    // names are null.
    if (same != begin + inherited && child.Has("name")) {
      Merge(*same, child);
    } else {
      children.Push(child);
    }
  }
}

// Maps are merged key by key; anything else, lists included, is replaced whole. Only "children"
// lists are matched up by name.
void Merge(Data& base, const Data& changes) {
  if (!base.IsMap() || !changes.IsMap()) {
    base = changes;
    return;
  }
  for (const auto& [key, value] : changes.Members()) {
    key == "children" && base.Has(key) ? MergeChildren(base[key], value) : Merge(base[key], value);
  }
}

// Empty texts, empty lists and null count as false.
bool IsTrue(const Data& value) {
  if (value.IsText()) return !value.AsText().empty();
  return value.IsList() ? value.Size() > 0 : value.AsBool(!value.IsNull());
}

/// Expands one file's data under a set of named values.
class Expander {
 public:
  /// `made` counts the maps and list items of the whole expansion, includes and all.
  Expander(std::string file, const Data& constants, int depth, size_t& made)
      : file_(std::move(file)), constants_(&constants), depth_(depth), made_(&made) {}

  Data Expand(const Data& data) const {
    if (data.IsText()) return ExpandText(data.AsText());
    if (data.IsList()) return ExpandList(data);
    return data.IsMap() ? ExpandMap(data, {}) : data;
  }

 private:
  [[noreturn]] void Fail(std::string_view message) const { throw ContentError(fmt::format("{}: {}", file_, message)); }

  void Count(size_t values) const {
    *made_ += values;
    if (*made_ > kMaxExpandedValues) Fail("it expands to too much");
  }

  // Parameters hide constants of the same name. The value is returned as it is, because it was
  // expanded when it was set.
  Data ValueOf(std::string_view name) const {
    if (const Data* value = values_.Find(name)) return *value;
    if (!constants_->Has(name)) Fail(fmt::format("there is no parameter or constant \"{}\"", name));
    return (*constants_)[name];
  }

  Data ExpandText(std::string text) const {
    if (text.starts_with("$$")) return text.substr(1);
    // A text that is nothing but a reference becomes the value itself, so a number or a list keeps
    // its type. In "${name}" it turns into text: with index 2, "lamp_${index}" becomes "lamp_2".
    if (text.starts_with('$') && std::isalpha(static_cast<unsigned char>(text[1]))) return ValueOf(text.substr(1));
    for (size_t open = 0; (open = text.find("${", open)) != std::string::npos;) {
      const size_t close = text.find('}', open);
      if (close == std::string::npos) Fail(fmt::format("\"{}\" has an unclosed parameter", text));
      const Data value = ValueOf(text.substr(open + 2, close - open - 2));
      const std::string inserted = value.IsText() ? value.AsText() : value.Dump();
      if (text.size() + inserted.size() > kMaxExpandedTextBytes) Fail("it expands to too long a text");
      text.replace(open, close + 1 - open, inserted);
      // Skips what was inserted, so a "${" inside a value isn't expanded again.
      open += inserted.size();
    }
    return text;
  }

  bool IsDropped(const Data& data) const { return data.Has("if") && !IsTrue(Expand(data["if"])); }

  Data ExpandList(const Data& list) const {
    Data result = Data::List();
    for (const Data& item : list.Items()) {
      if (item.AsText().starts_with("...$")) {
        const Data spliced = ValueOf(item.AsText().substr(4));
        Count(spliced.Size());
        for (const Data& inner : spliced.Items()) result.Push(inner);
      } else if (item.Has("each")) {
        // The "if" of such an item is tested for each copy, where it can use the copy's values.
        AppendCopies(item, result);
      } else if (!IsDropped(item)) {
        Count(1);
        result.Push(Expand(item));
      }
    }
    return result;
  }

  void AppendCopies(const Data& item, Data& result) const {
    const Data sets = Expand(item["each"]);
    for (size_t index = 0; index < sets.Size(); ++index) {
      Expander inner = *this;
      inner.values_["index"] = index;
      // Comes after "index" is set, so a set with an "index" of its own wins.
      for (const auto& [key, value] : sets[index].Members()) inner.values_[key] = value;
      if (!inner.IsDropped(item)) result.Push(inner.ExpandMap(item, sets[index]));
    }
  }

  /// `offered` are the values of an "each", which an included file takes where it has such parameters.
  Data ExpandMap(const Data& map, const Data& offered) const {
    if (!map.Has("parameters")) return ExpandBody(map, offered);
    // The map's own parameters take their fallbacks here, even where an outer value has the same
    // name.
    return WithParameters(map, {}).ExpandBody(map, offered);
  }

  Expander WithParameters(const Data& map, const Data& given) const {
    Expander inner = *this;
    for (const auto& [key, fallback] : map["parameters"].Members()) {
      // Expanded in `inner`, so a fallback can use the parameters before it.
      Data value = given.Has(key) ? given[key] : inner.Expand(fallback);
      inner.values_[key] = std::move(value);
    }
    return inner;
  }

  // The order decides who wins: the included data comes first, the map's own members are merged
  // over it, and the overrides are applied last.
  Data ExpandBody(const Data& map, const Data& offered) const {
    Count(1);
    Data own = Data::Map();
    for (const auto& [key, value] : map.Members()) {
      const bool directive = key == "include" || key == "parameters" || key == "each" || key == "if" ||
                             key == "overrides" || (key == "with" && map.Has("include"));
      if (!directive && !IsDropped(value)) own[ExpandText(key).AsText()] = Expand(value);
    }
    Data result = map.Has("include") ? Include(Expand(map["include"]).AsText(), Expand(map["with"]), offered) : Data();
    // An include may yield a list or a text, which merging even an empty map would replace.
    if (result.IsNull() || own.Size() > 0) Merge(result, own);
    const Data overrides = Expand(map["overrides"]);
    for (const auto& [path, changes] : overrides.Members()) Merge(Descendant(result, path), changes);
    return result;
  }

  // `given` starts as the values of an "each", and "with" goes over them. An unknown name in
  // "with" is an error, but an offered one is ignored. The copy's "index" isn't offered, so it has
  // to be passed through "with".
  Data Include(const std::string& name, const Data& with, Data given) const {
    const std::string path = name + ".json";
    if (depth_ > kMaxIncludeDepth) Fail("includes go round in a circle");
    if (!FileExists(BakeFolders().project + "/content/" + path)) Fail(fmt::format("there is no {} to include", path));
    const Data included = Data::Parse(ReadContentFile(path), path);
    for (const auto& [key, value] : with.Members()) {
      if (!included["parameters"].Has(key)) Fail(fmt::format("{} has no parameter \"{}\"", path, key));
      given[key] = value;
    }
    const Expander inner(fmt::format("{} > {}", file_, path), *constants_, depth_ + 1, *made_);
    // Goes straight to `ExpandBody`, because `ExpandMap` would set the parameters back to their
    // fallbacks.
    return included.IsMap() ? inner.WithParameters(included, given).ExpandBody(included, {}) : inner.Expand(included);
  }

  // For "door/handle" this finds the child "door" and then looks for "handle" among its children.
  // The first child of a name is taken.
  Data& Descendant(Data& node, std::string_view path) const {
    const size_t slash = path.find('/');
    for (Data& child : node["children"].Items()) {
      if (std::as_const(child)["name"].AsText() != path.substr(0, slash)) continue;
      return slash == std::string_view::npos ? child : Descendant(child, path.substr(slash + 1));
    }
    Fail(fmt::format("there is no child \"{}\" to override", path));
  }

  // Grows with each include, as in "a.json > b.json", so messages show the way to the error.
  std::string file_;
  const Data* constants_;
  Data values_;
  int depth_;
  // Shared with every copy and every included file's expander; the caller's counter must outlive
  // them.
  size_t* made_;
};

/// A constant may use those before it.
Data ReadConstants() {
  const std::string file = "constants.json";
  Data constants = Data::Map();
  // A missing file means that there are no constants.
  const Data written = Data::Parse(ReadFile(BakeFolders().project + "/content/" + file).value_or("{}"), file);
  size_t made = 0;
  for (const auto& [key, value] : written.Members()) {
    Data expanded = Expander(file, constants, 0, made).Expand(value);
    constants[key] = std::move(expanded);
  }
  return constants;
}

}  // namespace

// The folders are looked up once, on the first call. The reference can be written to, and later
// reads use the changed folders.
Folders& BakeFolders() {
  static Folders folders{FindProject(), FindProject() + "/build/data"};
  return folders;
}

Bytes ReadContentFile(const std::string& path) {
  std::optional<Bytes> bytes = ReadFile(BakeFolders().project + "/content/" + path);
  if (!bytes) throw ContentError(fmt::format("content/{} can't be read", path));
  return std::move(*bytes);
}

std::vector<std::string> ListContent(const std::string& folder, std::string_view extension) {
  std::vector<std::string> paths;
  for (const std::string& file : ListFiles(BakeFolders().project + "/content/" + folder)) {
    // The folder is put back in front, so that the paths suit `ReadContentFile`.
    if (file.ends_with(extension)) paths.push_back(fmt::format("{}/{}", folder, file));
  }
  return paths;
}

Data ReadContent(const std::string& path) { return Expand(Data::Parse(ReadContentFile(path), path), path); }

Data Expand(const Data& data, const std::string& file) {
  const Data constants = ReadConstants();
  size_t made = 0;
  return Expander(file, constants, 0, made).Expand(data);
}

}  // namespace kv::bake
