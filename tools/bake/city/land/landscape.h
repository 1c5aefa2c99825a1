#pragma once

#include "bake/city/airport/airport_layout.h"
#include "bake/city/land/field.h"

namespace kv::bake {

/// The shape of a city's land and water, from which everything else is painted and placed.
class Landscape {
 public:
  /// Metres between two samples of the ground's height.
  static constexpr float kCellSize = 32;

  explicit Landscape(CityDescription description);

  /// Of the ground, or of the water where there is some.
  float SurfaceHeight(Vec2 point) const { return std::max(heights.At(point), 0.0f); }
  /// To the nearest airport's grounds, in metres; large when none is near.
  float AirportDistance(Vec2 point) const { return airportDistances_.At(point); }
  /// Metres inland; negative on the water.
  float Shore(Vec2 point) const { return city.HasSea() ? shore_.At(point) : kFar; }
  /// Metres to the nearest valley's stream.
  float ValleyDistance(Vec2 point) const { return city.valleys.empty() ? kFar : valleyDistances_.At(point); }
  /// The highest that anything may reach here without standing in the way of an approach.
  /// The ground itself may have to stay lower still.
  float Ceiling(Vec2 point, bool forGround = false) const;

  CityDescription city;
  std::vector<AirportLayout> airports;
  /// A little below 0 under the water.
  Field heights;
  /// 0..1: how sandy a shore is here.
  Field sandiness;
  /// The course of each valley's stream, with its heights.
  std::vector<std::vector<Vec3>> streams;

 private:
  static constexpr float kFar = 20000;

  void TraceShore();
  void TraceStreams();
  /// The heights of the lowlands and valley floors, blended over the whole map.
  Field SpreadFloors() const;
  void RaiseLowlands(const Field& floors);
  void RaiseRidges();
  void RestoreSummits();
  void CarveValleys(const Field& floors, float steepness);
  void SlopeToShore();
  void CutTerraces();
  void LevelAirport(const AirportLayout& airport);

  Field shore_;
  Field valleyDistances_;
  Field airportDistances_;
};

}  // namespace kv::bake
