/*
 * Trims, splits, replaces and recases text, and converts between text and numbers. Trim returns a
 * view, which is valid only as long as the caller's text, while the functions that build text
 * return strings of their own.
 */
#include "engine/core/text.h"

#include <fmt/core.h>

#include <charconv>
#include <cmath>

namespace kv {
namespace {

std::string ShiftLetters(std::string_view text, char from, char to) {
  std::string result(text);
  for (char& letter : result) {
    if (letter >= from && letter < from + 26) letter = static_cast<char>(letter - from + to);
  }
  return result;
}

}  // namespace

std::string_view Trim(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  const size_t first = text.find_first_not_of(kBlanks);
  return first == std::string_view::npos ? "" : text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::string ToLower(std::string_view text) { return ShiftLetters(text, 'A', 'a'); }

std::string ToUpper(std::string_view text) { return ShiftLetters(text, 'a', 'A'); }

// Goes on after each match, so inserted text is not searched again: "aaa" with "aa" to "a" gives
// "aa". An empty `from` would match forever, so it leaves the text unchanged.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string result;
  for (size_t at = 0; !from.empty() && (at = text.find(from)) != std::string_view::npos;) {
    result.append(text.substr(0, at)).append(to);
    text.remove_prefix(at + from.size());
  }
  return result.append(text);
}

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  for (size_t at = 0; (at = text.find(separator)) != std::string_view::npos; text.remove_prefix(at + 1)) {
    pieces.emplace_back(text.substr(0, at));
  }
  // The rest after the last separator is always a piece, so empty text gives one empty piece.
  pieces.emplace_back(text);
  return pieces;
}

std::optional<double> ParseNumber(std::string_view text) {
  text = Trim(text);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check refuses trailing characters, as in "12px"; the finite check refuses "inf" and
  // "nan", which from_chars accepts.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string FormatGrouped(double value, int decimals) {
  const double unit = std::pow(10, decimals);
  // Rounds before the sign is looked at, so -0.4 without decimals gives "0" and not "-0".
  const double rounded = std::round(value * unit) / unit;
  std::string text = fmt::format("{:.{}f}", std::abs(rounded), decimals);
  // Works leftwards from the point, or from the end if there is none: 1234567 gets a comma at 4,
  // then at 1, giving "1,234,567".
  for (size_t group = std::min(text.find('.'), text.size()); group > 3;) text.insert(group -= 3, 1, ',');
  if (rounded < 0) text.insert(0, 1, '-');
  return text;
}

}  // namespace kv
