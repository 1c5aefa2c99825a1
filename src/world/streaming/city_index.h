#pragma once

#include "engine/core/fields.h"

namespace kv {

/// What menus, missions and test pilots need to know of a city without opening its bundle. Positions are world
/// positions on the surface, in metres; headings are degrees clockwise from north.
struct CityIndex {
  /// One direction of a runway.
  struct Runway {
    /// Such as "10" or "04L"; its spawn point is "Runway " and this.
    std::string name;
    Vec3 start;
    Vec3 end;
    float heading = 0;
    float width = 0;
    /// Degrees. The terrain is clear below this slope; 0 where there is no way in.
    float glideSlope = 0;

    void Describe(Fields& fields) { KV_FIELDS(name, start, end, heading, width, glideSlope); }
  };

  /// A spawn point or a landmark (at its top).
  struct Place {
    std::string name;
    Vec3 position;
    float heading = 0;

    void Describe(Fields& fields) { KV_FIELDS(name, position, heading); }
  };

  struct Airport {
    std::string id;
    std::string title;
    Vec3 position;
    /// Empty at a heliport.
    std::vector<Runway> runways;
    std::vector<Place> spawnPoints;

    void Describe(Fields& fields) { KV_FIELDS(id, title, position, runways, spawnPoints); }
  };

  std::string id;
  std::string title;
  /// Of the world's origin, in degrees.
  double latitude = 0;
  double longitude = 0;
  /// Half the side of the square around the origin that may be flown in.
  float flyableHalfSize = 0;
  std::vector<Airport> airports;
  std::vector<Place> landmarks;

  void Describe(Fields& fields) { KV_FIELDS(id, title, latitude, longitude, flyableHalfSize, airports, landmarks); }

  /// Null when there is none.
  const Airport* FindAirport(std::string_view airportId) const;
  const Place* FindLandmark(std::string_view name) const;

  /// Every baked city, by id.
  static std::vector<CityIndex> LoadAll();
  static std::optional<CityIndex> Load(std::string_view cityId);
};

}  // namespace kv
