/*
 * Scatters cloud quads over a jittered grid, sorts them into the cells of a matrix, and bakes each
 * cell into meshes that are switched on or off together as the camera moves. Generate rebuilds all
 * of this and resets the state that OnUpdate compares against. Clouds and cells stay in world
 * coordinates; the world offset moves only their common parent. The static operations go through
 * instance, so the component must have been created before they are called.
 */
#include "world/weather/turbo_clouds.h"

#include "engine/assets/resources.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "session/game_manager.h"

namespace kv {
namespace {

/// Keeps a mesh within 16-bit indices.
constexpr size_t kCloudsPerMesh = 10666;
constexpr int kShadingRows = 8;
constexpr float kThinShare = 0.3f;
constexpr float kThinDensity = 0.5f;
constexpr int kBlurPasses = 4;
/// The shader draws a cloud larger than its quad, and turns it any way.
constexpr float kReach = 2.2f;

/// `side` by `side` values that wander softly below 1.
std::vector<float> DensityGrid(int side) {
  std::vector<float> grid(static_cast<size_t>(side) * side);
  // About 3 in 10 values start thin, between 0 and 0.5, and the others at 1; the blur then spreads
  // the thin spots into their surroundings.
  for (float& density : grid) density = Random::Value() < kThinShare ? Random::Value() * kThinDensity : 1;
  for (int pass = 0; pass < kBlurPasses; ++pass) {
    std::vector<float> blurred(grid.size(), 0);
    for (int index = 0; index < side * side; ++index) {
      for (int neighbour = 0; neighbour < 9; ++neighbour) {
        // Neighbours wrap round the edges, and adding side keeps the index from going negative:
        // with a side of 20, the row before 0 is 19. Each value thus averages nine others or
        // itself, and no border needs its own divisor.
        const int i = (index / side + neighbour / 3 - 1 + side) % side;
        const int j = (index % side + neighbour % 3 - 1 + side) % side;
        blurred[index] += grid[i * side + j] / 9;
      }
    }
    grid = std::move(blurred);
  }
  return grid;
}

/// A vertex's position is its corner of the quad and the cloud's brightness; its normal is the cloud's centre.
Asset<Mesh> CloudMesh(const std::vector<tcClouds>& clouds, float baseSize) {
  MeshData data;
  std::vector<Vec2> shadingRows;
  Bounds bounds;
  for (const tcClouds& cloud : clouds) {
    const auto first = static_cast<uint32_t>(data.positions.size());
    const float size = baseSize * cloud.scale;
    // Picks one of eight steps for the whole cloud: a random 0.3 gives floor(2.4) = 2, hence 1 - 2
    // / 8 = 0.75.
    const float row = 1 - std::floor(Random::Value() * kShadingRows) / kShadingRows;
    for (const auto& [corner, uv] :
         {std::pair(TurboClouds::_qv0, TurboClouds::uv0), std::pair(TurboClouds::_qv1, TurboClouds::uv1),
          std::pair(TurboClouds::_qv2, TurboClouds::uv2), std::pair(TurboClouds::_qv3, TurboClouds::uv3)}) {
      data.positions.emplace_back(Vec2(corner) * size, 1);
      data.normals.push_back(cloud.pos);
      data.colors.emplace_back(1);
      data.uvs.push_back(uv);
      shadingRows.emplace_back(0, row);
    }
    for (const uint32_t corner : {0, 2, 1, 0, 3, 2}) data.indices.push_back(first + corner);
    // Vertex positions hold only corner offsets, so the box has to be gathered from the centres. A
    // cloud of size 6000 reaches 13200 m each way.
    bounds.Include(Bounds{cloud.pos - size * kReach, cloud.pos + size * kReach});
  }
  auto mesh = std::make_shared<Mesh>(std::move(data));
  mesh->SetSecondUvs(std::move(shadingRows));
  mesh->SetLocalBounds(bounds);
  return mesh;
}

}  // namespace

void TurboClouds::CloudArea::SetEnabled(bool enabled) {
  _enabled = enabled;
  for (Renderer* renderer : cloudObjects) {
    if (renderer) renderer->SetEnabled(enabled);
  }
}

void TurboClouds::Describe(Fields& fields) {
  KV_REQUIRED(cloudsMaterial);
  KV_FIELDS(updateInterval, eachCloudBaseSize, eachCloudSizeRandomize, eachCloudBaseHeight,
            eachCloudBaseHeightRandomize, cloudDensity, farScale, heightToSizeRatio);
}

void TurboClouds::SetHeaviness(float heaviness) {
  instance->cloudsMaterial->SetFloat("_Heaviness", Clamp01(heaviness));
}
void TurboClouds::SetClearColor(Color color) { instance->cloudsMaterial->SetColor("_ClearColor", color); }
void TurboClouds::SetHeavyColor(Color color) { instance->cloudsMaterial->SetColor("_HeavyColor", color); }

void TurboClouds::OnStart() {
  cam = Camera::Main();
  GameManager::OnWorldOffsetChanged.Subscribe(this, &TurboClouds::OnWorldOffsetChanged);
  OnWorldOffsetChanged(GameManager::WorldOffset());
}

void TurboClouds::OnWorldOffsetChanged(Vec3 offset) {
  worldOffset = offset;
  if (cloudsParent) cloudsParent->SetPosition(offset);
}

TurboClouds::Cell TurboClouds::GetMatrixIndex(Vec3 position) {
  const Vec3 within = position - instance->worldMatrixMin;
  // Rounds down before the cast to integers, which would otherwise cut -0.5 to 0 and count a
  // position just outside as inside. The far edge itself is already out of bounds.
  const Vec2 cell = glm::floor(Vec2(within.x, within.z) / instance->sliceSize);
  const Vec2 count(instance->matrixBounds);
  return cell.x >= 0 && cell.y >= 0 && cell.x < count.x && cell.y < count.y ? Cell(cell) : outOfBounds;
}

std::vector<tcClouds> TurboClouds::PlaceClouds(const Bounds& bounds) const {
  const std::vector<float> densities = DensityGrid(cloudDensity);
  const float width = bounds.Size().x / static_cast<float>(cloudDensity);
  std::vector<tcClouds> quads;
  for (int i = 0; i < cloudDensity; ++i) {
    for (int j = 0; j < cloudDensity; ++j) {
      // A cloud lands up to one width to either side of its grid line, so those of the first row
      // and column may fall outside the box; Generate drops them.
      const float x = bounds.min.x + (static_cast<float>(i - 1) + 2 * Random::Value()) * width;
      const float z = bounds.min.z + (static_cast<float>(j - 1) + 2 * Random::Value()) * width;
      const float rise = Random::Range(0, eachCloudBaseHeightRandomize);
      const float jitter = Random::Range(1 - eachCloudSizeRandomize, 1 + eachCloudSizeRandomize);
      // A rise of 0.5 with a ratio of 0.2 gives 1.1, which the density and the jitter then
      // multiply; the same rise lifts a base height of 2500 m to 3750 m.
      const float scale = (1 + rise * heightToSizeRatio) * densities[i * cloudDensity + j] * jitter;
      quads.push_back({{x, (1 + rise) * eachCloudBaseHeight, z}, scale});
    }
  }
  return quads;
}

void TurboClouds::GenerateTurboClouds(const Bounds& meshBounds, int slicesX, int slicesY) {
  // At least one slice each way keeps the division for sliceSize away from zero.
  instance->Generate(meshBounds, glm::max(Cell(slicesX, slicesY), 1));
  Resources::CollectGarbage();
}

void TurboClouds::Generate(const Bounds& bounds, Cell slices) {
  // Clearing the reference along with the old field makes BuildMesh create a new parent for the
  // first mesh.
  Destroy(std::exchange(cloudsParent, nullptr));
  matrixBounds = slices;
  cloudsMatrix.assign(static_cast<size_t>(slices.x) * slices.y, {});
  sliceSize = Vec2(bounds.Size().x, bounds.Size().z) / Vec2(slices);
  worldMatrixMin = bounds.min;

  for (const tcClouds& cloud : PlaceClouds(bounds)) {
    const Cell cell = GetMatrixIndex(cloud.pos);
    if (cell == outOfBounds) continue;
    CloudArea& area = AreaAt(cell);
    area.cloudsData.push_back(cloud);
    // A full batch becomes a mesh at once, with 4 * 10666 = 42664 vertices, and the cell starts
    // collecting again.
    if (area.cloudsData.size() < kCloudsPerMesh) continue;
    BuildMesh(area, fmt::format("clouds_{}_{}_{}", cell.x, cell.y, area.cloudObjects.size() + 1));
  }
  // Builds what is left in each cell; cells without waiting clouds are skipped by BuildMesh.
  for (CloudArea& area : cloudsMatrix) BuildMesh(area, "cloud obj");

  // The parent is new, so the offset known so far has to be applied to it again.
  OnWorldOffsetChanged(worldOffset);
  prevPos = outOfBounds;
  deactivated_ = false;
  // Clouds are gone before their cells can be switched off, so none ever pops.
  if (cam) cloudsMaterial->SetFloat("_FadeDistance", cam->farClipPlane * farScale);
}

void TurboClouds::BuildMesh(CloudArea& area, std::string name) {
  if (area.cloudsData.empty()) return;
  if (!cloudsParent) cloudsParent = Object::Create("CloudsParent");
  Object* object = Object::Create(std::move(name), cloudsParent);
  object->SetLayer(Layers::Find("KV_ATMOSPHERE"));
  auto* renderer = object->Add<MeshRenderer>();
  renderer->mesh = CloudMesh(area.cloudsData, eachCloudBaseSize);
  renderer->material = cloudsMaterial;
  renderer->receiveShadows = false;
  area.cloudObjects.emplace_back(renderer);
  // Empties the batch so that the cell's next mesh does not repeat these clouds.
  area.cloudsData.clear();
}

void TurboClouds::DeactivateClouds() {
  // Without this flag, OnUpdate would show cells again as soon as the camera entered another one.
  instance->deactivated_ = true;
  instance->ShowCellsAround(outOfBounds);
}

void TurboClouds::OnUpdate() {
  if (!cloudsParent || !cam || deactivated_) return;
  elapsedTime += Time::Delta();
  if (elapsedTime < updateInterval) return;
  // Carries the excess over to the next interval: 0.52 s leaves 0.02 s.
  elapsedTime -= updateInterval;

  // The matrix is in world coordinates, so the offset is taken off the camera's scene position
  // first.
  const Cell currPos = GetMatrixIndex(cam->Owner()->Position() - worldOffset);
  if (currPos != prevPos) ShowCellsAround(currPos);
}

void TurboClouds::ShowCellsAround(Cell centre) {
  const float camFar = cam ? cam->farClipPlane * farScale : 0;
  // Rounds up so that partly reached cells count: 13333 m over slices of 5000 m gives 3 cells to
  // each side.
  const Cell maxCamDelta(glm::ceil(camFar / sliceSize));
  for (int x = 0; x < matrixBounds.x; ++x) {
    for (int z = 0; z < matrixBounds.y; ++z) {
      const bool isNear = std::abs(x - centre.x) <= maxCamDelta.x && std::abs(z - centre.y) <= maxCamDelta.y;
      // The centre has to be tested too, as outOfBounds is (-1, -1) and would pass for a neighbour
      // of cell (0, 0).
      AreaAt({x, z}).SetEnabled(isNear && centre != outOfBounds);
    }
  }
  prevPos = centre;
}

}  // namespace kv
