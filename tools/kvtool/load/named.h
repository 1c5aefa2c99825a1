#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

namespace kv::tool {

/// The one of `all` whose name, as `nameOf` gives it, is `name`; none where no one has it.
template <typename Value, size_t Count, typename NameOf>
std::optional<Value> NamedAmong(const std::array<Value, Count>& all, NameOf nameOf, std::string_view name) {
  const auto found = std::ranges::find(all, name, nameOf);
  if (found == all.end()) return std::nullopt;
  return *found;
}

}  // namespace kv::tool
