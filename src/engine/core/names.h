#pragma once

// The names of types and enumerators, as the compiler spells them, so that no table has to repeat them.

#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace kv {
namespace detail {

template <class T>
constexpr const char* TypeSignature() {
  return __PRETTY_FUNCTION__;
}
template <auto... Values>
constexpr const char* ValueSignature() {
  return __PRETTY_FUNCTION__;
}
template <class Enum, int... Values>
const char* EnumSignature(std::integer_sequence<int, Values...> /*values*/) {
  return ValueSignature<static_cast<Enum>(Values)...>();
}
std::string_view ParseTypeName(std::string_view signature);
std::vector<std::string_view> ParseEnumNames(std::string_view signature);

}  // namespace detail

/// The name without namespaces. `T` may be incomplete.
template <class T>
std::string_view TypeName() {
  static const std::string_view name = detail::ParseTypeName(detail::TypeSignature<T>());
  return name;
}

/// The names of an `enum class` by value, for values 0 to 63; empty where there is no enumerator.
template <class Enum>
const std::vector<std::string_view>& EnumNames() {
  static const auto names = detail::ParseEnumNames(detail::EnumSignature<Enum>(std::make_integer_sequence<int, 64>()));
  return names;
}

/// Empty for a value that is no enumerator.
template <class Enum>
std::string_view EnumName(Enum value) {
  const auto index = static_cast<size_t>(value);
  return index < EnumNames<Enum>().size() ? EnumNames<Enum>()[index] : std::string_view();
}

template <class Enum>
std::optional<Enum> ParseEnum(std::string_view name) {
  const auto& names = EnumNames<Enum>();
  for (size_t index = 0; index < names.size() && !name.empty(); ++index) {
    if (names[index] == name) return static_cast<Enum>(index);
  }
  return std::nullopt;
}

}  // namespace kv
