/*
 * Turns a name into a picture, an icon or a single character, chosen by the name's prefix. Find
 * does this for code and for FindAll, while Load does it for content data and reports a prefixed
 * name that yields nothing.
 */
#include "engine/ui/sprite.h"

#include "engine/assets/image_data.h"
#include "engine/assets/resources.h"
#include "engine/core/parallel.h"
#include "engine/ui/typography/font_library.h"
#include "engine/ui/typography/rich_text.h"

namespace kv {
namespace {

constexpr std::string_view kIconPrefix = "icon:";
constexpr std::string_view kGlyphPrefix = "glyph:";

}  // namespace

Sprite Sprite::Find(std::string_view name) {
  Sprite sprite;
  if (name.starts_with(kIconPrefix)) {
    sprite.character_ = FontLibrary::Get().IconCharacter(name.substr(kIconPrefix.size()));
    sprite.icon_ = sprite.character_ != 0;
  } else if (name.starts_with(kGlyphPrefix)) {
    StyledText text;
    ParseRichText(name.substr(kGlyphPrefix.size()), false, 1, text);
    // Parsed with rich text off, so "<" counts as a character. Text of no or several characters
    // leaves the sprite empty.
    if (text.characters.size() == 1) sprite.character_ = text.characters.front().code;
  } else {
    sprite.picture_ = Resources::Load<ImageData>(name);
  }
  return sprite;
}

std::vector<Sprite> Sprite::FindAll(std::string_view folder) {
  const std::vector<std::string> names = Resources::Store().List(std::string(folder) + "/");
  std::vector<Sprite> sprites(names.size());
  // The vector has its full size beforehand, so each call writes only its own element and the
  // order of names holds.
  ForEachInParallel(names.size(), [&](size_t index) { sprites[index] = Find(names[index]); });
  return sprites;
}

void Sprite::Load(const Data& data, Loader& loader) {
  *this = {};
  const std::string& name = data.AsText();
  if (name.starts_with(kIconPrefix) || name.starts_with(kGlyphPrefix)) {
    *this = Find(name);
    loader.Expect(static_cast<bool>(*this), "a known icon or a single character", data);
  } else if (!data.IsNull()) {
    LoadField(picture_, data, loader);
  }
}

}  // namespace kv
