#pragma once

// Records that describe a city for the tools that author it. The running game only stores them.

#include "engine/assets/asset_store.h"
#include "engine/scene/component.h"

namespace kv {

/// One placed building.
struct BuildingInfo {
  /// An index into the catalogue.
  int buildingType = 0;
  Vec3 Position, Rotation, LocalScale{1};

  /// The catalogue of building meshes, both ways round.
  static const std::map<std::string, int> BuildingIndexByName;
  static const std::map<int, std::string> BuildingNameByIndex;

  void Describe(Fields& fields) { KV_FIELDS(buildingType, Position, Rotation, LocalScale); }
};

/// A building as it was authored.
using TempBuildingInfo = BuildingInfo;

/// The authored buildings of one place.
class TempBuildingInfos : public Component {
 public:
  std::vector<TempBuildingInfo> buildings;

  void Describe(Fields& fields) override { KV_FIELDS(buildings); }
};

/// One road mesh.
struct RoadInfo {
  std::string meshname;
  int roadType = 0;

  void Describe(Fields& fields) { KV_FIELDS(meshname, roadType); }
};

/// One sector of a city.
class SectorInfo : public Component {
 public:
  std::vector<RoadInfo> roads;
  std::vector<BuildingInfo> buildings;

  void Describe(Fields& fields) override { KV_FIELDS(roads, buildings); }
};

/// One terrain tile, with a tiling and an offset for each land cover.
struct TerrainInfo {
  std::string meshName;
  Vec3 Position, Rotation, LocalScale{1};
  int materialIndex = 0;
  float edgeDistance = 0;
  Vec2 DevelopedHighTiling, DevelopedHighOffset, CultivatedCropsTiling, CultivatedCropsOffset;
  Vec2 DevelopedLowTiling, DevelopedLowOffset, WetlandsTiling, WetlandsOffset;

  void Describe(Fields& fields) {
    KV_FIELDS(meshName, Position, Rotation, LocalScale, materialIndex, edgeDistance);
    KV_FIELDS(DevelopedHighTiling, DevelopedHighOffset, CultivatedCropsTiling, CultivatedCropsOffset);
    KV_FIELDS(DevelopedLowTiling, DevelopedLowOffset, WetlandsTiling, WetlandsOffset);
  }
};

/// One runway threshold.
struct ThresholdInfos {
  std::string thresholdName;
  Vec3 Position;
  float rotation = 0;  // degrees

  void Describe(Fields& fields) { KV_FIELDS(thresholdName, Position, rotation); }
};

/// A city's tiles, thresholds and corners.
class WorldInfo : public Component {
 public:
  std::vector<TerrainInfo> terrains;
  std::vector<ThresholdInfos> airports;
  Vec3 TopRightPosition, BottomLeftPosition, BottomLeftReferencePosition;

  void Describe(Fields& fields) override {
    KV_FIELDS(terrains, airports, TopRightPosition, BottomLeftPosition, BottomLeftReferencePosition);
  }
};

/// Trees by sector; a colour is (r, g, b).
class GameTreeInfos : public Component {
 public:
  std::vector<Vec3> TreePositions, TreeColors;
  std::vector<int> TreeSector;
  std::vector<Vec3> TreePositionsList, TreeColorsList;
  std::vector<int> TreeSectorList;

  void Describe(Fields& fields) override {
    KV_FIELDS(TreePositions, TreeColors, TreeSector, TreePositionsList, TreeColorsList, TreeSectorList);
  }
};

/// An airport's spawn layout as it was authored.
class AirportInfoPoser : public Component {
 public:
  std::string resourcePath;
  std::vector<Vec3> spawnPosition, old_spawnPosition;
  std::vector<float> spawnRotation, old_spawnRotation;
  std::vector<std::string> nameSpawn, old_nameSpawn;
  std::vector<Ref<Object>> spawned, old_spawned;
  bool PropsSpawned = false;
  Ref<Object> MyProps, PropsParent, MyAirport;
  std::shared_ptr<AssetRequest<Template>> airportRequest, propsRequest;

  void Describe(Fields& fields) override {
    KV_FIELDS(resourcePath, spawnPosition, spawnRotation, nameSpawn, old_spawnPosition, old_spawnRotation,
              old_nameSpawn);
    KV_FIELDS(spawned, old_spawned, PropsSpawned, MyProps, PropsParent, MyAirport);
  }
};

/// The materials that an airport uses. A material goes by the name of its shader.
class AirportMaterialInfo : public Component {
 public:
  std::vector<std::string> itens;

  /// Lists those of the mesh renderers below it.
  void Reset();

  void Describe(Fields& fields) override {
    KV_FIELDS(itens);
    KV_OPERATIONS(Reset);
  }
};

// Markers that scenery may carry; they do nothing.
class CityItemLoadManager : public Component {};
class GenericCityItemLoader : public Component {};
class AirportMaterialsLoader : public Component {};
class BundleMaterialLoader : public Component {};
class CityMaterialAltitudeControl : public Component {};
class LoadAirportBuildings : public Component {};
class LoadCity : public Component {};
class KVWindSystem : public Component {};

}  // namespace kv
