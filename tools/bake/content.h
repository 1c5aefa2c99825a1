#pragma once

#include <string>
#include <vector>

#include "engine/core/data.h"
#include "engine/core/files.h"

namespace kv::bake {

/// The project's root and the folder that is baked into. They default to those of the build.
struct Folders {
  std::string project;
  std::string data;
};
Folders& BakeFolders();

/// A file by its path below content/. Throws a `ContentError` when it can't be read.
Bytes ReadContentFile(const std::string& path);
/// The files below a folder of content/ that end in `extension`, by their paths below content/, sorted.
std::vector<std::string> ListContent(const std::string& folder, std::string_view extension = "");
/// A JSON file by its path below content/, expanded.
Data ReadContent(const std::string& path);
/// Resolves includes, overrides, parameters and constants (docs/content.md). `file` is for messages. A job whose data
/// uses them lists the fragments and "content/constants.json" among its inputs.
Data Expand(const Data& data, const std::string& file);

}  // namespace kv::bake
