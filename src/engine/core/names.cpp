#include "engine/core/names.h"

#include <algorithm>

#include "engine/core/text.h"

namespace kv::detail {
namespace {

std::string_view LastName(std::string_view qualified) { return Trim(qualified.substr(qualified.rfind(':') + 1)); }

}  // namespace

// The signature ends in "[with T = kv::Name]".
std::string_view ParseTypeName(std::string_view signature) {
  signature.remove_prefix(signature.find("= ") + 2);
  signature.remove_suffix(1);
  return LastName(signature);
}

// The signature ends in "= {kv::Enum::First, (kv::Enum)1, ...}]"; a value that has no name is spelt as a number.
std::vector<std::string_view> ParseEnumNames(std::string_view signature) {
  signature.remove_prefix(signature.find("= ") + 3);
  signature.remove_suffix(2);
  std::vector<std::string_view> names;
  while (!signature.empty()) {
    const size_t comma = std::min(signature.find(','), signature.size());
    const std::string_view name = LastName(signature.substr(0, comma));
    names.push_back(Contains(name, ")") || ParseNumber(name) ? "" : name);
    signature.remove_prefix(std::min(comma + 1, signature.size()));
  }
  while (!names.empty() && names.back().empty()) names.pop_back();
  return names;
}

}  // namespace kv::detail
