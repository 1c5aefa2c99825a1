/*
 * Places an aircraft's lights from the shape of its fuselage and wing, and registers each one with
 * the aircraft. AddLights works out the positions and hands them to LightFitter, which builds a
 * node below "lights", attaches an optional glow and appends a reference to the root's list. An
 * aircraft without a wing carries its side lights on the fuselage and its landing glow under the
 * nose.
 */
#include "bake/aircraft/assembly/aircraft_template.h"

namespace kv::bake {
namespace {

class LightFitter {
 public:
  // The glow grows gently with the aircraft: a largest dimension of 40 gives 0.6 + 0.6 = 1.2.
  LightFitter(const AircraftDescription& aircraft, TemplateNode& root)
      : root_(root), scale_(0.6f + 0.015f * std::max(aircraft.Length(), aircraft.Span())) {}

  TemplateNode& Add(const std::string& name, const char* type, Vec3 position, const std::string& glow = "") {
    TemplateNode& node = root_.Child("lights/" + name);
    node.position = position;
    Data& light = node.Component("KVAircraftLight");
    // Replaces the whole component, so the glow has to be pushed afterwards.
    light = Data::Map({{"aircraft", "/"}, {"lightType", type}});
    if (!glow.empty()) light["childLightParts"].Push(EffectRecord(glow, node, true, scale_));
    root_.Component("KVAircraft")["lights"].Push(node.Reference());
    return node;
  }

 private:
  TemplateNode& root_;
  float scale_;
};

}  // namespace

void AddLights(const AircraftDescription& aircraft, TemplateNode& root) {
  LightFitter lights(aircraft, root);
  const BodyShape fuselage(aircraft.fuselage);
  const WingDescription* wing = aircraft.FindWing(WingRole::Wing);
  const Vec3 mirror(-1, 1, 1), tail(0, fuselage.SectionAt(fuselage.Back()).top, fuselage.Back() - 0.1f);
  // Positions are worked out for the right side, where x is positive; multiplying by mirror gives
  // the left.
  const Vec3 tip = wing != nullptr ? wing->ribs.back().leadingEdge + Vec3(0.15f, 0, -0.1f)
                                   : Vec3(fuselage.SectionAt(0).halfWidth + 0.08f, 0, 0);
  lights.Add("navigation_left", "Navigation", tip * mirror, "light_red");
  lights.Add("navigation_right", "Navigation", tip, "light_green");
  lights.Add("navigation_tail", "Navigation", tail, "light_white");
  const Vec3 strobe = tip - kForward * (wing != nullptr ? wing->ribs.back().chord * 0.8f : 0.6f);
  lights.Add("strobe_left", "Strobe", strobe * mirror, "light_strobe");
  lights.Add("strobe_right", "Strobe", strobe, "light_strobe");
  // Without cabin windows the beacon moves from the origin to halfway towards the tail end.
  const float spine = aircraft.cabinWindows.empty() ? fuselage.Back() * 0.5f : 0;
  lights.Add("beacon_top", "Beacon", {0, fuselage.SectionAt(spine).top + 0.12f, spine}, "light_beacon");
  const float keel = fuselage.Back() * 0.35f;
  lights.Add("beacon_bottom", "Beacon", {0, fuselage.SectionAt(keel).bottom - 0.15f, keel}, "light_beacon");

  const float chin = fuselage.Front() * 0.75f;
  const Vec3 underNose(0, fuselage.SectionAt(chin).bottom - 0.1f, chin);
  // With a wing, the two wing lamps carry the landing glow and this light has none.
  TemplateNode& beam = lights.Add("landing", "Landing", underNose, wing == nullptr ? "light_landing" : "");
  // The same turn as fromGround in AddCameras, so the beam is aimed relative to the ground the
  // aircraft stands on.
  beam.rotation = Euler(-aircraft.GroundPitch(), 0, 0);
  beam.Child("Landing spot").include = "templates/effects/landing_spot";
  beam.Child("Landing spot").layer = "Effects";
  if (wing != nullptr) {
    const Vec3 lamp = wing->RibAt(aircraft.Span() > 20 ? 0.17f : 0.55f).leadingEdge + kForward * 0.1f;
    lights.Add("landing_left", "Landing", lamp * mirror, "light_landing");
    lights.Add("landing_right", "Landing", lamp, "light_landing");
  }
  lights.Add("taxi", "Taxi", underNose, "light_white");
  if (!aircraft.cabinWindows.empty()) {
    lights.Add("cabin", "Cabin", Vec3(0)).Component("KVAircraftLight")["lightMaterialToSwitch"] = "/" + kCabinWindows;
  }
}

}  // namespace kv::bake
