/*
 * Builds the cockpit's interior as one fixed mesh, with separate child parts for the controls that
 * move. The layout and the hull's width at each height decide where things go, and most positions
 * are offsets from the pilot's eye. Panel, consoles, stick and levers are made for every aircraft;
 * the lining, floor and crew only for a crewed one. The lining reads the model's cabin, which must
 * be filled beforehand. What is to be seen from outside goes to the airframe instead, painted from
 * the atlas.
 */
#include <algorithm>

#include "bake/aircraft/model/aircraft_model.h"
#include "bake/aircraft/model/cockpit_layout.h"

namespace kv::bake {
namespace {

// Shared by the lining and the window reveals: the reveals bridge exactly the gap that the
// lining's inset leaves.
constexpr float kWallDepth = 0.022f;

/// The cockpit is drawn unlit, so the light from its windows is baked into the vertices.
MeshData Upholstered(MeshData mesh, Upholstery colour) {
  for (size_t i = 0; i < mesh.colors.size(); ++i) {
    // For unit normals the factor runs from 0.48, facing away from the light, to 1, so it never
    // overflows. It replaces any colour the mesh had before.
    mesh.colors[i] = Vec4(Vec3(0.74f + 0.26f * Dot(mesh.normals[i], Normalized(Vec3(-0.35f, 0.85f, -0.4f)))), 1);
  }
  return WithUv(std::move(mesh), CockpitLayout::UpholsteryUv(colour));
}

// Lives only for one call of Build and keeps references to the description and the model, so both
// must outlast it.
class CockpitBuilder {
 public:
  CockpitBuilder(const AircraftDescription& aircraft, AircraftModel& model)
      : aircraft_(aircraft),
        cockpit_(aircraft.cockpit),
        eye_(cockpit_.eye),
        layout_(cockpit_),
        fuselage_(aircraft.fuselage),
        model_(model) {
    if (cockpit_.canopy) canopy_.emplace(*cockpit_.canopy);
  }

  void Build() {
    // Makes the parent before AddMovingPart hangs children from it.
    model_.Part(kCockpit).finish = Finish::Cockpit;
    AddPanel();
    AddConsoles();
    AddStick();
    AddLevers();
    if (!cockpit_.crewed) return;
    AddWalls();
    AddFloor();
    AddCrew();
    if (cockpit_.style == CockpitStyle::Fighter) AddSight();
  }

 private:
  void Add(const MeshData& mesh) { Append(model_.Part(kCockpit).mesh, mesh); }

  // Half the width available at a height, 2 cm inside the wider of fuselage and canopy. Without a
  // crew there is no hull to fit, so the layout's own half width counts.
  float RoomAt(float z, float y) const {
    if (!cockpit_.crewed) return layout_.halfWidth;
    return std::max(fuselage_.HalfWidthAt(z, y), canopy_ ? canopy_->HalfWidthAt(z, y) : 0) - 0.02f;
  }

  /// The panel's top edge from left to right: an arch that stays inside the hull.
  std::vector<Vec3> PanelArch() const {
    // The hull is measured 0.28 m below the panel's top, which is also the lowest the arch may
    // sink. The result is at least 0.25 m, even in a narrower hull, and at most the layout's half
    // width.
    const float reach = std::min(layout_.halfWidth, std::max(RoomAt(layout_.z, layout_.top - 0.28f), 0.25f));
    const float shoulder = layout_.seatOffset > 0 ? 0.05f : 0.12f;
    std::vector<Vec3> arch;
    for (int i = -10; i <= 10; ++i) {
      // The sine crowds the 21 points towards both ends, where the arch bends most.
      const float across = std::sin(static_cast<float>(i) * kPi / 20);
      // Zero until 0.22 m from the end, then rising to 1 at the end itself. Halfway, at 0.11 m, it
      // is 0.5, and its cube lowers a 0.12 m shoulder by only 0.015 m.
      const float inset = std::max(0.0f, 1 - (1 - std::abs(across)) * reach / 0.22f);
      // From this height the point sinks in 5 mm steps until the hull is wide enough for it. The
      // limit of 0.28 m ends the search where the hull never is.
      float y = layout_.top - shoulder * inset * inset * inset;
      while (y > layout_.top - 0.28f && RoomAt(layout_.z, y) < std::abs(across) * reach) y -= 0.005f;
      arch.emplace_back(across * reach, y, layout_.z);
    }
    return arch;
  }

