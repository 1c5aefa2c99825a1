/*
 * Turns each wing description into meshes and moving parts of the aircraft model. BuildWings makes
 * one builder per wing; its Build first puts the skin on the atlas, since later skin patches need
 * the chart's number, then fills the span from root to tip with plain and hinged sections. Fixed
 * pieces carry their mirror image in the same mesh, while moving ones go through Hang, which makes
 * a separate part for each side. The description places surfaces by fractions of the span, whereas
 * the section builders work in metres along the WingShape. A wing that asks for a fairing also
 * gets a bulge round its root.
 */
#include <algorithm>
#include <cmath>

#include "bake/aircraft/model/aircraft_model.h"
#include "bake/aircraft/model/wing_shape.h"

namespace kv::bake {
namespace {

constexpr float kLargeWing = 11;  // Metres from root to tip; beyond it flaps slide back on tracks.
// A fraction of the wing's chord, shared by Seams and AddSpoiler so that the painted gap frames
// the panel.
constexpr float kSpoilerChord = 0.13f;

/// Builds one wing, tailplane or fin, and its twin on the left.
class WingBuilder {
 public:
  // Keeps references to `wing` and `model`, so both must outlive the builder. A full ring has
  // `steps_` points on each side of the nose: 2 * 8 + 1 = 17 on a wing, 13 on a tailplane or fin.
  WingBuilder(const WingDescription& wing, std::string name, bool isFabric, AircraftModel& model)
      : wing_(wing),
        shape_(wing),
        name_(std::move(name)),
        isFabric_(isFabric),
        model_(model),
        steps_(wing.role == WingRole::Wing ? 8 : 6) {}

  void Build() {
    AddChart();
    std::vector<SurfaceDescription> hinged;
    for (SurfaceDescription surface : wing_.surfaces) {
      surface.from *= wing_.Length();
      // A surface that takes the whole chord also takes the rounded tip, which would otherwise be
      // built as a fixed section and stay behind when the surface turns.
      surface.to = surface.chord >= 1 ? shape_.Length() : surface.to * wing_.Length();
      if (surface.kind == SurfaceKind::Spoiler)
        AddSpoiler(surface);
      else
        hinged.push_back(surface);
    }
    // Sections are laid outwards from the root, and `reached` is where the last one ended. With
    // surfaces from 1 to 4 m and 4 to 7 m on an 8 m shape, plain sections fill 0 to 1 and 7 to 8.
    // Hinged surfaces must not overlap, or their skins would be built twice; spoilers may, as they
    // lie on top.
    std::ranges::sort(hinged, {}, &SurfaceDescription::from);
    float reached = 0;
    for (const SurfaceDescription& surface : hinged) {
      AddPlainSection(reached, surface.from);
      AddHingedSection(surface);
      reached = surface.to;
    }
    AddPlainSection(reached, shape_.Length());
  }

 private:
  // Reads `chart_`, so AddChart has to run first.
  MeshData Skin(float from, float to, const std::vector<float>& around) const {
    return PaintAtlas::OnChart(shape_.Patch(from, to, around), chart_);
  }
  MeshData Paired(const MeshData& mesh) const { return wing_.mirrored ? WithMirrorImage(mesh) : mesh; }

  void AddChart() {
    const std::vector<float> around = WingShape::AroundNose(1, steps_);
    Chart chart{wing_.paint, false, shape_.Patch(0, shape_.Length(), around), Seams(),
                wing_.role == WingRole::Fin ? 1 : 0.65f};
    const MeshData whole = chart.surface;
    // The patch is stored in rows of `around.size()` vertices, so the remainder finds a vertex's
    // place round the section. Red then holds its distance from the leading edge as a fraction of
    // the chord. `whole` was copied beforehand, so the distant mesh keeps its own colours.
    for (size_t i = 0; i < whole.colors.size(); ++i) chart.surface.colors[i].r = std::abs(around[i % around.size()]);
    chart_ = model_.atlas.Add(std::move(chart));
    model_.AddDistant(
        Paired(CoarseLoft(PaintAtlas::OnChart(whole, chart_), around.size(), wing_.role == WingRole::Wing ? 5 : 3, 4)));
  }

