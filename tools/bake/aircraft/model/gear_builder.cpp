/*
 * Builds the landing gear, either as fixed skids or as wheeled legs that move. BuildGear decides
 * from the first leg, then counts the wheels to choose how finely to model them. For each wheeled
 * leg a LegBuilder makes a chain of parts, where each part's path extends that of its parent, so
 * that folding carries the steering, the steering carries the slider and the slider carries the
 * wheels. The chain depends on the order of calls in Build, because path_ changes with each part
 * made.
 */
#include <cmath>

#include "bake/aircraft/model/aircraft_model.h"

namespace kv::bake {
namespace {

// The width also decides the look of the wheel. A spoked wheel of radius 0.4 is 0.14 wide, under
// half its radius, so Wheel gives it a fabric cone. Other wheels are 0.288 wide at that radius and
// get the hub picture.
float TyreWidth(const GearLegDescription& leg) {
  const bool isSpoked = leg.retraction == Retraction::Fixed && leg.wheelRadius > 0.33f && leg.wheelsPerAxle == 1;
  return leg.wheelRadius * (isSpoked ? 0.35f : 0.72f);
}

MeshData Wheel(Vec3 centre, float radius, float width, int sides) {
  constexpr float kRim = 0.58f;
  // The profiles are in units of the wheel, with x as a fraction of the radius and y as a fraction
  // of half the width. They are revolved about z, and the rotation then lays that axis across the
  // aircraft.
  const Vec3 scale(radius, radius, width / 2);
  const Quat rotation = LookRotation(kRight);
  const MeshData tyre =
      sides > 10 ? Revolve({{kRim, 0.8f}, {0.84f, 1}, {1, 0.5f}, {1, -0.5f}, {0.84f, -1}, {kRim, -0.8f}}, sides)
                 : Revolve({{kRim, 1}, {1, 0.7f}, {1, -0.7f}, {kRim, -1}}, sides);
  MeshData mesh = PaintAtlas::Painted(tyre, Paint::Rubber);
  // A narrow wheel has spokes, under a cone of painted fabric.
  const MeshData hub =
      width < radius / 2
          ? PaintAtlas::Painted(Revolve({{0, 1.7f}, {0.8f, 1}}, sides), Paint::Accent)
          : PaintAtlas::OnCell(Placed(PictureDisc(kRim, sides), {0, 0, sides > 10 ? 0.8f : 1}), Cell::Hub);
  Append(mesh, hub);
  // The same hub is flipped along the axle to cover the wheel's other face.
  Append(mesh, Placed(hub, Vec3(0), Quat(), {1, 1, -1}));
  return Placed(mesh, centre, rotation, scale);
}

MeshData Rod(Vec3 from, Vec3 to, float radius, Paint paint, float brightness = 1) {
  return PaintAtlas::Painted(Tube({from, to}, Vec2(radius), 6, glm::normalize(Vec3(0.3f, 0.2f, 1))), paint, brightness);
}

// A teardrop whose sizes are in wheel radii. It is raised by 0.3 and reaches 0.88 down, so it ends
// 0.58 of a radius below the axle and leaves the lowest 0.42 of the tyre in view.
MeshData Spat(const GearLegDescription& leg) {
  const float radius = leg.wheelRadius;
  const MeshData drop =
      Revolve({{0, 1.9f}, {0.35f, 1.75f}, {0.75f, 1.2f}, {1, 0.2f}, {0.85f, -1}, {0.45f, -2.1f}, {0, -2.8f}}, 12);
  return PaintAtlas::Painted(Placed(drop, leg.axle + kUp * radius * 0.3f, Quat(), Vec3(0.68f, 0.88f, 1) * radius),
                             Paint::Body);
}

/// Builds a leg as nested parts: the leg folds, the steering turns, the slider compresses and the wheels roll.
class LegBuilder {
 public:
  // The foot is where the leg meets the axle. For a lone retractable wheel of radius 0.4 at x = 2,
  // the tyre is 0.288 wide and the leg 0.08 thick, so the foot moves in by 0.158 + 0.04 to about x
  // = 1.80. The sign is copied from the axle, so a left wheel's foot moves the other way.
  LegBuilder(const GearLegDescription& leg, size_t index, int wheelSides, AircraftModel& model)
      : leg_(leg),
        index_(index),
        wheelSides_(wheelSides),
        model_(model),
        path_(kAirframe + "/gear_" + leg.name),
        thickness_(leg.wheelRadius * (leg.axles > 1 ? 0.3f : 0.2f)),
        foot_(leg.axle) {
    // A lone main wheel sits beside its leg.
    if (leg.wheelsPerAxle == 1 && leg.axle.x != 0)
      foot_.x -= std::copysign(TyreWidth(leg) * 0.55f + thickness_ * 0.5f, leg.axle.x);
  }

