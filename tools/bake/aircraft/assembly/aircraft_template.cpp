/*
 * Builds the complete node tree of an aircraft from its description and model, then returns it as
 * data. AssembleAircraft lays down the flight model first, adds a node for each model part, and
 * then links the two by writing part references into the flight model's components. Those links
 * rest on part roles and indices and on the order in which nodes are found. Appearance, lights,
 * effects and sounds follow, and the pilot decides whether the cockpit and cameras or the
 * colliders are left out.
 */
#include "bake/aircraft/assembly/aircraft_template.h"

#include <algorithm>

#include "bake/aircraft/flight/flight_model.h"

namespace kv::bake {
namespace {

const std::string kExteriorRoot = "airplane_model", kCockpitRoot = "cockpit_model";

std::string ReferenceTo(const std::string& path) { return "/" + path; }

bool IsInCockpit(const ModelPart& part) { return part.path.starts_with(kCockpitRoot); }

// Describes one motion of one part for an Animator. Turning and sliding are independent: the axis
// and angles are left out when both angles are 0, and the offsets when they are equal, so a track
// may hold either, both or neither.
Data TrackOf(const ModelPart& part, const Motion& motion) {
  Data track =
      Data::Map({{"parameter", motion.parameter}, {"target", ReferenceTo(part.path)}, {"times", motion.range}});
  if (motion.degrees != Vec2(0)) {
    track["axis"] = motion.axis;
    track["angles"] = motion.degrees;
  }
  if (motion.fromOffset != motion.toOffset) track["offsets"] = Data::List({motion.fromOffset, motion.toOffset});
  track["smooth"] = motion.hiddenAtEnd || motion.parameter == "doors";
  if (motion.hiddenAtEnd) track["hideAbove"] = 0.98f;
  return track;
}

// Adds the node, mesh and animation tracks of one part. The model gives pivots and rotations in
// the aircraft's frame while nodes are relative to their parent, so both are converted with the
// inverse of the parent's rotation.
void AddPart(const AircraftDescription& aircraft, const AircraftModel& model, const ModelPart& part,
             TemplateNode& root) {
  TemplateNode& node = root.Child(part.path);
  const ModelPart* parent = model.Find(part.path.substr(0, part.path.rfind('/')));
  const Quat toParent = parent != nullptr ? Inverse(parent->rotation) : Quat();
  // A cockpit part without a parent in the model hangs from the cockpit root, which AddCockpit
  // places at the eye point. With the eye at (0, 1, 2.5), a pivot at (0, 1.2, 3) becomes (0, 0.2,
  // 0.5). The two places must agree on this origin or the whole cockpit shifts.
  const Vec3 parentPivot = parent != nullptr ? parent->pivot : IsInCockpit(part) ? aircraft.cockpit.eye : Vec3(0);
  node.position = toParent * (part.pivot - parentPivot);
  node.rotation = toParent * part.rotation;
  if (IsInCockpit(part)) node.layer = "KV_COCKPIT";
  // A part without triangles still has its node, so it can act as a pivot for its children or for
  // a motion.
  if (!part.mesh.indices.empty()) {
    const bool isSolid = part.path.starts_with(kAirframe) || part.path == kDistant;
    node.Component("MeshRenderer") = Data::Map({{"mesh", MeshName(aircraft, part)}, {"castShadows", isSolid}});
    // An engine fades only blades that have a material when it starts, which may be before the livery is loaded.
    if (part.path.starts_with(kPropellers))
      node.Component("MeshRenderer")["material"]["shader"] = "KVAircraft-AIRCRAFT-PROPELLER";
  }
  // Cockpit and exterior have separate animators, and the tracks of all parts on one side collect
  // in the same list.
  Data& animator = root.Child(IsInCockpit(part) ? kCockpitRoot : kExteriorRoot).Component("Animator");
  for (const Motion& motion : part.motions) animator["tracks"].Push(TrackOf(part, motion));
}

/// References to the parts that play a role, for one engine, rotor or leg or for the whole aircraft.
Data PartsWith(const AircraftModel& model, Role role, std::optional<size_t> index = {}) {
  Data references = Data::List();
  for (const ModelPart& part : model.parts) {
    // Without an index, each part is compared with its own index, which always matches, so the
    // whole aircraft is covered. The result is a list in model order, empty when nothing plays the
    // role.
    if (part.role == role && part.index == index.value_or(part.index)) references.Push(ReferenceTo(part.path));
  }
  return references;
}

void ConnectSurfaces(const AircraftModel& model, TemplateNode& root) {
  // Every surface of a channel shows the same deflection, so the first one moves all the channel's parts.
  for (auto [channel, role] :
       {std::pair{"AILERON", Role::Aileron}, {"ELEVATOR", Role::Elevator}, {"RUDDER", Role::Rudder}}) {
    for (TemplateNode* node : root.WithComponent("KVControlSurface")) {
      Data& surface = node->Component("KVControlSurface");
      // A foreplane is passed over even if it answers to the elevator channel, so that another
      // surface takes the elevator parts.
      if (surface["AxisName"].AsText() != channel || node->Name() == "foreplane") continue;
      surface["visualModels"] = PartsWith(model, role);
      if (role == Role::Elevator) surface["visualTrimModels"] = PartsWith(model, Role::TrimTab);
      // Only the first matching surface gets the parts; without the break, each surface of the
      // channel would drive them again.
      break;
    }
  }
  for (TemplateNode* node : root.WithComponent("KVFlap"))
    node->Component("KVFlap")["animationFlapAircraft"] = ReferenceTo(kExteriorRoot);
  const std::vector<TemplateNode*> spoilers = root.WithComponent("KVSpoiler");
  // The first spoiler moves all spoiler parts, on the same principle as the surfaces above. The
  // check is needed because front() must not be called on an empty vector.
  if (!spoilers.empty()) spoilers.front()->Component("KVSpoiler")["visualSpoilers"] = PartsWith(model, Role::Spoiler);
}

void ConnectShafts(const AircraftModel& model, TemplateNode& root) {
  // Matches the k-th node of a type with the parts whose index is k. The count starts afresh for
  // each call, so engines and rotors are numbered separately. These fields take a single
  // reference, hence the [0] on each list.
  const auto connect = [&](const char* type, const char* shaftField, Role shaft, Role blades, Role blur) {
    size_t index = 0;
    for (TemplateNode* node : root.WithComponent(type)) {
      Data& fields = node->Component(type);
      fields[shaftField] = PartsWith(model, shaft, index)[0];
      fields["propellerFixedRenderer"] = PartsWith(model, blades, index)[0];
      // The index advances in its last use; doing so earlier would mix the parts of two shafts.
      fields["propellerBlurRenderer"] = PartsWith(model, blur, index++)[0];
    }
  };
  connect("KVEngine", "engineTransform", Role::EngineShaft, Role::EngineBlades, Role::EngineBlur);
  connect("KVRotor", "rotorTransform", Role::RotorShaft, Role::RotorBlades, Role::RotorBlur);
  for (TemplateNode* node : root.WithComponent("KVEngine"))
    node->Component("KVEngine")["myAnimation"] = ReferenceTo(kExteriorRoot);
}

void ConnectGear(const AircraftDescription& aircraft, const AircraftModel& model, TemplateNode& root) {
  size_t index = 0;
  for (TemplateNode* node : WheelNodes(aircraft, root)) {
    const GearLegDescription& leg = aircraft.gear[index];
    TemplateNode& contact = root.Child("contacts/" + leg.name);
    // The contact point sits slightly inside the tyre: with the axle at -1.5 and a radius of 0.5
    // it lies at -1.9, which is 0.1 above the bottom of the wheel.
    contact.position = leg.axle - kUp * leg.wheelRadius * 0.8f;
    Data& wheel = node->Component("KVWheelController");
    wheel["visualWheels"] = PartsWith(model, Role::Wheel, index);
    // Wheel and steering parts share the leg's index, so it moves on only after both have been
    // looked up.
    wheel["steerTransform"] = PartsWith(model, Role::Steering, index++);
    wheel["visualWheelGroup"] = Data::List({contact.Reference()});
    wheel["myAnimation"] = ReferenceTo(kExteriorRoot);
    node->Component("KVLandingGear")["myAnimation"] = ReferenceTo(kExteriorRoot);
  }
}

Data AppearanceOf(const AircraftDescription& aircraft, const AircraftModel& model, const std::vector<Livery>& liveries,
                  Pilot pilot) {
  Data config = Data::Map({{"aircraft", "/"},
                           {"title", aircraft.title},
                           {"texture_set", SharedTextureName(aircraft, "set")},
                           {"texture_shadow", SharedTextureName(aircraft, "shadow")},
                           {"texture_propeller", "textures/effects/propeller_blur"}});
  // Entry i of liveries supplies the name and cargo, and entry i of aircraft.liveries the texture,
  // so the two lists must run in the same order and the first must not be longer.
  for (size_t i = 0; i < liveries.size(); ++i) {
    config["liveryList"].Push(Data::Map({{"livery", liveries[i].name},
                                         {"texture", LiveryTextureName(aircraft.id, aircraft.liveries[i])},
                                         {"cargo", liveries[i].cargo}}));
  }
  // A slot is written only if its part exists and has triangles; otherwise the key is left out of
  // the configuration.
  const auto fill = [&](const char* slot, const std::string& path) {
    const ModelPart* part = model.Find(path);
    if (part != nullptr && !part->mesh.indices.empty()) config[slot] = ReferenceTo(path);
  };
  fill("AIRPLANE_AIRPLANE", kAirframe);
  fill("AIRPLANE_AIRPLANE_LOD", kDistant);
  fill("AIRPLANE_GLASS", kGlass);
  fill("AIRPLANE_OPACITY_DEFAULT", kCabinWindows);
  fill("AIRPLANE_OPACITY_CARGO", kCargoDoor);
  for (const ModelPart& part : model.parts) {
    // Blurred discs are recognised by their finish and solid blades by their role. Both slots are
    // lists, since an aircraft may have several engines or rotors.
    if (part.finish == Finish::Blur) config["AIRPLANE_PROPELLER_BLUR"].Push(ReferenceTo(part.path));
    if (part.role == Role::EngineBlades || part.role == Role::RotorBlades)
      config["AIRPLANE_PROPELLER_FIXED"].Push(ReferenceTo(part.path));
  }
  // fill looks in the model, not in the node tree, so without this test it could refer to a
  // cockpit whose nodes were never added.
  if (pilot == Pilot::Player) {
    fill("COCKPIT_COCKPIT", kCockpit);
    config["cockpit_day"] = SharedTextureName(aircraft, "day");
    config["cockpit_night"] = SharedTextureName(aircraft, "night");
  }
  return config;
}

// Puts a flat shadow at ground level below the origin, sized from the bounds of the exterior. A
// helicopter scales the plane itself, while other aircraft give the size to a projector. Both
// renderer and projector start disabled.
void AddShadow(const AircraftDescription& aircraft, const AircraftModel& model, TemplateNode& root) {
  const Vec2 size = ShadowSize(model.Exterior().ComputeBounds());
  TemplateNode& shadow = root.Child("airplane_shadow");
  shadow.position = kDown * aircraft.GroundHeight();
  shadow.Component("MeshRenderer") = Data::Map({{"mesh", "builtin/plane"}, {"enabled", false}});
  if (aircraft.IsHelicopter())
    shadow.scale = {size.x, 1, size.y};
  else
    shadow.Component("BlobShadowProjector") = Data::Map({{"size", size}, {"enabled", false}});
}

void AddCameras(const AircraftDescription& aircraft, TemplateNode& root) {
  const auto mount = [&](const std::string& name, Vec3 position, Quat rotation, float fieldOfView) {
    TemplateNode& node = root.Child("cameras/" + name);
    node.position = position;
    node.rotation = rotation;
    node.Component("KVAircraftCamera") =
        Data::Map({{"cameraName", name}, {"cameraFOV", fieldOfView}, {"isCockpit", name == "Cockpit"}});
  };
  constexpr float kLookDown = 8;  // Degrees; brings the panel into view.
  mount("Cockpit", aircraft.cockpit.eye, Euler(kLookDown, 0, 0), 60);
  const float length = aircraft.Length();
  // Sections run from nose to tail, so the first one marks the front.
  const float nose = aircraft.fuselage.sections.front().z, tail = nose - length;
  if (const WingDescription* wing = aircraft.FindWing(WingRole::Wing)) {
    const WingRib rib = wing->RibAt(0.8f);
    // Looks from outside the left wing, behind the trailing edge, towards the fuselage. For a
    // length of 20 and a rib at (7, 0.5, 1) with chord 2, the camera stands at (-8, 1.9, -4.2);
    // the 0.4 of the length wins over the rib's 7 and keeps short wings from drawing it in too
    // close.
    const Vec3 place(-std::max(rib.leadingEdge.x, length * 0.4f), rib.leadingEdge.y + 0.9f + length * 0.025f,
                     rib.leadingEdge.z - rib.chord - length * 0.16f);
    mount("Wing", place, LookRotation(Vec3(0, 0, nose * 0.3f) - place), 65);
  }
  if (const WingDescription* fin = aircraft.FindWing(WingRole::Fin)) {
    mount("Tail", {0, fin->ribs.back().leadingEdge.y + 0.9f, tail - 0.6f}, Euler(14, 0, 0), 65);
  }
  // Laid out as if the aircraft stood level, then turned by fromGround together with the view, so
  // the camera stays square to the ground on an aircraft that rests nose-up. It uses the last leg,
  // so the gear list must not be empty.
  const Vec3 low(-aircraft.gear.back().axle.x - 0.9f, 0.45f - aircraft.GroundHeight() * 0.9f, tail * 0.6f);
  const Quat fromGround = Euler(-aircraft.GroundPitch(), 0, 0);
  mount("Gear", fromGround * low, fromGround * Euler(0, 9, 0), 65);
}

void AddCockpit(const AircraftDescription& aircraft, TemplateNode& root) {
  TemplateNode& cockpit = root.Child(kCockpitRoot);
  // This is the eye point that AddPart has already subtracted from the cockpit's outermost parts.
  cockpit.position = aircraft.cockpit.eye;
  cockpit.Component("KVCockpit");
  cockpit.Child("pivot");
  root.Component("KVAircraft")["cockpit"] = cockpit.Reference();
  root.Component("KVAircraft")["cockpit_model"] = cockpit.Reference();
}

}  // namespace

// Glass and propeller parts carry their folder's name as a prefix, because their own names may
// repeat between folders. A glass part at "a/b/c" ends in "b_c", any other part there in plain
// "c".
std::string MeshName(const AircraftDescription& aircraft, const ModelPart& part) {
  const std::string name = part.path.substr(part.path.rfind('/') + 1);
  const bool isShared = part.finish == Finish::Glass || part.path.starts_with(kPropellers);
  const std::string folder = part.path.substr(0, part.path.rfind('/'));
  return "meshes/aircraft/" + aircraft.id + "/" + (isShared ? folder.substr(folder.rfind('/') + 1) + "_" : "") + name;
}

std::string SharedTextureName(const AircraftDescription& aircraft, const std::string& kind) {
  return aircraft.id + "_" + kind;
}

// Looks up each leg's wheel by name and fails if one is missing. The result therefore has exactly
// as many entries as aircraft.gear, and callers rely on that when they index both with one
// counter. Wheels that match no leg are left out.
std::vector<TemplateNode*> WheelNodes(const AircraftDescription& aircraft, TemplateNode& root) {
  const std::vector<TemplateNode*> all = root.WithComponent("KVWheelController");
  std::vector<TemplateNode*> ordered;
  for (const GearLegDescription& leg : aircraft.gear) {
    const auto found = std::ranges::find(all, "wheel_main_" + leg.name, &TemplateNode::Name);
    if (found == all.end()) throw ContentError(aircraft.id + ": the flight model has no wheel for the leg " + leg.name);
    ordered.push_back(*found);
  }
  return ordered;
}

Data AssembleAircraft(const AircraftDescription& aircraft, const AircraftModel& model,
                      const std::vector<Livery>& liveries, Pilot pilot) {
  // The suffix keeps the names of the two variants of an aircraft apart.
  TemplateNode root(pilot == Pilot::Player ? aircraft.id : aircraft.id + "_AI");
  // Must come first: the later steps search for the components it creates, and WheelNodes throws
  // if a leg's wheel is not there yet.
  AddFlightModel(aircraft, root);
  for (const ModelPart& part : model.parts) {
    if (pilot == Pilot::Player || !IsInCockpit(part)) AddPart(aircraft, model, part, root);
  }
  ConnectSurfaces(model, root);
  ConnectShafts(model, root);
  ConnectGear(aircraft, model, root);
  AddShadow(aircraft, model, root);

  TemplateNode& exterior = root.Child(kExteriorRoot);
  constexpr float kDetailedWithinSizes = 22, kVisibleWithin = 20000;
  const float size = std::max(aircraft.Length(), aircraft.Span());
  // The detailed model is shown up to 22 times the aircraft's largest dimension, so 880 for a span
  // of 40, and the distant one from there to 20000.
  exterior.Component("LodGroup")["levels"] =
      Data::List({Data::Map({{"distance", size * kDetailedWithinSizes}, {"objects", Data::List({"near"})}}),
                  Data::Map({{"distance", kVisibleWithin}, {"objects", Data::List({ReferenceTo(kDistant)})}})});
  root.Component("KVDoors") = Data::Map({{"aircraft", "/"}, {"myAnimation", exterior.Reference()}});

  // This reference is held across the lights, effects and sounds and may be written again at the
  // end, so adding to the tree must not move the component.
  Data& fields = root.Component("KVAircraft");
  fields["aircraftConfig"] = AppearanceOf(aircraft, model, liveries, pilot);
  fields["airplane_model"] = exterior.Reference();
  fields["centerOfLOD"] = exterior.Reference();
  fields["doors"] = "/";
  fields["shadowTransform"] = "/airplane_shadow";
  fields["aiShadow"] = Data::Map({{"aircraft", "/"}});
  AddLights(aircraft, root);
  AddEffects(aircraft, root);
  AddSounds(aircraft, root);
  if (pilot == Pilot::Player) {
    AddCockpit(aircraft, root);
    AddCameras(aircraft, root);
  } else {
    // Its owner puts it wherever it likes, so it must not shove the player's.
    root.RemoveChild("colliders");
    // Emptied along with the removed nodes, so that the aircraft keeps no references to them.
    fields["colliders"] = Data::List();
  }
  return root.ToData();
}

}  // namespace kv::bake