  std::vector<std::vector<Vec2>> Seams() const {
    std::vector<std::vector<Vec2>> seams;
    const float length = wing_.Length();
    const auto across = [&](float along, float from, float to) {
      seams.push_back({shape_.VertexAt(along, from).uv, shape_.VertexAt(along, to).uv});
    };
    // Stops at every station because the taper can change at a rib, where one straight line would
    // drift off the given fraction of the chord.
    const auto lengthwise = [&](float from, float to, float around) {
      std::vector<Vec2>& seam = seams.emplace_back();
      for (float along : shape_.Stations(from, to)) seam.push_back(shape_.VertexAt(along, around).uv);
    };
    for (float side : {1.0f, -1.0f}) {
      lengthwise(0, length, side * 0.14f);
      // Fabric gets a line about every 0.27 m, back to the trailing edge: 5.4 m makes 20 bays with
      // 19 lines between them. Other skins have a fixed number of bays, whose lines end at 0.58 of
      // the chord.
      const float bays = isFabric_ ? std::round(length / 0.27f) : wing_.role == WingRole::Wing ? 6 : 3;
      for (float bay = 1; bay < bays; ++bay) across(length * bay / bays, 0, side * (isFabric_ ? 1 : 0.58f));
      across(length, 0, side);
      for (const SurfaceDescription& surface : wing_.surfaces) {
        if (surface.chord >= 1 || (surface.kind == SurfaceKind::Spoiler && side < 0)) continue;
        const bool spoiler = surface.kind == SurfaceKind::Spoiler;
        // For a flap with a chord of 0.3, the gap runs from 0.7 to 1; a spoiler given the same
        // chord lies just ahead, from 0.57 to 0.7.
        const float back = spoiler ? 1 - surface.chord : 1, front = back - (spoiler ? kSpoilerChord : surface.chord);
        // Drawn twice: a gap is darker than a row of rivets.
        for (int pass = 0; pass < 2; ++pass) {
          lengthwise(surface.from * length, surface.to * length, side * front);
          for (float end : {surface.from, surface.to}) across(end * length, side * front, side * back);
        }
      }
    }
    return seams;
  }

  /// A wall across the section at one station; `facing` is 1 towards the tip.
  MeshData Rib(float along, const std::vector<float>& around, float facing) const {
    Ring ring;
    for (float place : around) ring.push_back(shape_.VertexAt(along, place).position);
    // A centimetre's step along the span gives the direction of the wall. Dropping z keeps it
    // facing straight sideways on a swept wing.
    const Vec3 outwards = (shape_.ChordPoint(along + 0.01f, 0.5f) - shape_.ChordPoint(along, 0.5f)) * Vec3(1, 1, 0);
    return PaintAtlas::Painted(Cap(ring, outwards * facing), wing_.paint, 0.7f);
  }

  void AddPlainSection(float from, float to) {
    // Skips the empty or tiny gap between surfaces that touch, where rounding may leave `to`
    // slightly off `from`.
    if (to - from < 1e-3f) return;
    MeshData mesh = Skin(from, to, WingShape::AroundNose(1, steps_));
    // Starts at the trailing edge and needs no -1 at the end, since the profile has no thickness
    // there and both sides meet in one point.
    const std::vector<float> rear = {1, 0.75f, 0.55f, -0.55f, -0.75f};
    if (from > 0) Append(mesh, Rib(from, rear, -1));
    if (to < shape_.Length()) Append(mesh, Rib(to, rear, 1));
    model_.AddFixed(Paired(mesh));
  }

