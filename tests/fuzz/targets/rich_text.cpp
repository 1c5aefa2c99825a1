// A label's text with colour, size, bold, link and icon tags, as a stranger's name or a content text might hold it:
// parsed, then laid out. The first bytes choose whether tags are read, the label's size and its box.
#include <cmath>
#include <cstdlib>

#include "engine/ui/typography/text_layout.h"
#include "engine_fixture.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv;
  fuzz::SharedEngine();
  fuzz::FuzzInput input(data, size);
  const uint8_t flags = input.Byte();
  TextFormat format;
  format.size = 4 + input.Byte() % 96;
  format.minimumSize = flags & 2 ? format.size / 4 : 0;
  format.wrap = flags & 4;
  format.mono = flags & 8;
  format.bold = flags & 16;
  format.box = {input.Byte() * 8, input.Byte() * 2};
  const std::string_view text = input.Text(input.Rest());

  StyledText styled;
  ParseRichText(text, flags & 1, format.size, styled);
  for (const StyledCharacter& character : styled.characters) {
    if (character.style >= styled.styles.size()) std::abort();
  }
  for (const TextStyle& style : styled.styles) {
    if (style.link >= std::ssize(styled.links) || !(style.sizeFactor > 0 && style.sizeFactor <= 10)) std::abort();
  }
  styled.Plain();

  TextLayout layout;
  layout.Build(styled, format);
  for (const PlacedGlyph& glyph : layout.Glyphs()) {
    if (!std::isfinite(glyph.pen.x) || !std::isfinite(glyph.pen.y) || glyph.style >= styled.styles.size()) std::abort();
  }
  return 0;
}
