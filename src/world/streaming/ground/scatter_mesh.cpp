/*
 * Turns scatter items into triangles appended to a shared mesh. A tree becomes one flat picture
 * whose corners are spread out on the screen later; a building gets four walls that reach into the
 * ground and a flat or hipped roof. Each helper counts its indices from the vertices already
 * there, so many items can follow one another in the same mesh.
 */
#include "world/streaming/ground/scatter_mesh.h"

#include <algorithm>
#include <array>

namespace kv {
namespace {

// The tree pictures stand side by side, in the order of the tree shapes: Palm, number 1, takes the
// widths from 0.25 to 0.5.
constexpr float kTreePictures = 4;
/// Walls start this far underground, so that none floats on a slope.
constexpr float kFoundation = kWindowPitch.y;
/// Less of the sky reaches the foot of a wall.
constexpr float kFootShade = 0.58f;

/// Metres of flat roof for each window of the picture.
constexpr float kRoofPitch = 9;

struct Corner {
  Vec3 position;
  Vec2 uv;
  Vec4 colour;
};

// Makes a fan from the first corner: four corners give the triangles 0-1-2 and 0-2-3. They must
// form a flat, convex outline whose first three aren't in line, as these give the normal. Faces
// share no vertices, which keeps the edges hard.
void AddFace(MeshData& mesh, std::initializer_list<Corner> corners) {
  const auto first = static_cast<uint32_t>(mesh.positions.size());
  const Corner* at = corners.begin();
  const Vec3 normal = Normalized(Cross(at[1].position - at[0].position, at[2].position - at[0].position));
  for (const Corner& corner : corners) {
    mesh.positions.push_back(corner.position);
    mesh.normals.push_back(normal);
    mesh.uvs.push_back(corner.uv);
    mesh.colors.push_back(corner.colour);
  }
  for (uint32_t next = 2; next < corners.size(); ++next)
    mesh.indices.insert(mesh.indices.end(), {first, first + next - 1, first + next});
}

/// All four vertices stand at the tree's middle; each normal holds the corner's offset on the screen, in metres.
void AddTree(MeshData& mesh, const ScatterItem& tree, float ground) {
  const auto first = static_cast<uint32_t>(mesh.positions.size());
  // A tree's heading serves only to flip its picture, for variety.
  const bool mirrored = tree.heading > 90;
  for (const Vec2& corner : {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)}) {
    // Slightly below half the height, so that the foot dips into the ground: a 10 m tree has its
    // middle at 4.6 m and its lower edge 0.4 m under.
    mesh.positions.emplace_back(tree.position.x, ground + tree.size.y * 0.46f, tree.position.y);
    mesh.normals.emplace_back((corner.x - 0.5f) * tree.size.x, (0.5f - corner.y) * tree.size.y, 0);
    mesh.uvs.emplace_back((static_cast<float>(tree.shape) + (mirrored ? 1 - corner.x : corner.x)) / kTreePictures,
                          corner.y);
    mesh.colors.emplace_back(tree.colour, 1);
  }
  mesh.indices.insert(mesh.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

// Expects the corners of the wall tops in order around the house. Eaves reach 10% further out from
// the middle. A house of 10 by 16 m gets eaves of 11 by 17.6 m, a rise of 2.97 m and a ridge of
// 9.9 m.
void AddHippedRoof(MeshData& mesh, const std::array<Vec3, 4>& walls, Vec4 colour) {
  const Vec3 middle = (walls[0] + walls[2]) / 2.0f;
  // Turns the corners so that the first side is the longer one. The ridge runs along it and keeps
  // a positive length, even on a square house.
  const size_t turn = Distance(walls[0], walls[1]) > Distance(walls[1], walls[2]) ? 0 : 1;
  std::array<Vec3, 4> eaves;
  for (size_t index = 0; index < 4; ++index) eaves[index] = LerpUnclamped(middle, walls[(index + turn) % 4], 1.1f);
  const Vec3 along = eaves[1] - eaves[0];
  const float span = Distance(eaves[1], eaves[2]);
  const Vec3 top = middle + kUp * std::min(span * 0.27f, 5.0f),
             half = Normalized(along) * (Length(along) - span * 0.7f) / 2.0f;
  const auto corner = [colour](Vec3 position) { return Corner{position, {}, colour}; };
  AddFace(mesh, {corner(eaves[0]), corner(eaves[1]), corner(top + half), corner(top - half)});
  AddFace(mesh, {corner(eaves[2]), corner(eaves[3]), corner(top - half), corner(top + half)});
  AddFace(mesh, {corner(eaves[1]), corner(eaves[2]), corner(top + half)});
  AddFace(mesh, {corner(eaves[3]), corner(eaves[0]), corner(top - half)});
}

void AddBuilding(MeshData& mesh, const ScatterItem& building, float ground) {
  const float radians = building.heading * kDegreesToRadians;
  const Vec3 forward(std::sin(radians), 0, std::cos(radians));
  const Vec3 along = forward * building.size.z / 2.0f, across = Cross(kUp, forward) * building.size.x / 2.0f;
  const Vec3 top(building.position.x, ground + building.size.y, building.position.y);
  // Front left, front right, back right, back left, as seen from above with the heading as front.
  const std::array<Vec3, 4> rim{top + along - across, top + along + across, top - along + across, top - along - across};

  // Passed in the colour's fourth component: 0 marks glass walls, 1 all others.
  const float masonry = building.shape == ScatterItem::Shape::GlassTower ? 0 : 1;
  const Vec4 upper(building.colour, masonry), lower(building.colour * kFootShade, masonry);
  const Vec3 drop = kDown * (building.size.y + kFoundation);
  // The added row covers the foundation, which is exactly one window pitch high. A wall 4.2
  // pitches tall thus shows 4 rows above it, slightly stretched.
  const float floors = std::max(std::round(building.size.y / kWindowPitch.y), 1.0f) + 1;
  // Each wall starts somewhere else in the picture, so that no two light the same windows.
  Vec2 start = glm::floor(glm::mod(building.position * 1.7f, kFacadeWindows));
  for (size_t side = 0; side < 4; ++side) {
    // Left and right as seen from outside.
    const Vec3 left = rim[(side + 1) % 4], right = rim[side];
    // Whole windows only, at least one, so that none is cut at a corner. Coordinates may pass 1,
    // where the picture has to repeat.
    const Vec2 end = start + Vec2(std::max(std::round(Distance(left, right) / kWindowPitch.x), 1.0f), floors);
    const Vec2 from = start / kFacadeWindows, to = end / kFacadeWindows;
    AddFace(mesh, {{left, from, upper},
                   {right, {to.x, from.y}, upper},
                   {right + drop, to, lower},
                   {left + drop, {from.x, to.y}, lower}});
    start.x = end.x;
  }

  const Vec4 roof(building.roofColour, 1);
  if (building.shape == ScatterItem::Shape::House) return AddHippedRoof(mesh, rim, roof);
  const Vec2 from = start / kFacadeWindows;
  // A roof of 40 by 20 m spans 4 by 2 windows of the picture.
  const Vec2 to = from + glm::round(Vec2(building.size.x, building.size.z) / kRoofPitch) / kFacadeWindows;
  AddFace(mesh,
          {{rim[0], from, roof}, {rim[1], {to.x, from.y}, roof}, {rim[2], to, roof}, {rim[3], {from.x, to.y}, roof}});
}

}  // namespace

void AppendScatterItem(MeshData& mesh, const ScatterItem& item, float ground) {
  item.IsTree() ? AddTree(mesh, item, ground) : AddBuilding(mesh, item, ground);
}

}  // namespace kv
