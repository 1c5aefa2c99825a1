#pragma once

#include "engine/core/fields.h"

namespace kv {

/// The names that content and code share: "project.json" in the data folder.
struct ProjectSettings {
  /// By build index.
  std::vector<std::string> scenes;
  std::map<std::string, int, std::less<>> layers{{"Default", 0}};
  std::vector<std::string> tags;

  void Describe(Fields& fields) { KV_FIELDS(scenes, layers, tags); }

  /// That of the running engine.
  static ProjectSettings& Current();
};

}  // namespace kv