  void Build() {
    if (leg_.retraction != Retraction::Fixed) AddFoldingLeg();
    if (leg_.steers) {
      path_ += "_steering";
      // A steered wheel behind the origin turns about the opposite axis to one in front, so the
      // same steering input swings a tail wheel the other way, as turning the aircraft requires.
      ModelPart& steering = Nested(leg_.axle, LookRotation(leg_.axle.z > 0 ? kUp : -kUp, kForward));
      steering.role = Role::Steering;
    }
    path_ += "_slider";
    ModelPart& slider = Nested(leg_.axle, Quat());
    // Dividing by the leg's height makes the vertical part of the stroke 1, so travel is measured
    // vertically even on a slanted leg. A leg leaning 0.2 over a height of 2 gives (0.1, 1, 0),
    // and a travel of 0.3 moves it 0.15 up or down and 0.015 sideways. The top must be higher than
    // the foot.
    const Vec3 stroke = leg_.retraction == Retraction::Fixed ? kUp : (leg_.top - foot_) / (leg_.top.y - foot_.y);
    slider.motions = {{.parameter = "suspension_" + leg_.name,
                       .fromOffset = -stroke * leg_.travel / 2.0f,
                       .toOffset = stroke * leg_.travel / 2.0f}};
    // On a retractable leg the inner rod reaches 0.7 of the way up, while the outer cylinder comes
    // down to 0.4. The overlap keeps the two from parting as the suspension extends.
    slider.mesh = leg_.retraction == Retraction::Fixed
                      ? SpringLeg()
                      : Rod(foot_, glm::mix(foot_, leg_.top, 0.7f), thickness_ * 0.65f, Paint::Metal, 1.1f);
    if (leg_.spats) Append(slider.mesh, Spat(leg_));
    AddWheels(slider);
  }

 private:
  /// A part at the current path; the next one will be its child.
  ModelPart& Nested(Vec3 pivot, Quat rotation) {
    ModelPart& part = model_.Part(path_);
    part.pivot = pivot;
    part.rotation = rotation;
    part.index = index_;
    // The name is added after the part is made, so the next suffix names a child. A steered
    // folding leg called "nose" yields "gear_nose", then "gear_nose/nose_steering", then
    // "nose_slider" beneath that.
    path_ += "/" + leg_.name;
    return part;
  }

  MeshData SpringLeg() const {
    // The top is raised by half the travel because the whole spring moves with the slider. At the
    // lowest position it has come down to leg_.top and still meets the body.
    const Vec3 buried = leg_.top + kUp * leg_.travel / 2.0f;
    if (leg_.axle.x == 0) return Rod(foot_, buried, thickness_, Paint::Metal, 0.8f);
    const Vec3 knee = glm::mix(foot_, leg_.top, 0.5f) + kUp * (leg_.top.y - foot_.y) * 0.08f;
    const float width = std::min(thickness_, 0.045f);
    return PaintAtlas::Painted(Tube({foot_, knee, buried}, {width * 0.6f, width * 1.7f}, 8), Paint::Body);
  }

