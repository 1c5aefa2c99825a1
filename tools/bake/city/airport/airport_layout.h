#pragma once

#include "bake/city/city_description.h"
#include "bake/city/plane.h"
#include "world/streaming/city_index.h"

namespace kv::bake {

/// Where everything on an airport lies in the world.
class AirportLayout {
 public:
  /// One direction of a runway; its strip points that way.
  struct Runway {
    std::string name;
    Strip strip;
    float glideSlope = 0;
    /// How far the ground falls away before its threshold.
    float drop = 0;

    /// Measured from the threshold.
    Vec2 At(float along, float right) const { return strip.At(along - strip.length / 2, right); }
    Strip Part(float from, float length, float right, float width) const {
      return {At(from + length / 2, right), strip.direction, length, width};
    }
    /// How far past the threshold the glide slope meets the runway.
    float AimingDistance() const { return std::min(300.0f, strip.length * 0.16f); }
  };
  /// Its strip is turned so that its buildings stand on its right.
  struct Apron {
    Strip strip;
    AirportDescription::Apron::Buildings buildings;

    /// The ground that its buildings take.
    Strip Plot() const;
    /// The car park behind a terminal.
    std::optional<Strip> Forecourt() const;
  };

  static constexpr float kHelipadSize = 24;

  explicit AirportLayout(const AirportDescription& source);

  /// Of the pavement, in metres.
  float Height(Vec2 point) const;
  Vec3 OnPavement(Vec2 point) const { return Raised(point, Height(point)); }
  /// The helipad is level, so it may stand a little proud of the ground.
  float HelipadHeight() const;
  /// From a point to the nearest of the `grounds`.
  float DistanceTo(Vec2 point) const;
  /// From a point to the fence that would run around all of them; negative inside it.
  float DistanceToFence(Vec2 point) const;
  std::vector<CityIndex::Place> SpawnPoints() const;

  AirportDescription description;
  /// Both directions of each, one after the other.
  std::vector<Runway> runways;
  std::vector<Strip> taxiways;
  std::vector<Apron> aprons;
  Strip helipad;
  std::optional<Vec2> tower;
  std::vector<Vec2> windSocks;
  /// All that has to be level with the pavement.
  std::vector<Strip> grounds;
  Vec3 centre;
  /// Of a circle that holds the `grounds`.
  float radius = 0;

 private:
  void AddRunway(const RunwayDescription& runway);
  void AddApron(const AirportDescription::Apron& apron);
  void Measure();

  /// Centred on the point that the description measures from.
  Strip frame_;
  /// The sides of the fence: an outward direction, and how far that way it lies.
  std::vector<std::pair<Vec2, float>> fence_;
};

}  // namespace kv::bake
