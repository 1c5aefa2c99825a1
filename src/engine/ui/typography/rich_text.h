#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"

namespace kv {

/// How a stretch of characters differs from the label's own style.
struct TextStyle {
  std::optional<Color> color;
  float sizeFactor = 1;
  bool bold = false;
  int link = -1;  ///< Index into StyledText::links; -1 outside a link.
};

/// One character and its style. An icon is a character of the icon font.
struct StyledCharacter {
  char32_t code = 0;
  std::uint16_t style = 0;
  bool icon = false;
};

/// A label's text with its tags taken out. The storage is reused from one parse to the next.
struct StyledText {
  std::vector<StyledCharacter> characters;
  std::vector<TextStyle> styles;
  std::vector<std::string> links;

  /// The characters as UTF-8, icons left out.
  std::string Plain() const;
};

/// Decodes UTF-8 (a bad byte reads as U+FFFD) and, when `rich`, the tags <#RRGGBB[AA]>, <color=...>, <b>, <size=N>,
/// <size=N%>, <link=ID> and <icon=NAME>. Anything else in angle brackets is ordinary text.
void ParseRichText(std::string_view text, bool rich, float baseSize, StyledText& result);

}  // namespace kv
