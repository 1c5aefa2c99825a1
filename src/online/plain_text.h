#pragma once

#include <string>
#include <string_view>

namespace kv {

inline constexpr size_t kMaxPlayerNameCharacters = 24;

/// Makes a stranger's text fit to show or log: valid UTF-8 on one line, with no control or direction-changing
/// characters, cut to `maxCharacters`.
std::string PlainText(std::string_view text, size_t maxCharacters);

}  // namespace kv
