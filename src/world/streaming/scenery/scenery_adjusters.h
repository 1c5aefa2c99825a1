#pragma once

#include "world/streaming/city_info.h"

namespace kv {

/// An authoring aid: a table, for each city, of how far to raise renderers by their object's name and their shader.
class AdjustTerrainOffset : public Component {
 public:
  struct TerrainOffsetConfigItem {
    std::string name;
    /// The name of a shader.
    std::string shaderOffset;
    float itemOffset = 0;  // m

    void Describe(Fields& fields) { KV_FIELDS(name, shaderOffset, itemOffset); }
  };
  struct CityOffsetConfigs {
    std::string name;
    std::vector<TerrainOffsetConfigItem> items;

    void Describe(Fields& fields) { KV_FIELDS(name, items); }
  };
  struct TerrainOffsetConfig {
    std::string name;
    float offset = 0;  // m

    void Describe(Fields& fields) { KV_FIELDS(name, offset); }
  };

  Ref<Object> source;
  std::vector<CityOffsetConfigs> cityConfigs;
  std::vector<TerrainOffsetConfig> shaderConfigs;
  std::string city;
  Ref<CityInfo> cityInfo;

  void ApplyOffsets() const;
  /// Builds the city's table afresh from the renderers below `source`, or from the whole scene.
  void GetObjects();

  void Describe(Fields& fields) override {
    KV_FIELDS(source, cityConfigs, shaderConfigs, city, cityInfo);
    KV_OPERATIONS(ApplyOffsets, GetObjects);
  }
};

/// An authoring aid that drops its object's children onto whatever lies below them.
class RemoveLods : public Component {
 public:
  void doRay() const;

  void Describe(Fields& fields) override { KV_OPERATIONS(doRay); }
};

/// Makes every terrain keep its own detailed pictures at any distance.
class TerrainSla : public Component {
 public:
  void OnEnable() override;
};

}  // namespace kv
