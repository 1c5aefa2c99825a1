#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/files.h"
#include "engine/core/math.h"

namespace kv {

/// Heights on a square grid, stored as a ".height" file. Columns run along +x and rows along +z from the origin;
/// a cell's diagonal joins its lowest corner (column, row) to (column + 1, row + 1).
struct HeightfieldData {
  int columns = 0;
  int rows = 0;
  float cellSize = 1;        ///< m
  float heightStep = 0.25f;  ///< m for one unit of a sample
  /// Row by row.
  std::vector<int16_t> samples;
  /// Empty, or the kind of ground of the cell whose lowest corner is the sample with the same index.
  std::vector<uint8_t> surfaces;

  size_t Index(int column, int row) const { return static_cast<size_t>(row) * columns + column; }
  /// In metres.
  float Height(int column, int row) const { return heightStep * samples[Index(column, row)]; }

  Bounds ComputeBounds() const;

  Bytes Encode() const;
  /// Throws when the file is damaged.
  static HeightfieldData Decode(std::string_view file);
};

}  // namespace kv
