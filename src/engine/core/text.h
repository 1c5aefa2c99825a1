#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

std::string_view Trim(std::string_view text);
/// Case changes touch ASCII letters only.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
inline bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
/// Keeps empty pieces.
std::vector<std::string> Split(std::string_view text, char separator);
/// The whole text, blanks aside, as a finite number.
std::optional<double> ParseNumber(std::string_view text);
/// With thousands separators: 12345.678 and 1 give "12,345.7".
std::string FormatGrouped(double value, int decimals = 0);

}  // namespace kv
