#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/data.h"
#include "engine/core/files.h"

/// Makes a `void(Plan&)` function part of every bake.
#define KV_BAKE_STEP(function) const bool function##Registered = ::kv::bake::RegisterStep(function)

namespace kv::bake {

/// Where a job puts its results. Paths are relative to the data folder. Safe from several threads.
class Output {
 public:
  virtual ~Output() = default;
  virtual void Write(const std::string& path, std::string_view bytes) = 0;

  /// A packaged resource; `file` has its extension.
  void WriteResource(const std::string& file, std::string_view bytes) { Write("resources/" + file, bytes); }
  /// A packaged template or record, with its includes and parameters expanded; `name` has no extension.
  void WriteTemplate(const std::string& name, const Data& data);
  /// The bundle `path` + ".resource"; the files' names have their extensions.
  void WriteBundle(const std::string& path, const std::map<std::string, Bytes>& files);
};

/// A piece of baking. It runs again only when one of its inputs changed, so they must be complete.
struct Job {
  /// Unique, such as "aircraft/air_grob".
  std::string name;
  /// Files and folders, relative to the project: its content and the code that bakes it, such as "tools/bake/city".
  /// In a later stage "data/..." names results of the earlier ones.
  std::vector<std::string> inputs;
  /// Throws to fail the bake.
  std::function<void(Output&)> run;
  /// Stage 0 runs first, in parallel. A job of a later stage runs in a process of its own, so it may start an engine
  /// on the data baked so far and draw with it.
  int stage = 0;
  /// A rough guess; the longest jobs start first.
  float seconds = 1;
};

using Plan = std::vector<Job>;

bool RegisterStep(void (*step)(Plan&));
Plan MakePlan();

/// Runs `body` for 0 to `count` - 1 on several threads.
void ParallelFor(int count, const std::function<void(int)>& body);

}  // namespace kv::bake