  void AddHingedSection(const SurfaceDescription& surface) {
    if (surface.chord >= 1) {
      const std::vector<float> around = WingShape::AroundNose(1, steps_);
      MeshData slab = Skin(surface.from, surface.to, around);
      Append(slab, Rib(surface.from, around, -1));
      const Vec3 pivot = shape_.ChordPoint(surface.from, 0.5f);
      // The far end borrows the pivot's z, so the axis has no sweep even if the surface has.
      return Hang(surface, slab, pivot, Vec3(Vec2(shape_.ChordPoint(surface.to, 0.5f)), pivot.z));
    }
    const float hinge = 1 - surface.chord, middle = (hinge + 1) / 2;
    MeshData fixed = Skin(surface.from, surface.to, WingShape::AroundNose(hinge, steps_));
    // Going from bottom to top carries on the loop that the skin began, so this wall faces
    // backwards into the gap.
    Append(fixed, PaintAtlas::Painted(shape_.Patch(surface.from, surface.to, {-hinge, hinge}), Paint::Dark));
    model_.AddFixed(Paired(fixed));

    MeshData mesh = Skin(surface.from, surface.to, {1, middle, hinge});
    Append(mesh, Skin(surface.from, surface.to, {-hinge, -middle, -1}));
    std::vector<Ring> nose;
    for (float along : shape_.Stations(surface.from, surface.to)) {
      const Vec3 top = shape_.VertexAt(along, hinge).position, bottom = shape_.VertexAt(along, -hinge).position;
      // The middle point goes forward by 0.6 of the depth at the hinge, so a depth of 0.1 m gets a
      // nose 0.06 m long.
      nose.push_back({top, (top + bottom) / 2.0f + Vec3(0, 0, glm::distance(top, bottom) * 0.6f), bottom});
    }
    Append(mesh, PaintAtlas::Painted(Loft(nose), wing_.paint, 0.85f));
    Append(mesh, Rib(surface.from, {1, hinge, -hinge}, -1));
    Append(mesh, Rib(surface.to, {1, hinge, -hinge}, 1));
    // Must come before Hang, which copies the mesh into the parts.
    if (surface.kind == SurfaceKind::Flap && wing_.Length() > kLargeWing) AddFlapTracks(surface, mesh);
    Hang(surface, mesh, shape_.ChordPoint(surface.from, hinge), shape_.ChordPoint(surface.to, hinge));
  }

  /// Canoe fairings under the wing, whose tails droop with the flap.
  void AddFlapTracks(const SurfaceDescription& flap, MeshData& flapMesh) {
    const float size = wing_.Length() / 90 + 0.04f;
    const bool isInboard = flap.from < wing_.Length() * 0.25f;
    for (float fraction : isInboard ? std::vector{0.72f} : std::vector{0.25f, 0.75f}) {
      const float along = glm::mix(flap.from, flap.to, fraction);
      // A negative place is on the underside, so `chord - 1` is the hinge line seen from below.
      const Vec3 middle = shape_.VertexAt(along, flap.chord - 1).position - Vec3(0, size * 0.35f, 0);
      const auto half = [&](const std::vector<Vec2>& profile) {
        return PaintAtlas::Painted(Placed(Revolve(profile, 6), middle, Quat(), Vec3(0.65f, 1.15f, 1) * size),
                                   wing_.paint);
      };
      // In units of `size`, the tail ends 1.5 beyond the trailing edge. With a size of 0.24 m and
      // a flap 1.2 m deep, it is 1.2 / 0.24 + 1.5 = 6.5 long. The two halves overlap around the
      // hinge, so the fairing stays joined as the flap droops.
      const float tail = flap.chord * shape_.ChordAt(along) / size + 1.5f;
      model_.AddFixed(Paired(half({{0, 7}, {0.75f, 4}, {1, 0}, {0, -1.5f}})));
      Append(flapMesh, half({{0, 1.5f}, {1, 0}, {0.85f, -tail * 0.65f}, {0, -tail}}));
    }
  }

