/*
 * Holds a picture in memory and gathers the rows that `Update` touched into one range,
 * `firstStaleRow_` up to but not including `endStaleRow_`.
 */
#include "engine/render/texture.h"

#include <algorithm>

namespace kv {

Texture::Texture(ImageData image, std::string name) : name_(std::move(name)), image_(std::move(image)) {}

Asset<Texture> Texture::ForRendering(int width, int height) {
  return std::make_shared<Texture>(ImageData(std::max(width, 1), std::max(height, 1)));
}

Asset<Texture> Texture::Decode(const AssetFile& file) {
  auto texture = std::make_shared<Texture>(ImageData::Decode(file.bytes), file.name);
  texture->fromFile_ = true;
  return texture;
}

void Texture::Update(const ImageData& patch, int x, int y) {
  if (image_.pixels.empty()) return;
  image_.Paste(patch, x, y);
  const int first = std::clamp(y, 0, Height());
  // An empty range must not take part in the minimum, or its old start could pull in untouched
  // rows.
  firstStaleRow_ = firstStaleRow_ < endStaleRow_ ? std::min(firstStaleRow_, first) : first;
  endStaleRow_ = std::max(endStaleRow_, std::clamp(y + patch.height, 0, Height()));
}

void Texture::Replace(ImageData image) {
  image_ = std::move(image);
  fromFile_ = false;
  handle_ = {};
}

}  // namespace kv
