#pragma once

// A city as content/cities/<id>/city.json describes it (docs/content.md). Latitudes and longitudes are turned into
// world metres as they are read: a `Vec2` here is (east, north).

#include "engine/core/fields.h"

namespace kv::bake {

inline constexpr float kFeetToMetres = 0.3048f;
/// The side of one streamed tile, in metres.
inline constexpr float kTileSize = 8192;

/// [latitude, longitude], with a third number where the field says so.
struct GeoPoint {
  Vec2 at;
  float value = 0;

  void Load(const Data& data, Loader& loader);
};

/// [latitude, longitude, latitude, longitude, ...].
struct GeoLine {
  std::vector<Vec2> points;

  void Load(const Data& data, Loader& loader);
};

/// An outline, or a path with a width.
struct AreaDescription {
  std::string name;
  GeoLine outline;
  GeoLine path;
  float widthMetres = 0;
  /// In a park, the share that trees cover.
  float trees = 0;

  /// The path with rounded bends.
  std::vector<Vec2> Course() const;

  void Describe(Fields& fields) { KV_FIELDS(name, outline, path, widthMetres, trees); }
  void OnLoaded(Loader& loader) const;
};

/// A crest or a valley floor, through points with heights.
struct ReliefDescription {
  std::string name;
  std::vector<GeoPoint> points;
  float radiusMetres = 1000;

  void Describe(Fields& fields) {
    KV_REQUIRED(points);
    KV_FIELDS(name, radiusMetres);
  }
  void OnLoaded(Loader& loader) const;
};

/// A round place: a village, a cluster of towers or an anchorage.
struct SpotDescription {
  std::string name;
  GeoPoint at;
  float radiusMetres = 0;
  int floors = 1;
  float terraceMetres = 0;
  float heightMetres = 0;
  int boats = 0;

  /// 1 at the middle, falling to 0 at the rim.
  float Weight(Vec2 point) const { return Clamp01(1 - Distance(point, at.at) / radiusMetres); }
  void Describe(Fields& fields) {
    KV_REQUIRED(at, radiusMetres);
    KV_FIELDS(name, floors, terraceMetres, heightMetres, boats);
  }
};

/// Densely built blocks on one street grid.
struct DistrictDescription {
  std::string name;
  GeoLine outline;
  GeoPoint at;
  float radiusMetres = 0;
  /// The heading of the avenues.
  float gridDegrees = 0;
  int floors = 4;

  void Describe(Fields& fields) { KV_FIELDS(name, outline, at, radiusMetres, gridDegrees, floors); }
};

struct LandmarkDescription {
  enum class Shape { none, mast, liner, freighter, statue, obelisk, stepped, crowned, needle, helipad, stupa };

  std::string name;
  GeoPoint at;
  Shape shape = Shape::none;
  float heightMetres = 0;
  float headingDegrees = 0;

  void Describe(Fields& fields) {
    KV_REQUIRED(name, at);
    KV_FIELDS(shape, heightMetres, headingDegrees);
  }
};

/// With towers it is a suspension bridge, without them a causeway.
struct BridgeDescription {
  std::string name;
  GeoPoint from;
  GeoPoint to;
  float deckMetres = 0;
  float towerMetres = 0;
  Color colour = Color::Hex(0xc8c6c0);

  void Describe(Fields& fields) {
    KV_REQUIRED(name, from, to, deckMetres);
    KV_FIELDS(towerMetres, colour);
  }
};

struct RunwayDescription {
  /// A taxiway beside the runway; by default it runs its whole length.
  struct Taxiway {
    float right = 0;
    float from = 0;
    float to = kInfinity;

    void Describe(Fields& fields) { KV_FIELDS(right, from, to); }
  };

  std::array<std::string, 2> names;
  /// With their elevations in feet.
  std::array<GeoPoint, 2> ends;
  float widthFeet = 0;
  /// For each end; 0 where there is no approach.
  std::array<float, 2> glideSlopeDegrees{3, 3};
  /// How much of the second end is level.
  float levelMetres = 0;
  /// How far the ground falls away before the first end.
  float dropMetres = 0;
  std::optional<Taxiway> taxiway;

  void Describe(Fields& fields) {
    KV_REQUIRED(names, ends, widthFeet);
    KV_FIELDS(glideSlopeDegrees, levelMetres, dropMetres, taxiway);
  }
  void OnLoaded(Loader& loader) const;
};

/// Places on an airport are (along, right) in metres from the first end of its first runway, or from `at`.
struct AirportDescription {
  struct Apron {
    enum class Buildings { terminal, hangars, lodges, tents };

    Vec2 at;
    Vec2 size;
    Buildings buildings = Buildings::hangars;

    void Describe(Fields& fields) { KV_REQUIRED(at, size, buildings); }
  };
  struct Tower {
    Vec2 at;
    float heightMetres = 0;

    void Describe(Fields& fields) { KV_REQUIRED(at, heightMetres); }
  };

  std::string id;
  std::string title;
  std::vector<RunwayDescription> runways;
  /// A heliport's place, with its elevation in feet.
  std::optional<GeoPoint> at;
  float headingDegrees = 0;
  std::vector<Apron> aprons;
  std::optional<Tower> tower;
  Vec2 helipad;
  int serviceVehicles = 0;

  void Describe(Fields& fields) {
    KV_REQUIRED(id, title, helipad, aprons);
    KV_FIELDS(runways, at, headingDegrees, tower, serviceVehicles);
  }
  void OnLoaded(Loader& loader) const;
};

enum class Climate { tropical, urban, alpine };

struct CityDescription {
  std::string id;
  std::string title;
  std::array<double, 2> origin{};
  Climate climate = Climate::tropical;
  uint32_t seed = 1;
  int tilesAcross = 0;
  float flyableHalfSizeMetres = 0;
  /// The file beside this one that holds `land`; without it there is no sea.
  std::string shorelines;
  std::vector<GeoLine> land;
  /// How far the ground rises between the lowlands or valleys.
  float reliefMetres = 0;
  /// With their heights.
  std::vector<GeoPoint> lowlands;
  /// With their radii.
  std::vector<GeoPoint> beaches;
  std::vector<ReliefDescription> ridges, valleys;
  std::vector<AreaDescription> waters, islands, parks, roads;
  /// Stretches of shore with piers; their width is the distance from one pier to the next.
  std::vector<AreaDescription> waterfronts;
  std::vector<SpotDescription> villages, skylines, anchorages;
  std::vector<DistrictDescription> districts;
  std::vector<LandmarkDescription> landmarks;
  std::vector<BridgeDescription> bridges;
  std::vector<AirportDescription> airports;

  float HalfSize() const { return static_cast<float>(tilesAcross) * kTileSize / 2; }
  bool HasSea() const { return !land.empty(); }

  void Describe(Fields& fields) {
    KV_REQUIRED(title, origin, climate, tilesAcross, flyableHalfSizeMetres, airports);
    KV_FIELDS(seed, shorelines, reliefMetres, lowlands, beaches, ridges, valleys, waters, islands, parks, roads);
    KV_FIELDS(villages, skylines, anchorages, districts, landmarks, bridges, waterfronts);
  }
  void OnLoaded(Loader& loader) const;
};

/// Each throws a `ContentError` that lists every fault.
CityDescription ParseCity(const std::string& id, const Data& description, const Data& shorelines);
CityDescription ReadCity(const std::string& id);

}  // namespace kv::bake