  /// A spoiler's `chord` is that of the flap behind it.
  void AddSpoiler(const SurfaceDescription& surface) {
    const float back = 1 - surface.chord, front = back - kSpoilerChord;
    const MeshData panel = Skin(surface.from, surface.to, {back, front});
    // Stands the panel off the skin, which continues beneath it: 0.024 m on a 15 m wing. The
    // inside-out copy gives it a back to show when raised.
    MeshData mesh = Inflated(panel, 0.012f + wing_.Length() * 0.0008f);
    Append(mesh, PaintAtlas::Painted(InsideOut(mesh), wing_.paint, 0.8f));
    Hang(surface, mesh, shape_.VertexAt(surface.from, front).position, shape_.VertexAt(surface.to, front).position);
  }

  /// Makes a part of each side. Its x axis lies along the hinge, pointing so that the components' default sense of
  /// rotation moves it the way that a pilot expects.
  void Hang(const SurfaceDescription& surface, const MeshData& mesh, Vec3 root, Vec3 tip) {
    // Counts surfaces, not parts, so that the left and right parts of one surface share a number.
    ++count_;
    for (float side : wing_.mirrored ? std::vector{1.0f, -1.0f} : std::vector{1.0f}) {
      const Vec3 mirror(side, 1, 1), outwards = glm::normalize(tip - root) * mirror;
      std::string path = kAirframe;
      ModelPart* part = nullptr;
      const auto hinge = [&](const char* name, Role role, Vec3 axis) {
        // The path grows with each call, so an elevon's elevator becomes a child of its aileron,
        // and a ruddervator's of its rudder. The mesh goes to the last part made and follows both
        // hinges. A new kind of surface needs a branch below, as `part` is null until a hinge is
        // made.
        path += "/" + name_ + "_" + name + "_" + std::to_string(count_) + (side > 0 ? "_right" : "_left");
        part = &model_.Part(path);
        part->pivot = root * mirror;
        part->role = role;
        // An axis parallel to z would leave this product with no length to normalise.
        const Vec3 up = glm::normalize(glm::cross(Vec3(0, 0, 1), axis));
        part->rotation = LookRotation(glm::cross(axis, up), up);
      };
      const SurfaceKind kind = surface.kind;
      const bool isCanard = wing_.role == WingRole::Tailplane && root.z > 0;
      // Ailerons have axes that run opposite ways across the aircraft, so one sign of angle raises
      // one and lowers the other. Multiplying by `side`, as elevators and flaps do, points both
      // axes to the right, so that they move together.
      if (kind == SurfaceKind::Aileron || kind == SurfaceKind::Elevon) hinge("aileron", Role::Aileron, -outwards);
      if (kind == SurfaceKind::Rudder || kind == SurfaceKind::Ruddervator)
        hinge("rudder", Role::Rudder, outwards.y > 0 ? outwards : -outwards);
      if (kind == SurfaceKind::Elevator || kind == SurfaceKind::Elevon || kind == SurfaceKind::Ruddervator) {
        // A tailplane ahead of the origin pitches the aircraft the other way, so its axis is
        // reversed.
        hinge("elevator", Role::Elevator, outwards * (isCanard ? -side : side));
      }
      if (kind == SurfaceKind::Spoiler) hinge("spoiler", Role::Spoiler, outwards * side);
      if (kind == SurfaceKind::Flap) {
        hinge("flap", Role::None, outwards * side);
        // A flap chord of 0.3 on a local chord of 2.5 m slides 0.3 * 2.5 * 0.4 = 0.3 m back. On a
        // smaller wing the offset is zero and the flap only turns.
        const float slide = wing_.Length() > kLargeWing ? surface.chord * shape_.ChordAt(surface.to) * 0.4f : 0;
        part->motions = {{.parameter = "flaps", .degrees = {0, -32}, .toOffset = Vec3(0, -0.22f, -1) * slide}};
      }
      part->mesh = side > 0 ? mesh : Mirrored(mesh);
      if (kind == SurfaceKind::Elevator && surface.chord < 1 && side > 0) AddTrimTab(surface, *part);
    }
  }

