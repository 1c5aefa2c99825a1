/*
 * Turns an aircraft description into the meshes of its main body, cockpit openings, canopy, doors
 * and window pictures, and builds its smaller bodies too. BuildFuselage makes one closed skin,
 * paints it, and passes it through the cutting steps as a Hull, whose skin, glass and lining each
 * step shrinks or extends. The shared Cabin in the model collects the volumes and edges that those
 * steps produce. Order matters: the lining is copied from a skin that already has its window and
 * canopy holes, and the door is then cut through all three layers. Forward is +z, and a 2D side
 * point holds z in x and height in y.
 */
#include <algorithm>
#include <cmath>

#include "bake/aircraft/model/aircraft_model.h"
#include "bake/aircraft/model/cockpit_layout.h"

namespace kv::bake {
namespace {

constexpr int kHullRings = 40;
// A ring of the skin holds kHullSides + 1 points, so code that walks the skin by rings has to use
// 33 and not 32.
constexpr int kHullSides = 32;
constexpr float kLiningDepth = 0.01f;
constexpr float kDecalHeight = 0.012f;

/// The hull's layers while openings are being cut in them.
struct Hull {
  MeshData skin;
  MeshData glass;
  MeshData lining;
};

/// Frames round the body and stringers along it.
std::vector<std::vector<Vec2>> BodySeams(const MeshData& skin, size_t ringSize, float spacing) {
  std::vector<std::vector<Vec2>> seams;
  const size_t rings = skin.positions.size() / ringSize;
  // Starting half a spacing before zero puts the first frame half a spacing along the body. With a
  // spacing of 1, it falls on the first inner ring at 0.5 or beyond, and the next at least 1 after
  // that. The two end rings never get a frame.
  float lastFrame = -spacing / 2;
  size_t firstFrame = 0;
  for (size_t ring = 1; ring + 1 < rings; ++ring) {
    const Vec2 start = skin.uvs[ring * ringSize];
    if (start.y - lastFrame < spacing) continue;
    if (seams.empty()) firstFrame = ring;
    seams.push_back({start, {-start.x, start.y}});
    lastFrame = start.y;
  }
  // The fractions pair up across the body. With 33 points a ring they round to columns 5, 13, 19
  // and 27, and 5 + 27 = 13 + 19 = 32, so the left and right stringers match. They start at the
  // first frame, or at ring 0 if there was none.
  for (float around : {0.17f, 0.4f, 0.6f, 0.83f}) {
    std::vector<Vec2>& stringer = seams.emplace_back();
    const auto column = static_cast<size_t>(std::lround(around * static_cast<float>(ringSize - 1)));
    for (size_t ring = firstFrame; ring + 1 < rings; ++ring) stringer.push_back(skin.uvs[ring * ringSize + column]);
  }
  return seams;
}

/// Closes whichever ends of a body are not drawn to a point.
MeshData EndCaps(const BodyDescription& body, const BodyShape& shape, int sides) {
  MeshData caps;
  const Ring front = shape.RingAt(shape.Front(), sides);
  if (body.intake) {
    const BodySection& mouth = body.sections.front();
    const Vec3 middle(0, (mouth.top + mouth.bottom) / 2, mouth.z);
    const auto within = [&](float scale, float depth) {
      Ring ring = front;
      for (Vec3& point : ring) point = glm::mix(middle, point, scale) - Vec3(0, 0, depth);
      return ring;
    };
    // The duct is half as deep as the mouth's smaller dimension: a half width of 0.5 and a height
    // of 0.8 give 0.25. The lip bulges 0.03 ahead of the mouth, because a negative depth moves a
    // ring forward, and the duct ends in a ring shrunk to a point, which closes its back wall.
    const float depth = std::min(mouth.halfWidth, mouth.top - mouth.bottom) * 0.5f;
    Append(caps, PaintAtlas::Painted(Loft({within(0.88f, 0), within(0.95f, -0.03f), front}), body.paint));
    Append(caps,
           PaintAtlas::Painted(Loft({within(0, depth), within(0.8f, depth), within(0.88f, 0)}), Paint::Rubber, 0.5f));
  } else if (body.sections.front().halfWidth > 0) {
    Append(caps, PaintAtlas::Painted(Cap(front, {0, 0, 1}), body.paint, 0.8f));
  }
  if (body.sections.back().halfWidth > 0) {
    Append(caps, PaintAtlas::Painted(Cap(shape.RingAt(shape.Back(), sides), {0, 0, -1}), Paint::Dark));
  }
  return caps;
}

// Extrudes a side outline across the body, keeping the points whose x * side lies between inner
// and outer. With side -1, inner 0.05 and outer 100 that is x from -100 to -0.05, the left half
// only. A negative inner reaches over the centre line to the other side.
ConvexVolume SideVolume(const std::vector<Vec2>& outline, float side, float inner, float outer) {
  std::vector<Vec3> corners;
  for (Vec2 point : outline) corners.emplace_back(0, point.y, point.x);
  ConvexVolume volume;
  volume.Behind({side * inner, 0, 0}, {-side, 0, 0})
      .Behind({side * outer, 0, 0}, {side, 0, 0})
      .Within(corners, {1, 0, 0});
  return volume;
}

void CutWindows(const AircraftDescription& aircraft, Hull& hull, Cabin& cabin) {
  for (const WindowDescription& window : aircraft.cockpit.windows) {
    // Without a centre post the two panes are one.
    std::vector<ConvexVolume> panes = {
        SideVolume(window.outline, 1, window.inner > 0 ? window.inner : -window.outer, window.outer)};
    if (window.inner > 0) panes.push_back(SideVolume(window.outline, -1, window.inner, window.outer));
    for (const ConvexVolume& pane : panes) {
      // Each pane is cut from what the earlier panes left of the skin, so overlapping outlines
      // don't produce the same glass twice. The piece that comes out becomes the glass itself and
      // so follows the hull's curve.
      CutMesh cut = Cut(hull.skin, pane);
      hull.skin = std::move(cut.outside);
      Append(hull.glass, cut.inside);
      cabin.windowEdges.insert(cabin.windowEdges.end(), cut.edges.begin(), cut.edges.end());
      cabin.windows.push_back(pane);
    }
  }
}

/// Where the canopy's right side comes out of the fuselage.
Vec3 SillAt(const BodyShape& fuselage, const BodyShape& canopy, float z) {
  const BodySection section = canopy.SectionAt(z);
  // Walks down from the canopy's top in steps of 0.004 until the canopy is narrower than the
  // fuselage, so the sill is exact only to about one step. The limit just above the canopy's
  // bottom ends the walk where the two never cross.
  float y = section.top;
  while (y > section.bottom + 0.02f && canopy.HalfWidthAt(z, y) >= fuselage.HalfWidthAt(z, y)) y -= 0.004f;
  return {canopy.HalfWidthAt(z, y), y, z};
}

ConvexVolume UnderCanopy(const BodyShape& fuselage, const BodyShape& canopy, float front, float back, float margin) {
  constexpr int kSteps = 5;
  std::vector<Vec3> outline(2 * (kSteps + 1));
  float lowest = SillAt(fuselage, canopy, front).y;
  for (size_t i = 0; i <= kSteps; ++i) {
    const Vec3 sill = SillAt(fuselage, canopy, glm::mix(front, back, static_cast<float>(i) / kSteps));
    outline[i] = {std::max(sill.x - margin, 0.01f), 0, sill.z};
    // The left side is filled from the end of the array, so the outline runs front to back on the
    // right and returns on the left: station 0 pairs with 11 and station 5 with 6. The 0.01
    // minimum keeps the two sides from meeting or crossing.
    outline[outline.size() - 1 - i] = outline[i] * Vec3(-1, 1, 1);
    lowest = std::min(lowest, sill.y);
  }
  ConvexVolume volume;
  volume.Behind({0, lowest - 0.03f, 0}, {0, -1, 0}).Within(outline, {0, 1, 0});
  return volume;
}

// Runs from the left sill over the top to the right sill, and relies on RingAt giving its points
// in that direction. Ring points less than 0.02 above the sill are dropped, so no tiny segment
// forms beside the end points.
std::vector<Vec3> HoopAt(const BodyShape& fuselage, const BodyShape& canopy, float z) {
  const Vec3 sill = SillAt(fuselage, canopy, z);
  std::vector<Vec3> hoop = {sill * Vec3(-1, 1, 1)};
  for (Vec3 point : canopy.RingAt(z, 36)) {
    if (point.y > sill.y + 0.02f) hoop.push_back(point);
  }
  hoop.push_back(sill);
  return hoop;
}

MeshData AsGlass(MeshData mesh, float opacity) {
  mesh.colors.assign(mesh.positions.size(), Vec4(0.1f, 0.17f, 0.23f, opacity));
  return mesh;
}

/// The part of the canopy behind the windscreen lifts on a hinge at its back when the doors open.
void BuildCanopy(const AircraftDescription& aircraft, const BodyShape& fuselage, Hull& hull, AircraftModel& model) {
  constexpr float kOpacity = 0.5f, kFrameRadius = 0.013f;
  const CockpitDescription& cockpit = aircraft.cockpit;
  const BodyShape canopy(*cockpit.canopy);
  const float panel = CockpitLayout(cockpit).z + 0.04f, back = std::max(model.cabin.back, canopy.Back() + 0.05f);
  CutMesh opening = Cut(hull.skin, UnderCanopy(fuselage, canopy, panel, back, 0.03f));
  hull.skin = std::move(opening.outside);
  model.cabin.windowEdges.insert(model.cabin.windowEdges.end(), opening.edges.begin(), opening.edges.end());
  model.cabin.underCanopy = UnderCanopy(fuselage, canopy, canopy.Front() - 0.06f, canopy.Back() + 0.06f, -0.01f);

  // The first frame divides the fixed windscreen from the hood. Without frames the split is at the
  // canopy's front, so the whole bubble belongs to the hood.
  const float split = cockpit.canopyFrames.empty() ? canopy.Front() : cockpit.canopyFrames.front();
  const MeshData bubble = canopy.Skin(14, 20);
  const CutMesh halves = Cut(bubble, ConvexVolume().Behind({0, 0, split}, {0, 0, 1}));
  Append(hull.glass, halves.outside);
  for (float z : cockpit.canopyFrames) model.cabin.canopyHoops.push_back(HoopAt(fuselage, canopy, z));
  if (!cockpit.canopyFrames.empty()) {
    model.AddFixed(PaintAtlas::Painted(Tube(model.cabin.canopyHoops[0], Vec2(kFrameRadius * 0.6f), 4), Paint::Dark));
  }
  std::vector<Vec3> rail;
  for (int i = 0; i <= 8; ++i) {
    rail.push_back(SillAt(fuselage, canopy, glm::mix(split - 0.01f, canopy.Back() + 0.03f, static_cast<float>(i) / 8)));
  }
  MeshData frames = WithMirrorImage(Tube(rail, Vec2(kFrameRadius), 4, {0, 1, 0}));
  // An open cockpit keeps just its windscreen, the first hoop and a padded rail. Nothing is left
  // to hinge, so the moving parts and the distant canopy are not made.
  if (cockpit.open) return model.AddFixed(PaintAtlas::Painted(frames, Paint::Rubber));
  for (size_t i = 1; i < model.cabin.canopyHoops.size(); ++i) {
    Append(frames, Tube(model.cabin.canopyHoops[i], {kFrameRadius * 0.7f, kFrameRadius * 1.5f}, 4));
  }
  // Trims the hood just below the lowest point of the rail, which removes the part of the bubble
  // sunk deep in the fuselage. That part would otherwise show when the hood lifts.
  const float lowest = std::ranges::min(rail, {}, [](Vec3 point) { return point.y; }).y;
  const MeshData hood = Cut(halves.inside, ConvexVolume().Behind({0, lowest - 0.01f, 0}, {0, -1, 0})).inside;

  ModelPart& glass = model.Part(kGlass + "/canopy");
  glass.mesh = AsGlass(hood, kOpacity);
  glass.finish = Finish::Glass;
  ModelPart& frame = model.Part(kAirframe + "/canopy_frame");
  frame.mesh = PaintAtlas::Painted(frames, Paint::Body);
  // Glass and frame are separate parts because their finishes differ. They need the same pivot and
  // motion to stay together as they lift.
  for (ModelPart* part : {&glass, &frame}) {
    part->pivot = {0, canopy.SectionAt(canopy.Back()).top, canopy.Back()};
    part->motions = {{.parameter = "doors", .degrees = {0, -24}}};
  }
  // The 21 is the ring size of the bubble, its 20 sides plus the repeated point, and has to change
  // along with the call to Skin.
  model.AddDistant(PaintAtlas::Painted(CoarseLoft(bubble, 21, 4, 5), Paint::Dark));
}

// Copies the skin between the cabin's ends, moves it inward and turns it to face the crew, so the
// holes cut earlier appear in the lining too. Two bulkheads close it, the front one facing back
// and the back one facing forward.
void LineCabin(const BodyShape& fuselage, Hull& hull, Cabin& cabin) {
  ConvexVolume range;
  range.Behind({0, 0, cabin.front}, {0, 0, 1}).Behind({0, 0, cabin.back}, {0, 0, -1});
  cabin.walls = Cut(hull.skin, range).inside;
  MeshData lining = InsideOut(Inflated(cabin.walls, -kLiningDepth));
  for (auto [z, facing] : {std::pair{cabin.front, -1.0f}, {cabin.back, 1.0f}}) {
    Append(lining, Cap(fuselage.RingAt(z, kHullSides / 2), {0, 0, facing}));
  }
  hull.lining = PaintAtlas::Painted(lining, Paint::Rubber, 1);
}

// Lists eight points round a rectangle with its corners cut off. A door of 0.8 by 1.2 has a cut of
// 0.2 * 0.4 = 0.08, so its top front corner becomes (0.32, 0.6) and (0.4, 0.52) from the centre.
// Swapping the cut's axis where the signs differ keeps the points in order round the outline.
std::vector<Vec2> DoorOutline(const DoorDescription& door) {
  const Vec2 half = door.size / 2.0f;
  const float corner = 0.2f * std::min(half.x, half.y);
  std::vector<Vec2> outline;
  for (Vec2 sign : {Vec2(1, 1), Vec2(1, -1), Vec2(-1, -1), Vec2(-1, 1)}) {
    const Vec2 first = sign.x == sign.y ? Vec2(corner, 0) : Vec2(0, corner);
    outline.push_back(door.centre + sign * (half - first));
    outline.push_back(door.centre + sign * (half - (corner - first)));
  }
  return outline;
}

/// The first door swings out on a hinge at its front edge.
void BuildDoor(const DoorDescription& door, const BodyShape& fuselage, Hull& hull, AircraftModel& model) {
  const ConvexVolume volume = SideVolume(DoorOutline(door), -1, 0.05f, 100);
  const auto take = [&](MeshData& layer) {
    CutMesh cut = Cut(layer, volume);
    layer = std::move(cut.outside);
    return std::move(cut.inside);
  };
  const MeshData leaf = take(hull.skin), pane = take(hull.glass);
  // The piece of lining is thrown away, since the leaf gets an inner face of its own below.
  take(hull.lining);
  const bool intoCabin = door.centre.x > model.cabin.back;
  // The lining ends at the cabin's back, so a door behind it would open onto the empty hull. A
  // patch of wall reaching 0.4 past the door on each side is set 0.06 inside the skin to fill the
  // view.
  if (!intoCabin) {
    DoorDescription recess = door;
    recess.size += 0.8f;
    const MeshData wall =
        Cut(fuselage.Skin(kHullRings / 2, kHullSides / 2), SideVolume(DoorOutline(recess), -1, 0.05f, 100)).inside;
    Append(hull.lining, PaintAtlas::Painted(Inflated(wall, -0.06f), Paint::Rubber));
  }
  const float hinge = door.centre.x + door.size.x / 2;
  const auto hang = [&](const std::string& path, MeshData mesh) -> ModelPart& {
    ModelPart& part = model.Part(path);
    part.mesh = std::move(mesh);
    part.pivot = {-fuselage.HalfWidthAt(hinge, door.centre.y), door.centre.y, hinge};
    part.motions = {{.parameter = "doors", .axis = {0, 1, 0}, .degrees = {0, intoCabin ? 55 : 125}}};
    return part;
  };
  Append(hang(kAirframe + "/door", leaf).mesh,
         PaintAtlas::Painted(InsideOut(Inflated(leaf, -0.02f)), Paint::White, 0.75f));
  if (!pane.indices.empty()) hang(kGlass + "/door", AsGlass(pane, 0.5f)).finish = Finish::Glass;
}

/// A picture that hugs the right side.
MeshData SideDecal(const BodyShape& fuselage, Vec2 centre, Vec2 size, int rows, Cell cell) {
  MeshData decal;
  for (int row = 0; row <= rows; ++row) {
    for (float u : {0.0f, 1.0f}) {
      const float v = static_cast<float>(row) / static_cast<float>(rows);
      MeshVertex vertex = fuselage.SideAt(centre.x + (u - 0.5f) * size.x, centre.y + (0.5f - v) * size.y);
      // A window keeps to the middle of its cell, where the mipmaps don't mix it with its neighbours.
      vertex.uv = cell == Cell::CabinWindow ? Vec2(u, v) * 0.5f + 0.25f : Vec2(u, v);
      AddVertex(decal, vertex);
    }
  }
  JoinRows(decal, 2);
  // The picture is flat between rows while the skin bulges, so it is lifted further than
  // kDecalHeight. A single row rises with its size: 0.5 high gives 0.012 + 0.01 = 0.022. Several
  // rows follow the curve and take a fixed 0.032.
  return PaintAtlas::OnCell(Inflated(decal, kDecalHeight + (rows > 1 ? 0.02f : size.y * 0.02f)), cell);
}

void BuildCabinWindows(const AircraftDescription& aircraft, const BodyShape& fuselage, AircraftModel& model) {
  if (aircraft.cabinWindows.empty()) return;
  MeshData windows;
  for (const WindowRow& row : aircraft.cabinWindows) {
    // Steps backwards from the front, so the pitch has to be positive for the loop to end. A
    // window too near a door is left out on both sides, because the row is mirrored afterwards. A
    // door 0.8 wide at z = 5 clears the windows between 4.25 and 5.75 if the row crosses its
    // height.
    for (float z = row.front; z >= row.back; z -= row.pitch) {
      const auto inTheWay = [&](const DoorDescription& door) {
        return std::abs(door.centre.x - z) < door.size.x / 2 + 0.35f &&
               std::abs(door.centre.y - row.y) < door.size.y / 2;
      };
      if (std::ranges::any_of(aircraft.doors, inTheWay)) continue;
      Append(windows, SideDecal(fuselage, {z, row.y}, Vec2(0.98f, 1.3f) * row.height, 1, Cell::CabinWindow));
    }
  }
  model.Part(kCabinWindows).mesh = WithMirrorImage(windows);
  const WindowRow& row = aircraft.cabinWindows.front();
  const float z = glm::mix(row.front, row.back, 0.82f), height = fuselage.SectionAt(z).halfWidth * 0.9f;
  model.Part(kCargoDoor).mesh =
      Mirrored(SideDecal(fuselage, {z, row.y + height * 0.2f}, {height * 1.3f, height}, 6, Cell::CargoDoor));
}

}  // namespace

void BuildFuselage(const AircraftDescription& aircraft, AircraftModel& model) {
  const BodyShape fuselage(aircraft.fuselage);
  const CockpitDescription& cockpit = aircraft.cockpit;
  const MeshData whole = fuselage.Skin(kHullRings, kHullSides);
  const float frameSpacing = 0.6f + aircraft.Length() / 22;
  // The chart is made from the whole skin, so pieces cut out later keep their place in the paint.
  // The distant shape below also needs the uncut skin, since CoarseLoft depends on regular rings.
  const int chart = model.atlas.Add({Paint::Body, true, whole, BodySeams(whole, kHullSides + 1, frameSpacing)});
  Hull hull{PaintAtlas::OnChart(whole, chart), {}, {}};
  model.Part(kAirframe);
  model.Part(kGlass).finish = Finish::Glass;
  model.AddDistant(CoarseLoft(hull.skin, kHullSides + 1, 10, 8));
  model.AddDistant(EndCaps(aircraft.fuselage, fuselage, 8));

  Cabin& cabin = model.cabin;
  cabin.front = CockpitLayout(cockpit).z + 0.5f;
  cabin.back = cockpit.eye.z - (cockpit.style == CockpitStyle::Airliner ? 1.2f : 0.45f);
  for (const WindowDescription& window : cockpit.windows) {
    for (Vec2 corner : window.outline) {
      // Widens the cabin until it holds the windows with some room to spare, but not past the
      // nose. With a front of 4.5, a corner at 4.8 moves it to 4.85. This has to be settled before
      // the canopy, lining and door are built, as they read these limits.
      cabin.front = std::min(std::max(cabin.front, corner.x + 0.05f), fuselage.Front());
      cabin.back = std::min(cabin.back, corner.x - 0.1f);
    }
  }
  CutWindows(aircraft, hull, cabin);
  if (cockpit.canopy) BuildCanopy(aircraft, fuselage, hull, model);
  if (cockpit.crewed) LineCabin(fuselage, hull, cabin);
  if (!aircraft.doors.empty()) BuildDoor(aircraft.doors.front(), fuselage, hull, model);
  BuildCabinWindows(aircraft, fuselage, model);

  model.AddFixed(hull.skin);
  model.AddFixed(hull.lining);
  model.AddFixed(EndCaps(aircraft.fuselage, fuselage, kHullSides));
  // The glass is tinted last, when the windows and windscreen have been gathered and the door has
  // taken its pane.
  model.Part(kGlass).mesh = AsGlass(hull.glass, cockpit.style == CockpitStyle::Airliner ? 0.85f : 0.5f);
}

void BuildBody(const BodyDescription& body, AircraftModel& model) {
  const BodyShape shape(body);
  // Bodies with a half width under 0.2 get fewer sides and no distant shape. The description needs
  // at least one section for the maximum to exist.
  const float girth = std::ranges::max(body.sections, {}, &BodySection::halfWidth).halfWidth;
  const bool slender = girth < 0.2f;
  const int sides = slender ? 8 : 16;
  MeshData skin = Placed(shape.Skin(slender ? 8 : 12, sides), {body.x, 0, 0});
  const bool decorated = body.paint == Paint::Body || body.paint == Paint::Engine;
  skin = decorated ? PaintAtlas::OnChart(skin, model.atlas.Add({body.paint, false, skin, {}, 0.6f}))
                   : PaintAtlas::Painted(skin, body.paint);
  const auto paired = [&](const MeshData& mesh) { return body.x == 0 ? mesh : WithMirrorImage(mesh); };
  if (!slender) model.AddDistant(paired(CoarseLoft(skin, static_cast<size_t>(sides) + 1, 4, 4)));
  // The end caps join after the coarse copy is taken, because they would break the rings of sides
  // + 1 points that it reads. A body off the centre line is then mirrored, and both copies share
  // the same paint.
  Append(skin, Placed(EndCaps(body, shape, sides), {body.x, 0, 0}));
  model.AddFixed(paired(skin));
}

}  // namespace kv::bake
