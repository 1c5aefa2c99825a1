#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/files.h"

namespace kv {

/// A picture in memory: rows from the top, four bytes a pixel (RGBA), straight alpha.
struct ImageData {
  static constexpr int kMaxSide = 8192;

  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;

  ImageData() = default;
  ImageData(int columns, int rows, Color fill = kTransparent);

  uint8_t* At(int x, int y) { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
  const uint8_t* At(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
  Color Get(int x, int y) const;
  void Set(int x, int y, Color color);
  /// Filtered, in linear light.
  ImageData Resized(int columns, int rows) const;
  /// Becomes the next smaller mipmap, in the same memory: half as wide and high (at least 1), each pixel the mean of
  /// the two by two beneath it.
  void Halve();
  /// Copies `source` in with its top left corner at (x, y), clipped to this picture.
  void Paste(const ImageData& source, int x, int y);

  /// As a PNG.
  Bytes Encode() const;
  /// As a JPEG without alpha, for large pictures of natural things; `quality` is 1..100.
  Bytes EncodeJpeg(int quality = 90) const;
  /// From a PNG or JPEG. Throws when it is damaged or larger than `maxSide`.
  static ImageData Decode(std::string_view file, int maxSide = kMaxSide);
};

}  // namespace kv