  void AddPanel() {
    const std::vector<Vec3> arch = PanelArch();
    MeshData panel;
    // The glareshield's shade fades over the first few centimetres.
    for (auto [drop, light] : {std::pair{0.0f, 0.55f}, {0.05f, 1.0f}, {CockpitLayout::kPanelHeight, 0.8f}}) {
      for (Vec3 point : arch) {
        // The clamp keeps the foot straight: an arch corner that starts 0.12 m lower would
        // otherwise end 0.12 m below the rest.
        point.y = std::max(point.y - drop, layout_.top - CockpitLayout::kPanelHeight);
        // The UV comes from the place on the panel, not from the row or column, so the arch crops
        // the instruments' picture and does not bend it.
        AddVertex(panel, {point, -kForward, layout_.PanelUv({point.x, point.y - layout_.top}), Vec4(Vec3(light), 1)});
      }
    }
    JoinRows(panel, arch.size());
    Add(panel);

    // Each ring is the arch scaled in x and shifted in y and z. They run from 0.34 m ahead of the
    // panel, over a lip 5 cm behind it, to the arch itself, so the last ring meets the panel
    // without a gap.
    std::vector<Ring> rings;
    for (Vec3 offset : {Vec3(0.8f, -0.09f, 0.34f), Vec3(0.98f, 0.012f, 0.1f), Vec3(1, 0.028f, -0.03f),
                        Vec3(1, 0.016f, -0.05f), Vec3(1, 0.004f, -0.035f), Vec3(1, 0, 0)}) {
      Ring& ring = rings.emplace_back();
      for (Vec3 point : arch) ring.emplace_back(point.x * offset.x, point.y + offset.y, point.z + offset.z);
    }
    const MeshData glareshield = Loft(rings);
    Add(Upholstered(glareshield, Upholstery::Glareshield));
    if (!cockpit_.crewed || cockpit_.style == CockpitStyle::Airliner) return;
    // A simpler copy for the airframe. It is narrower, 3 cm lower and 8 cm further forward than
    // the interior's panel, so the two do not lie in the same plane.
    MeshData seenFromOutside = CoarseLoft(glareshield, arch.size(), 3, 8);
    Append(seenFromOutside, CoarseLoft(panel, arch.size(), 2, 8));
    model_.AddFixed(
        PaintAtlas::Painted(Placed(seenFromOutside, {0, -0.03f, 0.08f}, Quat(), {0.94f, 1, 1}), Paint::Rubber));
  }

  /// A box whose top is covered in switches.
  void AddConsole(Vec3 centre, Vec3 size, bool overhead = false) {
    Add(Upholstered(Box(centre, size), Upholstery::Frame));
    const Vec3 half = size / 2.0f;
    MeshData face;
    // The switches float 2 mm off the box, since two faces in one plane would flicker. For an
    // overhead console the negative scale below puts them under the box.
    const float y = half.y + 0.002f;
    AddQuad(face, {-half.x, y, -half.z}, {-half.x, y, half.z}, {half.x, y, half.z}, {half.x, y, -half.z},
            CockpitLayout::ConsoleUv({0, 0}), CockpitLayout::ConsoleUv({1, 1}));
    Add(Placed(face, centre, Quat(), {1, overhead ? -1 : 1, 1}));
  }

  void AddConsoles() {
    const float y = eye_.y - 0.66f, z = eye_.z + 0.3f;
    // Side-by-side seats share one console, 0.7 of the seat offset wide but at most 0.34 m. A
    // single seat has one on each side, 0.1 m in from the hull and no nearer the middle than 0.24
    // m.
    if (layout_.seatOffset > 0) {
      AddConsole({0, y, z}, {std::min(layout_.seatOffset * 0.7f, 0.34f), 0.3f, 0.68f});
    } else {
      const float x = std::max(RoomAt(z, eye_.y - 0.5f) - 0.1f, 0.24f);
      for (float side : {-1.0f, 1.0f}) AddConsole({side * x, y, z}, {0.17f, 0.3f, 0.68f});
    }
    if (cockpit_.style == CockpitStyle::Airliner) {
      // Hangs 0.42 m above the eye, or 0.1 m under the roof where that is lower.
      AddConsole({0, std::min(eye_.y + 0.42f, fuselage_.SectionAt(eye_.z + 0.2f).top - 0.1f), eye_.z - 0.1f},
                 {layout_.seatOffset, 0.05f, 0.7f}, true);
    }
  }

