#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace kv {

class Data;
class Loader;

/// The names of the 32 layers, from the project's settings.
class Layers {
 public:
  static constexpr int kCount = 32;
  /// -1 when there is no such layer.
  static int Find(std::string_view name);
  static std::string_view Name(int layer);
};

/// A set of layers. Content writes a list of names, "all", or {"except": [names]}.
struct LayerMask {
  uint32_t bits = 0;

  static constexpr LayerMask All() { return {~0u}; }
  static LayerMask Of(std::initializer_list<std::string_view> names);
  constexpr bool Has(int layer) const { return layer >= 0 && layer < Layers::kCount && ((bits >> layer) & 1) != 0; }
  bool operator==(const LayerMask&) const = default;
  void Load(const Data& data, Loader& loader);
};

}  // namespace kv
