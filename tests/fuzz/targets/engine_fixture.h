#pragma once

#include <filesystem>
#include <string>

#include "engine/core/files.h"
#include "engine/scene/engine.h"
#include "engine/ui/ui_system.h"

namespace kv::fuzz {

/// The project's root: the folder above the program that holds content/project.json.
inline std::string ProjectFolder() {
  std::filesystem::path folder = ProgramFolder();
  while (folder.has_relative_path() && !FileExists(folder / "content/project.json")) folder = folder.parent_path();
  return folder;
}

/// One engine for the whole run, with the interface's components and, once kvbake has run, the baked data (so that
/// fonts and packaged templates are found).
inline Engine& SharedEngine() {
  static Engine& engine = []() -> Engine& {
    const std::string data = ProjectFolder() + "/build/data";
    auto* made = new Engine({.dataFolder = FileExists(data + "/project.json") ? data : ""});
    made->Add<UiSystem>();
    return *made;
  }();
  return engine;
}

/// Runs an empty frame, which frees the objects that an input has destroyed.
inline void FinishFrame() { SharedEngine().Frame(0); }

}  // namespace kv::fuzz