  // `mesh` is modelled round its own origin and moved to the pivot here, because parts store their
  // meshes in the aircraft's frame. A name used twice would replace the earlier part's mesh and
  // motions.
  void AddMovingPart(const std::string& name, Vec3 pivot, const MeshData& mesh, std::vector<Motion> motions) {
    ModelPart& part = model_.Part(kCockpit + "/" + name);
    part.pivot = pivot;
    part.mesh = Placed(mesh, pivot);
    // Set on each child, because a new part starts as Livery and would then be resolved against
    // the atlas.
    part.finish = Finish::Cockpit;
    part.motions = std::move(motions);
  }

  void AddStick() {
    if (!cockpit_.yoke) {
      MeshData stick =
          Upholstered(Tube({{0, 0, 0}, {0, 0.3f, 0.03f}, {0, 0.42f, 0}}, Vec2(0.011f), 8), Upholstery::Steel);
      Append(stick, Upholstered(Tube({{0, 0.41f, 0}, {0, 0.47f, 0.004f}, {0, 0.52f, 0.016f}}, {0.017f, 0.021f}, 10),
                                Upholstery::Grip));
      Append(stick, Upholstered(Ellipsoid({0, 0.527f, 0.016f}, {0.022f, 0.022f, 0.028f}, 10), Upholstery::Grip));
      Append(stick, Upholstered(Ellipsoid({-0.008f, 0.54f, -0.005f}, Vec3(0.006f), 8), Upholstery::Red));
      // The elevator motion names no axis and so turns about the default, x.
      return AddMovingPart("stick", eye_ + Vec3(0, -0.85f, 0.47f), stick,
                           {{.parameter = "joystick_aileron", .axis = kForward, .degrees = {12, -12}},
                            {.parameter = "joystick_elevator", .degrees = {-11, 11}}});
    }
    MeshData horn = Tube({{0, 0, 0}, {0.08f, -0.012f, 0}, {0.118f, 0, 0}, {0.13f, 0.04f, 0}, {0.122f, 0.1f, 0}},
                         {0.013f, 0.016f}, 8);
    Append(horn, Ellipsoid({0.122f, 0.1f, 0}, Vec3(0.018f), 8));
    MeshData yoke = Upholstered(WithMirrorImage(horn), Upholstery::Grip);
    Append(yoke, Upholstered(Ellipsoid({0, 0.004f, 0}, {0.045f, 0.032f, 0.025f}, 10), Upholstery::Frame));
    // The column reaches 0.3 m ahead of the yoke, to 0.82 m ahead of the eye. Pulled back 6 cm it
    // still ends at 0.76 m, beyond a panel at 0.64 or 0.68 m.
    Append(yoke, Upholstered(Cylinder(Vec3(0), {0, 0, 0.3f}, 0.013f, 0.013f), Upholstery::Frame));
    for (float side : {-1.0f, 1.0f}) {
      AddMovingPart(side < 0 ? "yoke_left" : "yoke_right", {side * layout_.seatOffset, eye_.y - 0.405f, eye_.z + 0.52f},
                    yoke,
                    {{.parameter = "joystick_aileron", .axis = kForward, .degrees = {45, -45}},
                     {.parameter = "joystick_elevator", .fromOffset = {0, 0, -0.06f}, .toOffset = {0, 0, 0.06f}}});
    }
  }

