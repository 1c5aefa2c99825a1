/*
 * Creates, edits, shrinks and converts pictures held as rows of four-byte pixels. Decode always
 * expands a file to four channels, which lets the other methods work with a fixed pixel size.
 * Pixel addresses are computed from `width`, so `width`, `height` and the length of `pixels` must
 * change together.
 */
#include "engine/assets/image_data.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <memory>

#include "engine/assets/resample.h"
#include "engine/core/data.h"

namespace kv {
namespace {

constexpr int kChannels = 4;

// The picture writer may hand over its output in several pieces, so each is appended to the last.
void AppendTo(void* bytes, void* data, int size) { static_cast<Bytes*>(bytes)->append(static_cast<char*>(data), size); }

}  // namespace

ImageData::ImageData(int columns, int rows, Color fill)
    : width(columns), height(rows), pixels(static_cast<size_t>(columns) * rows * kChannels) {
  // The buffer starts out as zeros, which serves as the transparent fill.
  if (pixels.empty() || fill == kTransparent) return;
  Set(0, 0, fill);
  // Repeats the first pixel through the buffer: byte 6, for example, is copied from byte 2, the
  // blue of pixel 0.
  for (size_t at = kChannels; at < pixels.size(); ++at) pixels[at] = pixels[at % kChannels];
}

Color ImageData::Get(int x, int y) const {
  const auto channel = [pixel = At(x, y)](int index) { return static_cast<float>(pixel[index]) / 255; };
  return {channel(0), channel(1), channel(2), channel(3)};
}

void ImageData::Set(int x, int y, Color color) {
  uint8_t* pixel = At(x, y);
  // Scaling by just under 256 and cutting off the fraction gives 1.0 the byte 255 and 0.5 the byte
  // 127. A byte read by Get comes back unchanged.
  for (const float channel : {color.r, color.g, color.b, color.a}) {
    *pixel++ = static_cast<uint8_t>(Clamp01(channel) * 255.999f);
  }
}

ImageData ImageData::Resized(int columns, int rows) const { return Resample(*this, columns, rows); }

void ImageData::Halve() {
  // An odd last column or row is left out: a width of 5 becomes 2, made from columns 0 to 3.
  const int columns = std::max(width / 2, 1);
  const int rows = std::max(height / 2, 1);
  // Each pixel is written no later than the first of those it is made from is read, so one buffer serves.
  uint8_t* out = pixels.data();
  for (int y = 0; y < rows; ++y) {
    // A side of one pixel has nothing to pair with, so it is taken twice.
    const uint8_t* upper = At(0, std::min(2 * y, height - 1));
    const uint8_t* lower = At(0, std::min(2 * y + 1, height - 1));
    for (int x = 0; x < columns; ++x) {
      const int left = std::min(2 * x, width - 1) * kChannels;
      const int right = std::min(2 * x + 1, width - 1) * kChannels;
      for (int channel = 0; channel < kChannels; ++channel) {
        // Adding 2 before the division rounds to the nearest value: 0, 0, 1 and 1 add up to 2 and
        // give 1 instead of 0.
        const int sum = upper[left + channel] + upper[right + channel] + lower[left + channel] + lower[right + channel];
        *out++ = static_cast<uint8_t>((sum + 2) / 4);
      }
    }
  }
  // The old width has to stay until the loop is done, because At finds the source rows with it.
  width = columns;
  height = rows;
  pixels.resize(static_cast<size_t>(columns) * rows * kChannels);
}

void ImageData::Paste(const ImageData& source, int x, int y) {
  const int left = std::max(x, 0);
  // A source 10 wide pasted at x = -3 into a picture 8 wide gives left 0 and 7 columns, read from
  // source column 3 on. The count is zero or less when nothing overlaps, and then the loop doesn't
  // run.
  const int columns = std::min(x + source.width, width) - left;
  for (int row = std::max(y, 0); columns > 0 && row < std::min(y + source.height, height); ++row) {
    std::copy_n(source.At(left - x, row - y), columns * kChannels, At(left, row));
  }
}

Bytes ImageData::Encode() const {
  Bytes png;
  stbi_write_png_to_func(AppendTo, &png, width, height, kChannels, pixels.data(), 0);
  return png;
}

Bytes ImageData::EncodeJpeg(int quality) const {
  Bytes jpeg;
  stbi_write_jpg_to_func(AppendTo, &jpeg, width, height, kChannels, pixels.data(), quality);
  return jpeg;
}

ImageData ImageData::Decode(std::string_view file, int maxSide) {
  if (!file.starts_with("\x89PNG") && !file.starts_with("\xff\xd8")) throw ContentError("it is no PNG or JPEG picture");
  const auto* bytes = reinterpret_cast<const stbi_uc*>(file.data());
  const int size = static_cast<int>(file.size());
  ImageData image;
  int channels = 0;
  const bool readable = stbi_info_from_memory(bytes, size, &image.width, &image.height, &channels) != 0;
  // The header alone gives the size, so a picture that is too large is refused before its pixels
  // are decoded.
  if (readable && std::max(image.width, image.height) > maxSide) throw ContentError("the picture is too large");
  const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels(
      readable ? stbi_load_from_memory(bytes, size, &image.width, &image.height, &channels, kChannels) : nullptr,
      stbi_image_free);
  if (!pixels) throw ContentError("the picture is damaged");
  image.pixels.assign(pixels.get(), pixels.get() + static_cast<size_t>(image.width) * image.height * kChannels);
  return image;
}

}  // namespace kv
