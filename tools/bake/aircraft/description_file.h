#pragma once

#include "bake/aircraft/aircraft_description.h"
#include "engine/core/fields.h"

// A description as it is written (docs/content.md): points are [right, up, behind the nose], and whatever lies off
// the centre line is given once, for the right side.
namespace kv::bake::file {

/// [behind the nose, bottom, top, half width], and optionally waist, squareness and the upper half's squareness.
struct Section {
  BodySection section;

  void Load(const Data& data, Loader& loader) {
    std::vector<float> row;
    LoadField(row, data, loader);
    if (!loader.Expect(row.size() >= 4 && row.size() <= 7, "four to seven numbers", data)) return;
    const auto at = [&](size_t index, float fallback) { return index < row.size() ? row[index] : fallback; };
    section = {row[0], row[1], row[2], row[3], at(4, 0.5f), at(5, 2), at(6, at(5, 2))};
  }
};

/// An airliner's fuselage by its sizes alone; `nose` and `tail` are the lengths that taper.
struct Tube {
  float length = 0, width = 0, height = 0, nose = 0, tail = 0;

  void Describe(Fields& fields) { KV_REQUIRED(length, width, height, nose, tail); }
};

struct Body {
  std::vector<Section> sections;
  std::optional<Tube> tube;
  float x = 0;
  bool pointed = false, intake = false;
  Paint paint = Paint::Body;

  void Describe(Fields& fields) { KV_FIELDS(sections, tube, x, pointed, intake, paint); }
  void OnLoaded(Loader& loader) const {
    if (!tube && sections.size() < 2) loader.Fail("a body needs a tube or at least two sections");
    for (size_t i = 1; i < sections.size(); ++i) {
      if (sections[i].section.z <= sections[i - 1].section.z) loader.Fail("sections must run from front to back");
    }
  }
};

/// [kind, from, to, chord]
struct Surface {
  SurfaceDescription surface;

  void Load(const Data& data, Loader& loader) {
    if (!loader.Expect(data.IsList() && data.Size() == 4, "[kind, from, to, chord]", data)) return;
    LoadField(surface.kind, data[0], loader);
    LoadField(surface.from, data[1], loader);
    LoadField(surface.to, data[2], loader);
    LoadField(surface.chord, data[3], loader);
  }
};

struct Wing {
  WingRole role = WingRole::Wing;
  std::vector<std::array<float, 5>> ribs, winglet;  // [right, up, leading edge, chord, thickness]
  std::vector<Surface> surfaces;
  bool fairing = false;
  std::optional<Paint> paint;

  void Describe(Fields& fields) {
    KV_REQUIRED(role, ribs);
    KV_FIELDS(winglet, surfaces, fairing, paint);
  }
  void OnLoaded(Loader& loader) const {
    if (ribs.size() < 2) loader.Fail("a wing needs at least two ribs");
  }
};

struct Engine {
  EngineDescription engine;
  std::optional<float> underWing;  // In place of `at`: hangs this far out under the wing.

  void Describe(Fields& fields) {
    auto& [kind, power, at, diameter, length, blades, spinner, cowling, pusher, afterburner, reverser, pylon] = engine;
    KV_REQUIRED(kind, power, diameter);
    KV_FIELDS(at, underWing, length, blades, spinner, cowling, pusher, afterburner, reverser, pylon);
  }
};

struct Rotor {
  Vec3 at;
  float diameter = 0;
  int blades = 2;

  void Describe(Fields& fields) { KV_REQUIRED(at, diameter, blades); }
};

struct Leg {
  GearLegDescription leg;

  void Describe(Fields& fields) {
    auto& [name, top, axle, wheelRadius, travel, wheelsPerAxle, axles, retraction, steers, spats, skid] = leg;
    KV_REQUIRED(top, axle, wheelRadius);
    KV_FIELDS(travel, wheelsPerAxle, axles, retraction, spats, skid);
  }
};

struct Window {
  WindowDescription window;

  void Describe(Fields& fields) {
    auto& [outline, inner, outer] = window;
    KV_REQUIRED(outline);
    KV_FIELDS(inner, outer);
  }
};

struct Cockpit {
  CockpitStyle style = CockpitStyle::Light;
  Vec3 eye;
  std::optional<float> flightDeck;  // In place of `eye` and `windows`: the height of an airliner's pilots' eyes.
  bool yoke = false, crewed = true, open = false;
  std::vector<Section> canopy;
  std::vector<float> frames;
  std::vector<Window> windows;

  void Describe(Fields& fields) { KV_FIELDS(style, eye, flightDeck, yoke, crewed, open, canopy, frames, windows); }
};

struct Aircraft {
  std::string title, registration;
  std::vector<std::string> liveries;
  Data flight;
  Body fuselage;
  Cockpit cockpit;
  std::vector<Body> bodies;
  std::vector<Wing> wings;
  std::vector<Engine> engines;
  std::vector<Rotor> rotors;
  std::vector<Leg> gear;
  std::vector<std::array<float, 7>> struts;        // [from, to, width]
  std::vector<std::array<float, 5>> cabinWindows;  // [first, last, up, pitch, height]
  std::vector<Vec4> doors;                         // [behind the nose, up, width, height]

  void Describe(Fields& fields) {
    KV_REQUIRED(title, registration, liveries, flight, fuselage, cockpit, engines, gear);
    KV_FIELDS(bodies, wings, rotors, struts, cabinWindows, doors);
  }
  void OnLoaded(Loader& loader) const {
    if (liveries.empty() || engines.empty() || gear.size() < 2)
      loader.Fail("an aircraft needs a livery, an engine and two entries of gear");
  }
};

}  // namespace kv::bake::file
