/*
 * Measures a height grid and converts it to and from its file: a fixed header, the 16-bit samples,
 * then one byte per sample if surfaces are present. `Encode` copies memory as it lies, so the
 * order and sizes of the header's fields are the format. `Decode` checks the header and the exact
 * length before it allocates or copies.
 */
#include "engine/physics/heightfield_data.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/data.h"

namespace kv {
namespace {

constexpr uint32_t kMagic = 0x4648564b;  // "KVHF"
constexpr int kLargestSide = 1 << 15;

/// Followed by the samples and then the surfaces, all little-endian.
struct Header {
  uint32_t magic;
  int32_t columns;
  int32_t rows;
  float cellSize;
  float heightStep;
  uint32_t hasSurfaces;
};

template <class T>
void Append(Bytes& file, const T* items, size_t count) {
  const auto* bytes = reinterpret_cast<const char*>(items);
  file.insert(file.end(), bytes, bytes + count * sizeof(T));
}

}  // namespace

Bounds HeightfieldData::ComputeBounds() const {
  if (samples.empty()) return {};
  int16_t lowest = samples.front();
  int16_t highest = lowest;
  for (const int16_t sample : samples) {
    lowest = std::min(lowest, sample);
    highest = std::max(highest, sample);
  }
  const Vec3 unit(cellSize, heightStep, cellSize);
  // Samples stand on the corners of cells, so 3 columns at 2 m reach x = 4, not 6.
  return {unit * Vec3(0, lowest, 0), unit * Vec3(columns - 1, highest, rows - 1)};
}

Bytes HeightfieldData::Encode() const {
  const Header header{kMagic, columns, rows, cellSize, heightStep, surfaces.empty() ? 0u : 1u};
  Bytes file;
  Append(file, &header, 1);
  Append(file, samples.data(), samples.size());
  Append(file, surfaces.data(), surfaces.size());
  return file;
}

HeightfieldData HeightfieldData::Decode(std::string_view file) {
  Header header{};
  // A file too short for a header leaves it zeroed, and the check of `magic` then rejects it.
  if (file.size() >= sizeof header) std::memcpy(&header, file.data(), sizeof header);
  // Two samples are the fewest that enclose a cell.
  const auto isSide = [](int32_t side) { return side >= 2 && side <= kLargestSide; };
  // NaN fails the comparison and infinity the second test.
  const auto isSize = [](float size) { return size > 0 && std::isfinite(size); };
  if (header.magic != kMagic || !isSide(header.columns) || !isSide(header.rows) || !isSize(header.cellSize) ||
      !isSize(header.heightStep)) {
    throw ContentError("not a heightfield");
  }
  const size_t count = static_cast<size_t>(header.columns) * header.rows;
  const size_t sampleBytes = count * sizeof(int16_t);
  // A grid of 3 by 2 takes 24 + 12 bytes, and 6 more with surfaces. Equality also rejects trailing
  // bytes, which `assign` below would otherwise take for surfaces.
  if (file.size() != sizeof header + sampleBytes + (header.hasSurfaces ? count : 0)) {
    throw ContentError("the heightfield's length doesn't match its size");
  }
  HeightfieldData data{
      header.columns, header.rows, header.cellSize, header.heightStep, std::vector<int16_t>(count), {}};
  std::memcpy(data.samples.data(), file.data() + sizeof header, sampleBytes);
  data.surfaces.assign(file.begin() + sizeof header + sampleBytes, file.end());
  return data;
}

}  // namespace kv
