/*
 * Converts colours between text, the sRGB values they are kept in, and linear light. Alpha is not
 * a light value, so it passes through both conversions unchanged.
 */
#include "engine/core/color.h"

#include <charconv>
#include <string>

namespace kv {

std::optional<Color> Color::Parse(std::string_view text) {
  if (!text.starts_with('#')) return std::nullopt;
  std::string digits(text.substr(1));
  // The short forms are widened to eight digits: "#f80" becomes "ff8800" here and "ff8800ff"
  // below.
  if (digits.size() == 3) digits = {digits[0], digits[0], digits[1], digits[1], digits[2], digits[2]};
  if (digits.size() == 6) digits += "ff";
  unsigned rgba = 0;
  const char* end = digits.data() + digits.size();
  // Parsing stops at the first character that is no hex digit, so it must have reached the end.
  if (digits.size() != 8 || std::from_chars(digits.data(), end, rgba, 16).ptr != end) return std::nullopt;
  return Hex(rgba >> 8, static_cast<float>(rgba & 255) / 255);
}

Vec4 Color::ToLinear() const {
  const auto decode = [](float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
  return {decode(r), decode(g), decode(b), a};
}

Color Color::FromLinear(Vec4 linear) {
  const auto encode = [](float c) { return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1 / 2.4f) - 0.055f; };
  return {encode(linear.x), encode(linear.y), encode(linear.z), linear.w};
}

}  // namespace kv
