#pragma once

#include "engine/assets/asset_types.h"

namespace kv {

struct ImageData;

/// What an `Image` shows: a picture, an icon or one character. Content writes a picture's asset name ("art/ui/logo"),
/// "icon:flight_takeoff", "glyph:7" or null.
class Sprite {
 public:
  /// Pixels of baked art to one unit of its drawing.
  static constexpr float kArtDensity = 3;

  Sprite() = default;
  explicit Sprite(Asset<ImageData> picture) : picture_(std::move(picture)) {}
  /// By a name as content writes it, from the packaged resources; empty when there is none.
  static Sprite Find(std::string_view name);
  /// Every picture in a packaged folder, in the order of their names.
  static std::vector<Sprite> FindAll(std::string_view folder);

  void Load(const Data& data, Loader& loader);

  explicit operator bool() const { return picture_ || character_ != 0; }
  bool operator==(const Sprite&) const = default;

  const Asset<ImageData>& Picture() const { return picture_; }
  char32_t Character() const { return character_; }
  bool IsIcon() const { return icon_; }

 private:
  Asset<ImageData> picture_;
  char32_t character_ = 0;
  bool icon_ = false;
};

}  // namespace kv
