#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/image_data.h"

/// Adds a `void(Sittings&)` function to `kvtool gallery`.
#define KV_GALLERY(function) const bool function##Registered = ::kv::tool::RegisterSittings(function)

namespace kv::tool {

/// Takes a sitting's pictures.
class Album {
 public:
  explicit Album(std::string folder) : folder_(std::move(folder)) {}

  /// `name` is "sheet/picture": each sheet becomes a folder and a contact sheet. The cost that is printed with the
  /// picture is that of the last frame drawn.
  void Add(const std::string& name, const ImageData& picture) const;

 private:
  std::string folder_;
};

/// One run of the game, in a process of its own, that takes some pictures. An error in the log fails it.
struct Sitting {
  /// What the gallery's filter looks in, such as "aircraft/air_grob".
  std::string name;
  std::function<void(const Album&)> take;
};
using Sittings = std::vector<Sitting>;

bool RegisterSittings(void (*list)(Sittings&));

}  // namespace kv::tool
