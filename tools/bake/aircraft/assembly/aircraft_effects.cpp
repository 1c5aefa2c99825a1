/*
 * Fills in the particle effects and sounds of an aircraft by writing records and references into
 * components that its flight model has already created. AddEffects and AddSounds search the node
 * tree by component type and pair each engine or wheel with its entry in the description by a
 * running index, so both sequences must have the same order. Particle records all come from
 * EffectRecord, sized from the airframe, engine or wheel they belong to. Sounds are includes whose
 * names depend on the first engine and the cockpit style.
 */
#include "bake/aircraft/assembly/aircraft_template.h"

namespace kv::bake {
namespace {

// The exhaust offset applies to every effect of the engine, fire and oil leak included. A turbofan
// 5 long gets -4, a propeller engine that is not a pusher gets -0.9, and the others stay at 0.
void AddEngineEffects(const EngineDescription& engine, const TemplateNode& parent, Data& fields) {
  const float size = engine.HasPropeller() ? 0.9f : engine.diameter;
  // Effects start at the shaft; exhaust belongs further back.
  const float toExhaust = engine.kind == EngineKind::Turbofan       ? -0.8f * engine.length
                          : engine.HasPropeller() && !engine.pusher ? -0.9f
                                                                    : 0;
  const auto add = [&](const char* field, const char* effect, bool looping = true) {
    Data record = EffectRecord(effect, parent, looping, size);
    record["zOffset"] = toExhaust;
    fields[field] = record;
  };
  add("engineFire", "engine_fire");
  add("engineDamage", "engine_smoke");
  add("engineOilLeak", "oil_leak");
  add("pistonFailure", "piston_failure");
  // Startup smoke is the one engine effect that plays once. A turboshaft without a propeller gets
  // neither this nor a contrail.
  if (engine.HasPropeller())
    add("startupParticles", "startup_smoke", false);
  else if (engine.kind != EngineKind::Turboshaft)
    add("contrailParticles", "contrail");
  if (engine.afterburner) add("afterburner", "afterburner");
  fields["afterBurnerAvailable"] = engine.afterburner;
}

void AddWingEffects(const WingDescription& wing, float scale, const TemplateNode& parent, TemplateNode& root) {
  // Moves back from the leading edge by one chord, mirrors x for the left side and makes the point
  // relative to the owner's position. With side -1, leading edge (5, 0, 1), chord 1.5 and an owner
  // at (-3, 0, 0), the offset is (-2, 0, -0.5).
  const auto trailingFrom = [&](const char* effect, float fraction, float side, const TemplateNode& owner) {
    const WingRib rib = wing.RibAt(fraction);
    Data record = EffectRecord(effect, parent, true, scale);
    record["offset"] = (rib.leadingEdge - kForward * rib.chord) * Vec3(side, 1, 1) - owner.position;
    return record;
  };
  for (TemplateNode* node : root.WithComponent("KVWing")) {
    if (node->Name() != "wing_left" && node->Name() != "wing_right") continue;
    node->Component("KVWing")["wingTipVortice"] =
        trailingFrom("vortex", 1, node->Name() == "wing_left" ? -1 : 1, *node);
  }
  // The outermost end of any flap, as a fraction of the wing; every flap node trails vapour from
  // this one place.
  float flapTip = 0;
  for (const SurfaceDescription& surface : wing.surfaces) {
    if (surface.kind == SurfaceKind::Flap) flapTip = std::max(flapTip, surface.to);
  }
  // Sides are assigned by alternation, not by name, so the flap nodes must come as left, right,
  // left, right.
  float side = -1;
  for (TemplateNode* node : root.WithComponent("KVFlap")) {
    node->Component("KVFlap")["vaporTrail"] = trailingFrom("vapour", flapTip, side, *node);
    side = -side;
  }
}

// The first engine speaks for all of them, so the list must not be empty.
const char* EngineSoundOf(const AircraftDescription& aircraft) {
  switch (aircraft.engines.front().kind) {
    case EngineKind::Piston: return aircraft.cockpit.style == CockpitStyle::Vintage ? "radial" : "piston";
    case EngineKind::Turboprop: return "turboprop";
    case EngineKind::Turbofan: return "jet";
    case EngineKind::Turboshaft: return "rotor";
    default: return "fighter";
  }
}

const char* AirframeSoundOf(const AircraftDescription& aircraft) {
  // Tested first, so that a helicopter is never sorted by its engine or cockpit style.
  if (aircraft.IsHelicopter()) return "helicopter";
  if (aircraft.engines.front().HasPropeller()) return "light";
  return aircraft.cockpit.style == CockpitStyle::Fighter ? "fighter" : "airliner";
}

}  // namespace

// References are "/" plus a path from the root, so "/" alone points the effect at the aircraft
// itself.
Data EffectRecord(const std::string& name, const TemplateNode& parent, bool looping, float scale) {
  return Data::Map({{"particlePrefab", "effects/" + name},
                    {"myTransform", parent.Reference()},
                    {"aircraft", "/"},
                    {"looping", looping},
                    {"particleLocalScale", Vec3(scale)}});
}

void AddEffects(const AircraftDescription& aircraft, TemplateNode& root) {
  const TemplateNode& parent = root.Child("effects");
  // For a length of 30 and a span of 40, size is 4 and scale is 2, while the explosion grows
  // faster and gets about 2.64.
  const float size = std::max(aircraft.Length(), aircraft.Span()) / 10, scale = std::sqrt(size);
  root.Component("KVAircraft")["explosion"] = EffectRecord("explosion", parent, true, std::pow(size, 0.7f));
  for (TemplateNode* node : root.WithComponent("KVAircraftCollider")) {
    Data& collider = node->Component("KVAircraftCollider");
    collider["concreteParticles"] = EffectRecord("sparks", parent, false, scale);
    collider["dirtParticles"] = EffectRecord("dust", parent, false, scale);
    collider["waterspeedParticles"] = EffectRecord("spray", parent, false, scale);
  }
  // WheelNodes returns one node per leg in gear order, which is what lets the index address
  // aircraft.gear. A wheel radius of 0.5 gives a scale of 1.4.
  size_t index = 0;
  for (TemplateNode* node : WheelNodes(aircraft, root)) {
    const float wheelScale = 0.4f + 2 * aircraft.gear[index++].wheelRadius;
    for (auto [field, effect] : {std::pair{"touchdownParticles", "tyre_smoke"},
                                 {"dirtParticles", "dust"},
                                 {"waterParticles", "spray"},
                                 {"snowSpray", "snow_spray"}}) {
      node->Component("KVWheelController")[field] = EffectRecord(effect, parent, false, wheelScale);
    }
  }
  index = 0;
  for (TemplateNode* node : root.WithComponent("KVEngine")) {
    // The engine moves its flame's object onto itself, so the flame must be made there to begin with.
    TemplateNode& mount = root.Child("effects/" + node->Name());
    // Each engine has a mount of its own, unlike the airframe effects, which share the "effects"
    // node.
    mount.position = aircraft.engines[index].position;
    AddEngineEffects(aircraft.engines[index++], mount, node->Component("KVEngine"));
  }
  if (const WingDescription* wing = aircraft.FindWing(WingRole::Wing)) AddWingEffects(*wing, scale, parent, root);
  for (TemplateNode* node : root.WithComponent("KVFuelManager"))
    node->Component("KVFuelManager")["fuelDump"] = EffectRecord("fuel_dump", parent, true, scale);
}

void AddSounds(const AircraftDescription& aircraft, TemplateNode& root) {
  // About as far as the follow camera stands off.
  const float size = 0.75f * std::max(aircraft.Length(), aircraft.Span()) + 5;
  for (TemplateNode* node : root.WithComponent("KVEngine")) {
    TemplateNode& sound = node->Child("EngineSound");
    sound.include = std::string("fragments/sounds/engine_") + EngineSoundOf(aircraft);
    // The start volume is shared out among the engines: four of them get 0.1125 each.
    sound.with = Data::Map({{"size", size}, {"startVolume", 0.45f / static_cast<float>(aircraft.engines.size())}});
    node->Component("KVEngine")["soundManager"] = sound.Reference();
  }
  TemplateNode& airframe = root.Child("AirframeSound");
  airframe.include = std::string("fragments/sounds/airframe_") + AirframeSoundOf(aircraft);
  airframe.with = Data::Map({{"size", size}});
  root.Component("KVAircraft")["soundsManager"] = airframe.Reference();

  const std::vector<TemplateNode*> wheels = WheelNodes(aircraft, root);
  for (size_t i = 0; i < wheels.size(); ++i) {
    // Steered wheels and skids get no wheel sound, but i still counts them, so it stays in step
    // with the gear list.
    if (aircraft.gear[i].steers || aircraft.gear[i].skid) continue;
    Data& wheel = wheels[i]->Component("KVWheelController");
    wheel["include"] = "fragments/sounds/wheel";
    wheel["with"] = Data::Map({{"rolls", i + 1 == wheels.size()}});
  }
}

}  // namespace kv::bake
