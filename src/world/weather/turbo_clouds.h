#pragma once

#include "engine/scene/component.h"

namespace kv {

class Camera;
class Material;
class Renderer;

/// One cloud of a field that is being generated.
struct tcClouds {
  Vec3 pos{0};  ///< m, in world coordinates
  float scale = 1;
};

/// A field of camera-facing clouds over the city: one mesh for each cell of a coarse matrix, of which only the cells
/// around the camera are switched on. The static operations act on the scene's one field.
class TurboClouds : public Component {
 public:
  using Cell = glm::ivec2;

  /// One cell of the matrix.
  struct CloudArea {
    bool _enabled = true;
    std::vector<Ref<Renderer>> cloudObjects;
    std::vector<tcClouds> cloudsData;

    void SetEnabled(bool enabled);
  };

  static constexpr Cell outOfBounds{-1, -1};
  /// A cloud quad's corners, in half-widths, and the one frame of the cloud texture that each corner shows.
  static inline const Vec3 _qv0{-1, -1, 0}, _qv1{1, -1, 0}, _qv2{1, 1, 0}, _qv3{-1, 1, 0};
  static constexpr float frameSize = 0.0625f;
  static inline const Vec2 uv0{0, 0}, uv1{frameSize, 0}, uv2{frameSize, frameSize}, uv3{0, frameSize};
  static inline Ref<TurboClouds> instance;

  float updateInterval = 0.5f;  ///< s
  Asset<Material> cloudsMaterial;
  float eachCloudBaseSize = 6000;  ///< m, half a cloud's width
  float eachCloudSizeRandomize = 0.2f;
  float eachCloudBaseHeight = 2500;  ///< m
  float eachCloudBaseHeightRandomize = 1.5f;
  /// Clouds along each side of the field.
  int cloudDensity = 20;
  /// The share of the camera's far distance within which cells are shown.
  float farScale = 2.0f / 3;
  /// How much larger higher clouds are.
  float heightToSizeRatio = 0;

  static void SetDensity(int density) { instance->cloudDensity = density; }
  static void SetBaseSize(float baseSize) { instance->eachCloudBaseSize = baseSize; }
  static void SetBaseHeight(float baseHeight) { instance->eachCloudBaseHeight = baseHeight; }
  static void SetHeaviness(float heaviness);
  static void SetClearColor(Color color);
  static void SetHeavyColor(Color color);
  /// Replaces the field with a new one over a box of the world.
  static void GenerateTurboClouds(const Bounds& meshBounds, int slicesX, int slicesY);
  /// Hides the field until the next one is generated.
  static void DeactivateClouds();
  /// The cell (x, z) of a world position, or `outOfBounds`.
  static Cell GetMatrixIndex(Vec3 position);

  void OnWorldOffsetChanged(Vec3 offset);

  void Describe(Fields& fields) override;
  void OnCreate() override { instance = this; }
  void OnStart() override;
  void OnUpdate() override;

 private:
  CloudArea& AreaAt(Cell cell) { return cloudsMatrix[static_cast<size_t>(cell.x) * matrixBounds.y + cell.y]; }
  std::vector<tcClouds> PlaceClouds(const Bounds& bounds) const;
  void Generate(const Bounds& bounds, Cell slices);
  void BuildMesh(CloudArea& area, std::string name);
  void ShowCellsAround(Cell centre);

  std::vector<CloudArea> cloudsMatrix;
  Vec3 worldMatrixMin{0};
  Vec2 sliceSize{1};
  Cell matrixBounds{0, 0};
  Ref<Camera> cam;
  float elapsedTime = 0;
  Cell prevPos = outOfBounds;
  Ref<Object> cloudsParent;
  Vec3 worldOffset{0};
  bool deactivated_ = false;
};

}  // namespace kv
