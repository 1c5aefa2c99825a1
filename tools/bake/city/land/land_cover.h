#pragma once

#include "bake/city/land/landscape.h"

namespace kv::bake {

/// What one spot looks like from above.
struct Cover {
  /// The kinds of ground that wheels can tell apart.
  enum class Surface : uint8_t { Grass, Sand, Rock, Snow };

  Vec3 colour;
  Surface surface = Surface::Grass;
  /// Each 0..1.
  float canopy = 0;
  float rock = 0;
  float lamps = 0;
  float builtUp = 0;
};

/// A street grid and what is built on it.
struct District {
  /// The heading of its avenues, in 255ths of a half turn: the shader has to arrive at the very same angle.
  uint8_t gridCode = 0;
  /// 0 for a suburb.
  int floors = 0;

  float GridDegrees() const { return static_cast<float>(gridCode) * 180 / 255; }
};

/// Decides what grows and what is built where.
class LandCover {
 public:
  /// This far from every shore the sea has its one deep colour.
  static constexpr float kOpenSeaDistance = 2600;

  explicit LandCover(const Landscape& landscape);

  Cover At(Vec2 point) const;
  Vec3 DeepSeaColour() const;
  /// 0..1: how closely a village's houses stand.
  float Settlement(Vec2 point) const { return settlement_.At(point); }
  /// From a point in a village to its nearest lane; the lanes wind and cross.
  Vec2 ToLane(Vec2 point) const;
  float RoadDistance(Vec2 point) const { return -roads_.At(point); }
  /// 0..1: how much of the ground the street blocks take.
  float BuiltUp(Vec2 point) const;
  /// An index into `districts`.
  size_t DistrictAt(Vec2 point) const { return static_cast<size_t>(districtIndices_.Nearest(point)); }

  const Landscape& land;
  std::vector<District> districts;

 private:
  void SettleVillages();
  void LayOutDistricts();
  Vec3 SeaColour(Vec2 point, float offshore) const;
  Cover Tropical(Vec2 point, float shore) const;
  Cover Urban(Vec2 point, float shore) const;
  Cover Alpine(Vec2 point) const;
  /// Turns the ground beside the pavement into mown grass.
  void Mow(Cover& cover, Vec2 point, Vec3 grass) const;
  float Patches(Vec2 point, float wavelength, int octaves, uint32_t layer) const;

  /// How far the ground stands above its surroundings, near and far.
  Field nearRelief_, farRelief_;
  Field settlement_, roads_, parks_, parkTrees_, districtIndices_, districtCores_;
};

}  // namespace kv::bake