  /// A row of levers at the foot of the panel, between the seats or under a lone pilot's left hand.
  void AddLevers() {
    // `lever` moves this along by its width and a 12 mm gap, so the order of the calls is the
    // order in the row, and a lever that is left out leaves no hole.
    float x = layout_.seatOffset > 0 ? -0.075f : -0.3f;
    const auto lever = [&](const std::string& name, Upholstery knob, float width, Vec2 degrees) {
      MeshData mesh = Upholstered(Box({0, 0.06f, 0}, {0.006f, 0.12f, 0.012f}), Upholstery::Steel);
      Append(mesh, Upholstered(Cylinder({-width / 2, 0.125f, 0}, {width / 2, 0.125f, 0}, 0.012f, 0.012f, 10), knob));
      // The rest angle is built into the mesh, and the motion is relative to it: {15, -30} becomes
      // a turn from 0 to -45 degrees. The lever's name doubles as the animator's parameter.
      const Quat rest = AngleAxis(degrees.x, kRight);
      AddMovingPart(name, {x + width / 2, eye_.y - 0.52f, layout_.z - 0.07f}, Placed(mesh, Vec3(0), rest),
                    {{.parameter = name, .degrees = {0, degrees.y - degrees.x}}});
      x += width + 0.012f;
    };
    const auto has = [&](SurfaceKind kind) {
      return std::ranges::any_of(aircraft_.wings, [&](const WingDescription& wing) { return wing.Has(kind); });
    };
    if (has(SurfaceKind::Spoiler)) lever("lever_spoiler", Upholstery::Grip, 0.018f, {15, -30});
    lever("lever_throttle", Upholstery::Wall, 0.05f, {-8, 26});
    // Only the first engine is asked, and further down only the last leg of the gear. The
    // description must have at least one of each, even without a crew.
    if (aircraft_.engines.front().reverser) lever("lever_reverse", Upholstery::Red, 0.018f, {15, -30});
    if (has(SurfaceKind::Flap)) lever("lever_flaps", Upholstery::Blue, 0.022f, {15, -30});
    if (aircraft_.gear.back().retraction != Retraction::Fixed)
      lever("lever_gear", Upholstery::Steel, 0.018f, {15, -30});
    lever("lever_doors", Upholstery::Red, 0.014f, {15, -30});
  }

  void AddWalls() {
    const Cabin& cabin = model_.cabin;
    // The hull is moved inwards and then turned inside out, so that its faces look at the crew.
    MeshData walls = Upholstered(InsideOut(Inflated(cabin.walls, -kWallDepth)), Upholstery::Wall);
    for (size_t i = 0; i < walls.colors.size(); ++i) {
      // Light falls from 1 at eye level to 0.45 at 0.7 m below. A point 0.35 m below and 0.65 m
      // ahead gets 0.725 for its height, times 0.65 for its depth, or about 0.47. This replaces
      // the shade that Upholstered gave.
      const Vec3 offset = walls.positions[i] - eye_;
      // Footwells and whatever lies behind the panel are in the dark.
      const float light =
          Lerp(0.45f, 1.0f, 1 + offset.y / 0.7f) * (offset.y < -0.1f ? Lerp(1.0f, 0.3f, (offset.z - 0.5f) / 0.3f) : 1);
      walls.colors[i] = Vec4(Vec3(light * (0.9f + 0.1f * walls.normals[i].y)), 1);
    }
    Add(walls);
    MeshData reveals;
    // Each edge is joined to its own copy, moved inwards against the hull's normal as the lining
    // was.
    for (const auto& [from, to] : cabin.windowEdges) {
      AddQuad(reveals, from.position, to.position, to.position - to.normal * kWallDepth,
              from.position - from.normal * kWallDepth);
    }
    Add(Upholstered(DoubleSided(reveals), Upholstery::Frame));
    if (canopy_ && !cockpit_.open) {
      // Rails along the canopy's foot give the panel something to stand between.
      const float y = eye_.y - 0.34f;
      std::vector<Ring> rail;
      // Starts 5 cm ahead of the panel, so that no gap shows beside it. Each section is fitted to
      // the hull anew, and its outer edge reaches 1 cm past the free room to tuck in behind the
      // lining.
      for (float z = layout_.z + 0.05f; z > cabin.back; z -= 0.15f) {
        const float x = RoomAt(z, y);
        rail.push_back(
            {{x + 0.01f, y, z}, {x - 0.025f, y, z}, {x - 0.035f, y - 0.02f, z}, {RoomAt(z, y - 0.3f), y - 0.3f, z}});
      }
      Add(Upholstered(WithMirrorImage(InsideOut(Loft(rail))), Upholstery::Wall));
    }
    for (const std::vector<Vec3>& hoop : cabin.canopyHoops)
      Add(Upholstered(Tube(hoop, cockpit_.open ? Vec2(0.009f) : Vec2(0.014f, 0.021f), 8), Upholstery::Frame));
  }