  void AddTrimTab(const SurfaceDescription& surface, const ModelPart& elevator) {
    // `surface` is already in metres here: an elevator from 0 to 3 m has its tab from 0.3 to 1.35
    // m. The tab hangs behind the trailing edge instead of being cut out of the skin.
    const float from = Lerp(surface.from, surface.to, 0.1f), to = Lerp(surface.from, surface.to, 0.45f);
    const Vec3 root = shape_.ChordPoint(from, 1), tip = shape_.ChordPoint(to, 1),
               back = -kForward * shape_.ChordAt(to) * 0.055f;
    ModelPart& tab = model_.Part(elevator.path + "/trim_tab");
    AddQuad(tab.mesh, root, tip, tip + back, root + back);
    tab.mesh = PaintAtlas::Painted(DoubleSided(tab.mesh), wing_.paint, 0.95f);
    tab.pivot = root;
    tab.rotation = FromToRotation(kRight, tip - root);
    tab.role = Role::TrimTab;
  }

  const WingDescription& wing_;
  WingShape shape_;
  std::string name_;
  bool isFabric_;
  AircraftModel& model_;
  int steps_;
  int chart_ = 0;
  int count_ = 0;
};

/// The bulge that blends a wing's root into the belly, or into the roof for a high wing.
BodyDescription RootFairing(const WingDescription& wing, const BodyShape& fuselage) {
  const WingRib& root = wing.ribs.front();
  const BodySection hull = fuselage.SectionAt(root.leadingEdge.z - root.chord / 2);
  const float height = hull.top - hull.bottom, y = root.leadingEdge.y;
  // The wing counts as high when its root lies above the middle of the hull, measured halfway
  // along the root chord. For a hull from -1 to 1, a root at -0.6 gives a fairing from -1.1 to
  // -0.2, and one at 0.7 gives 0.26 to 1.14.
  const bool high = y > hull.bottom + height / 2;
  const float bottom = high ? y - height * 0.22f : hull.bottom - height * 0.05f;
  const float top = high ? hull.top + height * 0.07f : y + height * 0.2f;
  BodyDescription fairing;
  fairing.paint = high ? Paint::Body : Paint::Belly;
  // `along` is in root chords behind the leading edge, so the bulge starts 0.22 of a chord ahead
  // of the wing and tapers out 0.4 behind it.
  for (auto [along, size] :
       {std::pair{-0.22f, 0.4f}, {-0.05f, 0.78f}, {0.2f, 0.98f}, {0.8f, 1.0f}, {1.08f, 0.84f}, {1.4f, 0.4f}}) {
    const float middle = (top + bottom) / 2, half = (top - bottom) / 2 * size, squareness = 1.4f + 1.5f * size;
    fairing.sections.push_back({root.leadingEdge.z - along * root.chord, middle - half, middle + half,
                                hull.halfWidth * (high ? 0.95f : 1.05f) * size, 0.5f, squareness,
                                high ? 2.2f : squareness});
  }
  return fairing;
}

}  // namespace

void BuildWings(const AircraftDescription& aircraft, AircraftModel& model) {
  for (size_t i = 0; i < aircraft.wings.size(); ++i) {
    const WingDescription& wing = aircraft.wings[i];
    // The index keeps part names distinct between wings, since each builder counts its surfaces
    // from one again.
    WingBuilder(wing, "wing" + std::to_string(i), aircraft.cockpit.open, model).Build();
    if (wing.fairing) BuildBody(RootFairing(wing, BodyShape(aircraft.fuselage)), model);
  }
}

}  // namespace kv::bake