  // Has to run before the other parts are made, since they hang from its path. The mesh is drawn
  // with the gear down, which is the zero end of the motion.
  void AddFoldingLeg() {
    const float length = glm::distance(leg_.top, foot_), side = leg_.axle.x < 0 ? -1.0f : 1.0f;
    const Vec3 collar = glm::mix(leg_.top, foot_, 0.6f);
    const bool foldsSideways = leg_.retraction == Retraction::Inward || leg_.retraction == Retraction::Outward;
    MeshData mesh = PaintAtlas::Painted(Cylinder(leg_.top, collar, thickness_, thickness_, 8), Paint::White, 0.85f);
    const Vec3 braceDirection = foldsSideways ? -kRight * side : kForward;
    Append(mesh, Rod(glm::mix(leg_.top, collar, 0.85f), leg_.top + braceDirection * length * 0.45f, thickness_ * 0.45f,
                     Paint::White, 0.8f));
    const Vec3 elbow = glm::mix(collar, foot_, 0.35f) - kForward * thickness_ * 3.0f;
    Append(mesh, PaintAtlas::Painted(
                     Tube({collar, elbow, glm::mix(collar, foot_, 0.8f)}, Vec2(thickness_ * 0.35f), 4, kRight),
                     Paint::Metal, 0.7f));
    if (leg_.axle.x != 0) {
      const Vec3 middle = glm::mix(leg_.top, foot_, 0.3f) + kRight * side * thickness_ * 1.5f;
      const MeshData door = Box(Vec3(0), {0.03f, length * 0.55f, leg_.wheelRadius * 1.5f});
      Append(mesh, PaintAtlas::Painted(Placed(door, middle, LookRotation(kForward, leg_.top - foot_)), Paint::Belly));
    } else if (leg_.axle.z > 0) {
      AddBayDoors(length);
    }
    // About the right axis, a negative angle swings the leg forward and a positive one back.
    // Sideways folding turns about the forward axis instead, where the sign depends on the side:
    // an inward leg turns by -88 on the right and 88 on the left, both towards the middle.
    float degrees = leg_.retraction == Retraction::Forward ? -100.0f : 100.0f;
    if (foldsSideways) degrees = (leg_.retraction == Retraction::Inward ? -88.0f : 88.0f) * side;
    ModelPart& part = Nested(leg_.top, Quat());
    part.mesh = mesh;
    part.motions = {{.parameter = "gear_" + leg_.name,
                     .range = {0, 0.85f},
                     .axis = foldsSideways ? kForward : kRight,
                     .degrees = {0, degrees},
                     .toOffset = kUp * leg_.wheelRadius * 0.6f,
                     .hiddenAtEnd = true}};
  }

  /// Two doors that hang open beside the nose leg and shut after it.
  void AddBayDoors(float length) {
    const float width = leg_.wheelRadius * 0.95f;
    // The doors sit towards the end of the bay into which the leg folds.
    const float shift = length * (leg_.retraction == Retraction::Forward ? 0.25f : -0.25f);
    for (float side : {1.0f, -1.0f}) {
      // The path starts from the airframe and not from path_, so the doors stay with the body
      // while the leg folds. They begin to shut at 0.7 of the gear's motion, before the leg
      // finishes at 0.85.
      ModelPart& door = model_.Part(kAirframe + "/bay_door_" + (side > 0 ? "right" : "left"));
      door.pivot = leg_.top + Vec3(side * width, 0, shift);
      door.mesh = PaintAtlas::Painted(Box(door.pivot - kUp * width * 0.55f, {0.025f, width * 1.3f, length * 0.8f}),
                                      Paint::Belly);
      door.motions = {{.parameter = "gear_" + leg_.name,
                       .range = {0.7f, 1},
                       .axis = kForward,
                       .degrees = {0, -90 * side},
                       .hiddenAtEnd = true}};
    }
  }