  /// High enough to hide a wing that passes through the fuselage.
  void AddFloor() {
    const float y = eye_.y - 0.74f, front = layout_.z + (cockpit_.style == CockpitStyle::Helicopter ? 0 : 0.5f);
    std::vector<Ring> rows;
    for (float along : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
      // The floor follows the fuselage's width in five rows and ignores the canopy, which RoomAt
      // would count.
      const float z = Lerp(front, model_.cabin.back, along), x = fuselage_.HalfWidthAt(z, y) * 0.98f;
      rows.push_back({{-x, y, z}, {x, y, z}});
    }
    Add(Upholstered(Loft(rows), Upholstery::Glareshield));
  }

  /// What is seen through the glass from outside. The camera is inside the head, where none of it is drawn.
  void AddCrew() {
    const bool isCivil = cockpit_.style == CockpitStyle::Airliner || cockpit_.yoke;
    const Vec3 middle = eye_ + Vec3(0, 0.015f, -0.03f);
    const MeshData head = Ellipsoid(middle, {0.11f, 0.125f, 0.125f}, cockpit_.style == CockpitStyle::Airliner ? 8 : 14);
    // The two planes part off the front of the head below the brow. That piece becomes skin or a
    // dark visor, and the remainder hair or a white helmet.
    const CutMesh face =
        Cut(head, ConvexVolume().Behind(middle + kForward * 0.04f, -kForward).Behind(middle + kUp * 0.04f, kUp));
    const bool helmeted = !isCivil && !cockpit_.open;
    model_.AddFixed(
        PaintAtlas::Painted(Tinted(face.outside, helmeted ? Vec4(1) : Vec4(0.3f, 0.22f, 0.16f, 1)), Paint::White));
    model_.AddFixed(PaintAtlas::Painted(
        Tinted(face.inside, helmeted ? Vec4(0.1f, 0.1f, 0.12f, 1) : Vec4(0.85f, 0.62f, 0.5f, 1)), Paint::White));
    const MeshData chest = Ellipsoid(eye_ + Vec3(0, -0.37f, -0.1f), {0.23f, 0.27f, 0.13f}, 10);
    model_.AddFixed(PaintAtlas::Painted(
        Tinted(chest, isCivil ? Vec4(0.85f, 0.88f, 0.95f, 1) : Vec4(0.33f, 0.38f, 0.27f, 1)), Paint::White));
    // An airliner's crew have no seats in the outside view; other aircraft get one, with a
    // headrest if the cockpit is closed.
    if (cockpit_.style == CockpitStyle::Airliner) return;
    MeshData seat = Box(eye_ + Vec3(0, -0.48f, -0.28f), {0.34f, 0.5f, 0.08f});
    if (!cockpit_.open) Append(seat, Ellipsoid(eye_ + Vec3(0, -0.1f, -0.25f), {0.11f, 0.13f, 0.06f}, 10));
    model_.AddFixed(PaintAtlas::Painted(layout_.seatOffset > 0 ? WithMirrorImage(seat) : seat, Paint::Dark));
  }

  /// The frame of a head-up display, on the glareshield.
  void AddSight() {
    const Vec3 foot(0, layout_.top + 0.02f, layout_.z);
    const MeshData post =
        Tube({foot + Vec3(0.075f, 0, 0), foot + Vec3(0.082f, 0.1f, -0.02f), foot + Vec3(0.07f, 0.17f, -0.035f)},
             {0.0025f, 0.008f}, 6);
    Add(Upholstered(WithMirrorImage(post), Upholstery::Grip));
    Add(Upholstered(Box(foot + Vec3(0, 0.006f, 0.03f), {0.16f, 0.03f, 0.14f}), Upholstery::Grip));
  }

  // Members are initialised in the order they are declared, so `cockpit_` must stay ahead of
  // `eye_` and `layout_`, which read it.
  const AircraftDescription& aircraft_;
  const CockpitDescription& cockpit_;
  Vec3 eye_;
  CockpitLayout layout_;
  BodyShape fuselage_;
  std::optional<BodyShape> canopy_;
  AircraftModel& model_;
};

}  // namespace

void BuildCockpit(const AircraftDescription& aircraft, AircraftModel& model) {
  CockpitBuilder(aircraft, model).Build();
}

}  // namespace kv::bake
