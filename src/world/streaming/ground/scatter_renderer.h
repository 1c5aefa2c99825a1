#pragma once

#include "engine/render/renderer.h"
#include "world/streaming/ground/scatter_data.h"

namespace kv {

class CityGround;

/// Draws a tile's trees or buildings on the city's ground, from its object's position. Each cell is one draw call that
/// ends where its items become too small to matter, so they appear one by one rather than cell by cell.
class ScatterRenderer : public Renderer {
 public:
  ScatterRenderer();
  ~ScatterRenderer() override;

  Asset<ScatterData> items;
  /// An item shows up to this many times its prominence away.
  float reach = 100;

  void Describe(Fields& fields) override;
  void OnEnable() override;
  void Submit(DrawList& list) override;

 private:
  struct Batch;
  std::unique_ptr<Batch> MakeBatch(const ScatterData::Cell& cell) const;

  Ref<CityGround> ground_;
  /// For each cell, while it is near.
  std::vector<std::unique_ptr<Batch>> batches_;
};

}  // namespace kv