  void AddWheels(ModelPart& slider) {
    const float radius = leg_.wheelRadius, width = TyreWidth(leg_);
    const float track = leg_.wheelsPerAxle > 1 ? width / 2 + thickness_ * 1.3f : 0;
    // Half the length of the bogie, which centres the axles on leg_.axle. Two axles with wheels of
    // radius 0.5 lie at 0.575 and -0.575, 2.3 radii apart, so the tyres don't touch.
    const float reach = static_cast<float>(leg_.axles - 1) * radius * 1.15f;
    if (leg_.axles > 1)
      Append(slider.mesh,
             Rod(leg_.axle - kForward * reach, leg_.axle + kForward * reach, thickness_ * 0.8f, Paint::White, 0.7f));
    // Nested lengthens path_, so each wheel's path is built afresh from this copy. Without it the
    // second axle would become a child of the first and roll with it.
    const std::string parent = path_;
    for (int axle = 0; axle < leg_.axles; ++axle) {
      const Vec3 centre = leg_.axle + kForward * (reach - static_cast<float>(axle) * radius * 2.3f);
      MeshData wheels = Wheel(centre + kRight * track, radius, width, wheelSides_);
      if (track > 0) Append(wheels, Wheel(centre - kRight * track, radius, width, wheelSides_));
      if (track > 0 && leg_.axles <= 3)
        Append(wheels,
               PaintAtlas::Painted(Tube({centre - kRight * track, centre + kRight * track}, Vec2(thickness_ * 0.6f), 4),
                                   Paint::Dark));
      // The middle axles of a long bogie are hidden by the others, and not worth a draw call each.
      if (axle > 0 && (axle + 1 < leg_.axles || leg_.axles > 3)) {
        // These wheels join the slider's mesh and don't roll. With two axles both roll, with three
        // the first and last do, and with four or more just the first.
        Append(slider.mesh, wheels);
        continue;
      }
      path_ = parent + "_wheels_" + std::to_string(axle);
      ModelPart& part = Nested(centre, LookRotation(kRight));
      part.mesh = wheels;
      part.role = Role::Wheel;
    }
  }

  const GearLegDescription& leg_;
  size_t index_;
  int wheelSides_;
  AircraftModel& model_;
  std::string path_;
  float thickness_;
  Vec3 foot_;
};

/// A pair of runners on two arched cross tubes.
void BuildSkids(const std::vector<GearLegDescription>& legs, AircraftModel& model) {
  constexpr float kRadius = 0.045f;
  MeshData right;
  std::vector<Vec3> feet;
  for (const GearLegDescription& leg : legs) {
    if (leg.axle.x <= 0) continue;
    // Puts the runner's underside where the bottom of a wheel would be: its centre is one tube
    // radius above that level.
    const Vec3 foot = leg.axle - kUp * (leg.wheelRadius - kRadius);
    const Vec3 shoulder(foot.x * 0.85f, glm::mix(foot.y, leg.top.y, 0.72f), foot.z);
    Append(right,
           Tube({foot, shoulder, {foot.x * 0.62f, leg.top.y - 0.03f, foot.z}, leg.top}, Vec2(kRadius * 0.9f), 8));
    feet.push_back(foot);
  }
  const Vec3 front = feet.front(), back = feet.back() - kForward * 0.4f;
  Append(right, Tube({back, front + kForward * 0.45f, front + Vec3(0, 0.06f, 0.72f), front + Vec3(0, 0.22f, 0.95f)},
                     Vec2(kRadius), 8, kUp));
  for (Vec3 end : {back, front + Vec3(0, 0.22f, 0.95f)}) Append(right, Ellipsoid(end, Vec3(kRadius), 6));
  model.AddFixed(PaintAtlas::Painted(WithMirrorImage(right), Paint::Dark));
}

}  // namespace

void BuildGear(const AircraftDescription& aircraft, AircraftModel& model) {
  if (aircraft.gear.front().skid) return BuildSkids(aircraft.gear, model);
  int wheels = 0;
  for (const GearLegDescription& leg : aircraft.gear) wheels += leg.wheelsPerAxle * leg.axles;
  // Fewer sides offset a larger number of wheels. Two nose wheels and two main legs of four make
  // 10 and get 16 sides, while six on each main leg make 14 and get 10. At 10 or fewer sides,
  // Wheel also uses a simpler tyre profile.
  const int sides = wheels > 20 ? 8 : wheels > 10 ? 10 : 16;
  for (size_t i = 0; i < aircraft.gear.size(); ++i) LegBuilder(aircraft.gear[i], i, sides, model).Build();
}

}  // namespace kv::bake
