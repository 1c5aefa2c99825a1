/*
 * Cleans text by decoding it one UTF-8 character at a time and copying the bytes of those that are
 * printable, until enough are kept or the text ends.
 */
#include "online/plain_text.h"

#include <array>
#include <bit>

namespace kv {
namespace {

/// The character that the text starts with. A malformed byte reads as the control character 0.
struct Character {
  char32_t code = 0;
  size_t bytes = 1;
};

Character FirstCharacter(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  const auto length = static_cast<size_t>(std::countl_one(lead));
  if (length == 0) return {lead, 1};
  // One leading 1 bit marks a continuation byte, which can't start a character.
  if (length == 1 || length > 4 || length > text.size()) return {};

  // For the bytes C3 A9 the length is 2, so the mask is 0x1F: 3, then 3 << 6 | 0x29 = 0xE9.
  char32_t code = lead & (0x7Fu >> length);
  for (const unsigned char byte : text.substr(1, length - 1)) {
    if ((byte & 0xC0) != 0x80) return {};
    code = code << 6 | (byte & 0x3Fu);
  }
  constexpr std::array<char32_t, 5> kSmallestOfLength = {0, 0, 0x80, 0x800, 0x10000};
  const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
  // A code that would fit in fewer bytes is malformed too, such as C0 80 for 0.
  if (code < kSmallestOfLength[length] || code > 0x10FFFF || surrogate) return {};
  return {code, length};
}

bool IsPrintable(char32_t code) {
  const bool control = code < 0x20 || (code >= 0x7F && code < 0xA0);
  const bool breaksOrTurnsLine = (code >= 0x2028 && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
  return !control && !breaksOrTurnsLine;
}

}  // namespace

std::string PlainText(std::string_view text, size_t maxCharacters) {
  std::string result;
  for (size_t kept = 0; !text.empty() && kept < maxCharacters;) {
    const Character character = FirstCharacter(text);
    if (IsPrintable(character.code)) {
      result += text.substr(0, character.bytes);
      ++kept;
    }
    // Malformed input advances one byte, so reading resumes at the next possible start. Dropped
    // characters don't count towards the limit.
    text.remove_prefix(character.bytes);
  }
  return result;
}

}  // namespace kv
