/*
 * Collects the parts of a menu scene and plans the jobs that bake these scenes. The painting and
 * planting calls add to separate meshes for ground, buildings and trees, and Write stores those
 * with the lamps as four files that share a name. Fan and WriteMenuMesh serve the scenes without a
 * MenuSet.
 */
#include "bake/menus/menu_set.h"

#include "world/streaming/ground/scatter_mesh.h"

namespace kv::bake {

void MenuSet::Paint(const Strip& strip, unsigned colour, bool slabs) {
  const auto corners = strip.Corners();
  MeshData sheet;
  // The sheet is laid at height 0 and moved to its level below; the slabs flag travels in the
  // vertex alpha.
  AddQuad(sheet, Raised(corners[0], 0), Raised(corners[1], 0), Raised(corners[2], 0), Raised(corners[3], 0));
  // Thin paint shares one level; each wide surface lies a little under the one before.
  const bool isMarking = std::min(strip.width, strip.length) < 2.5f;
  // Where wide surfaces overlap, the one painted first is seen, so call for the upper ones first.
  if (!isMarking) nextLevel_ -= 0.012f;
  Append(ground, Placed(Tinted(sheet, Vec4(Rgb(colour), slabs ? 1 : 0)), kUp * (isMarking ? 0.012f : nextLevel_)));
}

void MenuSet::PaintLine(const std::vector<Vec2>& points, float width, unsigned colour) {
  // Fewer than two points paint nothing.
  for (size_t index = 1; index < points.size(); ++index)
    Paint(Strip::Between(points[index - 1], points[index], width), colour);
}

void MenuSet::PaintArc(Vec2 centre, float radius, float fromHeading, float toHeading, float width, unsigned colour) {
  std::vector<Vec2> points;
  // Both ends count: 0 to 360 gives 73 points, the last on the first, which closes the ring.
  for (float heading = fromHeading; heading <= toHeading; heading += 5)
    points.push_back(centre + DirectionOf(heading) * radius);
  PaintLine(points, width, colour);
}

void MenuSet::Plant(ScatterItem::Shape shape, Vec3 foot, float height, Generator& random) {
  const Vec3 leaves = Lerp(Rgb(0x446e2e), Rgb(0x69883a), random.Value());
  // The height goes in separately, because OnMap keeps just the place on the ground.
  AppendScatterItem(trees, {shape, OnMap(foot), Vec3(0.85f, 1, 0.85f) * height, random.Range(0, 180), leaves}, foot.y);
}

// All sizes follow the height: a mast of 14 m gets a crossbar 2.1 m wide.
void MenuSet::AddMast(Vec2 foot, float height) {
  built.Add(Cylinder(Raised(foot, 0), Raised(foot, height), height * 0.014f, height * 0.007f), Rgb(0xc4c9ce));
  built.Add(Box(Raised(foot, height), Vec3(0.15f, 0.03f, 0.02f) * height), Rgb(0x565c64));
  for (const float side : {-0.05f, 0.0f, 0.05f}) {
    built.AddLight(Raised(foot + Vec2(side, -0.03f) * height, height), 0xffe2b0, height * 0.12f);
  }
}

void MenuSet::Write(Output& output, const std::string& name) const {
  WriteMenuMesh(output, name + "_ground", ground);
  WriteMenuMesh(output, name + "_built", built.mesh);
  WriteMenuMesh(output, name + "_trees", trees);
  WriteMenuMesh(output, name + "_lamps", BuildSpriteLightMesh(built.lights));
}

MeshData Fan(float innerRadius, float outerRadius, int rings, const std::function<void(MeshVertex&)>& shape) {
  constexpr int kSpokes = 130;
  MeshData mesh;
  for (int ring = rings; ring >= 0; --ring) {
    const float radius =
        innerRadius * std::pow(outerRadius / innerRadius, static_cast<float>(ring) / static_cast<float>(rings));
    for (int spoke = 0; spoke <= kSpokes; ++spoke) {
      MeshVertex vertex{Raised(DirectionOf(Lerp(-85, 55, static_cast<float>(spoke) / kSpokes)) * radius, 0)};
      shape(vertex);
      AddVertex(mesh, vertex);
    }
  }
  JoinRows(mesh, kSpokes + 1);
  // Run after `shape` has moved the vertices; 180 degrees smooths across every edge.
  SmoothNormals(mesh, 180);
  return mesh;
}

void WriteMenuMesh(Output& output, const std::string& name, const MeshData& mesh) {
  output.WriteResource("meshes/menus/" + name + ".glb", mesh.Encode());
}

namespace {

void PlanMenus(Plan& plan) {
  const std::pair<const char*, void (*)(Output&)> sets[] = {
      {"hangar", BakeHangar}, {"apron", BakeApron}, {"military", BakeMilitaryBase},
      {"beach", BakeBeach},   {"props", BakeProps}, {"islands", BakeIslands},
      {"globe", BakeGlobe}};
  for (const auto& [name, bake] : sets) {
    // The shared prefix lets --only pick all the menu jobs at once.
    plan.push_back({std::string("showroom/") + name,
                    {"tools/bake/menus", "tools/bake/geometry", "tools/bake/city/scenery", "tools/bake/city/land"},
                    bake});
  }
}

KV_BAKE_STEP(PlanMenus);

}  // namespace
}  // namespace kv::bake
