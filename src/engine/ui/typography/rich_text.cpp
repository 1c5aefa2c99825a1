/*
 * Turns UTF-8 text into characters that each carry an index into a list of styles. ParseRichText
 * offers what follows a "<" to TagReader and otherwise decodes one character. A tag that affects
 * style appends a full copy of the current style, and later characters refer to the newest entry.
 * What is not a valid tag stays in the text as written.
 */
#include "engine/ui/typography/rich_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>

#include "engine/ui/typography/font_library.h"

namespace kv {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr float kLargestSizeFactor = 10;

// Needs a non-empty text and takes at least one byte, so the caller's loop ends. For E2 82 AC,
// following is 2 and the lead leaves 2; the next bytes make it 0x82 and then 0x20AC.
char32_t TakeCharacter(std::string_view& text) {
  const auto lead = static_cast<unsigned char>(text.front());
  text.remove_prefix(1);
  if (lead < 0x80) return lead;
  // C0 and C1 could only start overlong forms, and leads above F4 exceed the Unicode range.
  if (lead < 0xC2 || lead > 0xF4) return kReplacement;
  const int following = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
  char32_t code = lead & (0x3F >> following);
  for (int i = 0; i < following; ++i) {
    // The unexpected byte stays in the text and is read as the next character, so a broken
    // sequence cannot swallow a letter or a tag.
    if (text.empty() || (text.front() & 0xC0) != 0x80) return kReplacement;
    code = code << 6 | (text.front() & 0x3F);
    text.remove_prefix(1);
  }
  return code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF) ? kReplacement : code;
}

void AppendCharacter(std::string& text, char32_t code) {
  constexpr std::array<unsigned, 4> kLeads = {0x00, 0xC0, 0xE0, 0xF0};
  const int following = code < 0x80 ? 0 : code < 0x800 ? 1 : code < 0x10000 ? 2 : 3;
  text += static_cast<char>(kLeads[following] | code >> 6 * following);
  for (int i = following - 1; i >= 0; --i) text += static_cast<char>(0x80 | (code >> 6 * i & 0x3F));
}

/// The values that open tags of one kind have replaced. Deeper nesting than it holds reuses the last place.
template <typename T>
class Nesting {
 public:
  void Open(T& current, T next) {
    saved_[std::min(depth_++, saved_.size() - 1)] = current;
    current = next;
  }
  void Close(T& current) {
    // A closing tag with nothing open leaves the value as it is.
    if (depth_ > 0) current = saved_[std::min(--depth_, saved_.size() - 1)];
  }

 private:
  std::array<T, 8> saved_{};
  std::size_t depth_ = 0;
};

class TagReader {
 public:
  TagReader(float baseSize, StyledText& result) : baseSize_(baseSize), result_(result) {}

  /// Acts on what stands between a pair of angle brackets; false when that is no tag.
  bool Read(std::string_view tag) {
    // Characters store the style index in 16 bits. Once the list is full, tags are left as text
    // rather than letting the index wrap.
    if (result_.styles.size() >= std::numeric_limits<std::uint16_t>::max()) return false;
    if (tag.starts_with('#')) return OpenColor(tag);
    if (tag.starts_with('/')) return Close(tag.substr(1));
    if (tag == "b") return bold_.Open(style_.bold, true), Changed();
    const std::size_t equals = tag.find('=');
    if (equals == std::string_view::npos) return false;
    const std::string_view name = tag.substr(0, equals);
    std::string_view value = tag.substr(equals + 1);
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    if (name == "color") return OpenColor(value);
    if (name == "size") return OpenSize(value);
    if (name == "link") return OpenLink(value);
    return name == "icon" && AddIcon(value);
  }

  void Add(char32_t code, bool icon) {
    result_.characters.push_back({code, static_cast<std::uint16_t>(result_.styles.size() - 1), icon});
  }

 private:
  bool Changed() {
    result_.styles.push_back(style_);
    return true;
  }

  bool OpenColor(std::string_view value) {
    const std::optional<Color> color = Color::Parse(value);
    if (color) colors_.Open(style_.color, color);
    return color && Changed();
  }

  bool OpenSize(std::string_view value) {
    float size = 0;
    std::from_chars(value.data(), value.data() + value.size(), size);
    // Sizes are kept relative to the base: with a base of 20, both "30" and "150%" give 1.5.
    // Parsing stops by itself at the percent sign.
    const float factor = size / (value.ends_with('%') ? 100 : baseSize_);
    // Written as a negation so that NaN is refused too; text without a number leaves size at 0 and
    // fails as well.
    if (!(factor > 0)) return false;
    sizes_.Open(style_.sizeFactor, std::min(factor, kLargestSizeFactor));
    return Changed();
  }

  bool OpenLink(std::string_view id) {
    // Links don't nest: a new one replaces the current one, and closing returns to none.
    style_.link = static_cast<int>(result_.links.size());
    result_.links.emplace_back(id);
    return Changed();
  }

  bool AddIcon(std::string_view name) {
    const char32_t code = FontLibrary::Get().IconCharacter(name);
    if (code != 0) Add(code, true);
    // An unknown icon makes the tag fail, so it shows up as text.
    return code != 0;
  }

  bool Close(std::string_view name) {
    if (name == "color") {
      colors_.Close(style_.color);
    } else if (name == "size") {
      sizes_.Close(style_.sizeFactor);
    } else if (name == "b") {
      bold_.Close(style_.bold);
    } else if (name == "link") {
      style_.link = -1;
    } else {
      return false;
    }
    return Changed();
  }

  float baseSize_;
  StyledText& result_;
  TextStyle style_;
  Nesting<std::optional<Color>> colors_;
  Nesting<float> sizes_;
  Nesting<bool> bold_;
};

}  // namespace

std::string StyledText::Plain() const {
  std::string text;
  for (const StyledCharacter& character : characters) {
    // An icon's code has meaning only in the icon font, so it is left out.
    if (!character.icon) AppendCharacter(text, character.code);
  }
  return text;
}

void ParseRichText(std::string_view text, bool rich, float baseSize, StyledText& result) {
  result.characters.clear();
  result.links.clear();
  // Entry 0 is the default style, so the index in Add is valid before any tag.
  result.styles.assign(1, TextStyle{});
  TagReader reader(baseSize, result);
  while (!text.empty()) {
    if (rich && text.front() == '<') {
      const std::size_t end = text.find('>');
      // On failure only the "<" is consumed as a character. In "<<b>" the first one is shown and
      // the second still opens bold.
      if (end != std::string_view::npos && reader.Read(text.substr(1, end - 1))) {
        text.remove_prefix(end + 1);
        continue;
      }
    }
    const char32_t code = TakeCharacter(text);
    // A tab becomes a space and a newline stays; other codes below a space, such as a carriage
    // return, are dropped.
    if (code == '\t') reader.Add(' ', false);
    if (code >= ' ' || code == '\n') reader.Add(code, false);
  }
}

}  // namespace kv
