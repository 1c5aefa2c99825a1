#pragma once

#include "engine/physics/heightfield_data.h"
#include "engine/render/renderer.h"

namespace kv {

/// The ground and sea of a whole city, on its root. It shapes every patch from the heights that the colliders use, and
/// draws those that no loaded `TerrainSurface` covers with `material`, a coarse picture of it all: there is never a
/// hole.
class CityGround : public Renderer {
 public:
  CityGround();
  ~CityGround() override;

  /// Centred on the city's origin.
  Asset<HeightfieldData> heightfield;
  /// For the patches in `seaPatches` (row times patches across, plus column) and for all beyond the heightfield.
  Asset<Material> openSea;
  std::vector<int> seaPatches;
  /// (x, z, radius) of the places where pavement lies on the ground, which must keep its shape there from afar.
  std::vector<Vec3> exactAreas;
  /// How far, in pixels, the ground may stray from its true shape.
  float errorPixels = 2;

  /// Of the ground or the water, at a world position.
  float HeightAt(Vec2 point) const;
  /// A covered patch is left to whoever covers it.
  void SetCovered(int column, int row, bool covered);
  void SubmitPatch(DrawList& list, int column, int row, const Material& paint);

  void Describe(Fields& fields) override;
  void OnCreate() override;
  void Submit(DrawList& list) override;

 private:
  struct Shape;
  struct Slot {
    bool covered = false;
    bool sea = true;
    std::unique_ptr<Shape> shape;
  };

  Slot* SlotAt(int column, int row);
  float SampleAt(int column, int row) const;
  Vec2 CornerOf(int column, int row) const;
  std::unique_ptr<Shape> MakeShape(int column, int row) const;

  int patchesAcross_ = 0;
  float patchSize_ = 1;
  std::vector<Slot> slots_;
};

/// Draws the two by two patches of one streamed tile with their own pictures.
class TerrainSurface : public Renderer {
 public:
  /// Of the south-western patch.
  int column = 0;
  int row = 0;
  /// Row by row; empty for open sea.
  std::array<Asset<Material>, 4> materials;
  /// From further away than this, in metres, the city's coarse picture takes their place.
  float baseMapDistance = 10000;

  void Describe(Fields& fields) override;
  void OnEnable() override;
  void OnDisable() override;
  void Submit(DrawList& list) override;

 private:
  void Cover(bool covered);

  Ref<CityGround> ground_;
};

}  // namespace kv
