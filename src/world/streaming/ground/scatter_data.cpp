/*
 * Converts scattered items to and from a compact file of 16 bytes each. Encode rounds the items,
 * sorts them by square and splits their bytes into planes; Decode keeps the planes packed and only
 * notes where each square begins. Item gathers one item's bytes when asked. Pack and Unpack must
 * agree on the byte order, and Decode relies on the sorting.
 */
#include "world/streaming/ground/scatter_data.h"

#include <algorithm>
#include <array>
#include <stdexcept>

// The file is a tag, a byte for the cell size in units of 64 m, and then the first byte of every item, the second byte
// of every item and so on, which compresses far better than item after item.

namespace kv {
namespace {

constexpr std::string_view kTag = "KVSC";
constexpr size_t kHeaderSize = kTag.size() + 1;
constexpr int kCellUnit = 64;
// These steps set the limits: positions reach 8191.875 m, widths and lengths 127.5 m. Larger
// values are clamped.
constexpr float kPositionStep = 0.125f, kSizeStep = 0.5f, kHeadingStep = 180.0f / 255;

using Packed = std::array<uint8_t, 16>;

// Two-byte values are cut to whole steps, high byte first: 100.3 m is 802.4 steps, stored as 802
// in the bytes 3 and 34, and read back as 100.25 m. Single bytes are rounded to the nearest step.
// Headings repeat after half a turn, so 270 is stored as 90.
Packed Pack(const ScatterItem& item) {
  Packed bytes{static_cast<uint8_t>(item.shape)};
  size_t next = 1;
  const auto byte = [&](float value) { bytes[next++] = static_cast<uint8_t>(Clamp(value + 0.5f, 0, 255)); };
  for (const float value :
       {item.position.x / kPositionStep, item.position.y / kPositionStep, item.size.y / kSizeStep}) {
    const auto word = static_cast<uint16_t>(Clamp(value, 0, 65535));
    byte(static_cast<float>(word >> 8));
    byte(static_cast<float>(word & 255));
  }
  for (const float value : {item.size.x / kSizeStep, item.size.z / kSizeStep, Repeat(item.heading, 180) / kHeadingStep})
    byte(value);
  for (const Vec3& colour : {item.colour, item.roofColour}) {
    for (int channel = 0; channel < 3; ++channel) byte(colour[channel] * 255);
  }
  return bytes;
}

ScatterItem Unpack(const Packed& bytes) {
  const auto word = [&](size_t at) { return static_cast<float>(bytes[at] << 8 | bytes[at + 1]); };
  // An unknown shape number becomes the last shape, so the enum stays in its range.
  return {static_cast<ScatterItem::Shape>(std::min(bytes[0], static_cast<uint8_t>(ScatterItem::Shape::GlassTower))),
          Vec2(word(1), word(3)) * kPositionStep,
          Vec3(bytes[7], word(5), bytes[8]) * kSizeStep,
          static_cast<float>(bytes[9]) * kHeadingStep,
          Vec3(bytes[10], bytes[11], bytes[12]) / 255.0f,
          Vec3(bytes[13], bytes[14], bytes[15]) / 255.0f};
}

Vec2 CellCorner(const ScatterItem& item, float cellSize) { return glm::floor(item.position / cellSize) * cellSize; }

}  // namespace

// The first bytes of all items come first, then all second bytes, so an item's bytes lie count_
// apart. The index must be below count_, as those in the cells are.
ScatterItem ScatterData::Item(uint32_t index) const {
  Packed bytes;
  for (size_t plane = 0; plane < bytes.size(); ++plane)
    bytes[plane] = static_cast<uint8_t>(packed_[plane * count_ + index]);
  return Unpack(bytes);
}

Bytes ScatterData::Encode(std::vector<ScatterItem> items, int cellSize) {
  // Rounded first, so that the sorting sees the same positions and sizes as Decode.
  for (ScatterItem& item : items) item = Unpack(Pack(item));
  // Brings each square's items together, row by row, the most prominent first. Ties keep their
  // given order.
  std::ranges::stable_sort(items, {}, [cellSize](const ScatterItem& item) {
    const Vec2 corner = CellCorner(item, static_cast<float>(cellSize));
    return std::array{corner.y, corner.x, -item.Prominence()};
  });
  Bytes file(kTag);
  // The cell size must be a multiple of 64 from 64 to 16320: 256 is stored as 4.
  file.push_back(static_cast<char>(cellSize / kCellUnit));
  file.resize(kHeaderSize + items.size() * sizeof(Packed));
  for (size_t index = 0; index < items.size(); ++index) {
    const Packed bytes = Pack(items[index]);
    for (size_t plane = 0; plane < bytes.size(); ++plane) {
      file[kHeaderSize + plane * items.size() + index] = static_cast<char>(bytes[plane]);
    }
  }
  return file;
}

ScatterData ScatterData::Decode(std::string_view file) {
  // The length is tested first, as the later tests read the header. A cell size of 0 is refused
  // because CellCorner divides by it.
  if (file.size() < kHeaderSize || !file.starts_with(kTag) || file[kTag.size()] == 0 ||
      (file.size() - kHeaderSize) % sizeof(Packed) != 0) {
    throw std::runtime_error("not a scatter file");
  }
  ScatterData data;
  data.cellSize = static_cast<float>(static_cast<uint8_t>(file[kTag.size()]) * kCellUnit);
  data.packed_ = file.substr(kHeaderSize);
  data.count_ = static_cast<uint32_t>(data.packed_.size() / sizeof(Packed));
  for (uint32_t index = 0; index < data.count_; ++index) {
    const Vec2 corner = CellCorner(data.Item(index), data.cellSize);
    // A change of corner opens a new cell, which is enough because equal corners are adjacent in
    // the file.
    if (data.cells.empty() || data.cells.back().corner != corner) data.cells.push_back({corner, index, 0});
    ++data.cells.back().count;
  }
  return data;
}

}  // namespace kv
