/*
 * Turns an aircraft's JSON record into an AircraftDescription. The file measures backwards from
 * the nose, so the readers negate those lengths: z then grows forwards, with the nose at zero.
 * Wings are read before engines and the fuselage before the cockpit, because the later part is
 * fitted to the earlier one. Once rotors and gear are known, the centre of mass is worked out and
 * everything read so far slides forward until that point lies at z = 0. Struts, cabin windows and
 * doors come last and go straight into that final frame.
 */
#include <algorithm>

#include "bake/aircraft/aircraft_description.h"
#include "bake/aircraft/body_shape.h"
#include "bake/aircraft/description_file.h"

namespace kv::bake {
namespace {

Vec3 FromNose(Vec3 point) { return {point.x, point.y, -point.z}; }

// Negating z keeps the order of the rows, so z falls from one section to the next: stations 0, 3
// and 8 become 0, -3 and -8.
std::vector<BodySection> ReadSections(const std::vector<file::Section>& rows) {
  std::vector<BodySection> sections;
  for (const file::Section& row : rows) {
    sections.push_back(row.section);
    sections.back().z *= -1;
  }
  return sections;
}

/// An airliner's barrel between a drooped nose and an upswept tail.
std::vector<BodySection> TubeSections(const file::Tube& tube) {
  // Along the nose or tail, then bottom, top and half width as fractions of the barrel's.
  static const Vec4 kNose[] = {{0, -0.3f, -0.3f, 0},          {0.06f, -0.54f, -0.05f, 0.26f},
                               {0.16f, -0.71f, 0.11f, 0.45f}, {0.25f, -0.8f, 0.23f, 0.57f},
                               {0.38f, -0.89f, 0.54f, 0.71f}, {0.54f, -0.95f, 0.79f, 0.85f},
                               {0.74f, -0.99f, 0.94f, 0.95f}, {1, -1, 1, 1}};
  // The fraction counts from where the taper begins: 0 is the end of the barrel and 1 the tip of
  // the tail.
  static const Vec4 kTail[] = {{0, -1, 1, 1},
                               {0.25f, -0.85f, 1, 0.96f},
                               {0.5f, -0.47f, 0.96f, 0.77f},
                               {0.75f, -0.04f, 0.86f, 0.47f},
                               {0.95f, 0.34f, 0.73f, 0.17f},
                               {1, 0.45f, 0.66f, 0.09f}};
  std::vector<BodySection> sections;
  const auto add = [&](float station, Vec4 row) {
    sections.push_back({-station, row.y * tube.height / 2, row.z * tube.height / 2, row.w * tube.width / 2});
  };
  for (Vec4 row : kNose) add(row.x * tube.nose, row);
  // With a length of 40 and a tail of 12, the row at 0.25 lands 40 - 0.75 * 12 = 31 behind the
  // nose. The stations run from front to back only while nose and tail together are shorter than
  // the length.
  for (Vec4 row : kTail) add(tube.length - (1 - row.x) * tube.tail, row);
  return sections;
}

// The tube wins if the file gives sections as well.
BodyDescription ReadBody(const file::Body& body) {
  return {body.tube ? TubeSections(*body.tube) : ReadSections(body.sections), body.x, body.pointed, body.intake,
          body.paint};
}

std::vector<WingRib> ReadRibs(const std::vector<std::array<float, 5>>& rows) {
  std::vector<WingRib> ribs;
  ribs.reserve(rows.size());
  for (const auto& row : rows) ribs.push_back({{row[0], row[1], -row[2]}, row[3], row[4]});
  return ribs;
}

WingDescription ReadWing(const file::Wing& written) {
  WingDescription wing{written.role, ReadRibs(written.ribs), ReadRibs(written.winglet)};
  for (const file::Surface& surface : written.surfaces) wing.surfaces.push_back(surface.surface);
  wing.fairing = written.fairing;
  // A last rib off the centre line means that only the right half was written. A fin that ends at
  // x = 0 stays single.
  wing.mirrored = wing.ribs.back().leadingEdge.x != 0;
  wing.paint = written.paint.value_or(wing.role == WingRole::Fin ? Paint::Fin : Paint::Wing);
  return wing;
}

// Looks up the wing in the aircraft, so the wings must have been read before. A value for
// underWing replaces both the written position and the pylon.
EngineDescription ReadEngine(const file::Engine& written, const AircraftDescription& aircraft) {
  EngineDescription engine = written.engine;
  engine.position = FromNose(engine.position);
  if (engine.pylon) engine.pylon = FromNose(*engine.pylon);
  if (written.underWing) {
    const WingDescription* wing = aircraft.FindWing(WingRole::Wing);
    if (wing == nullptr) throw ContentError(aircraft.id + ": an engine hangs under a wing that is not there");
    // The distance becomes a share of the way to the last rib: 5 under a wing whose last rib is at
    // 15 asks for the rib at one third.
    const WingRib rib = wing->RibAt(*written.underWing / wing->ribs.back().leadingEdge.x);
    engine.position = rib.leadingEdge + Vec3(0, -0.58f * engine.diameter, 0.68f * engine.length);
    engine.pylon = rib.leadingEdge - Vec3(0, 0.02f, 0.15f);
  }
  return engine;
}

void AddEngines(const std::vector<file::Engine>& written, AircraftDescription& aircraft) {
  for (const file::Engine& entry : written) {
    EngineDescription engine = ReadEngine(entry, aircraft);
    aircraft.engines.push_back(engine);
    // An engine on the centre line has no twin. Any other is stored as written, then once more
    // with x negated.
    if (engine.position.x == 0) continue;
    engine.position.x *= -1;
    if (engine.pylon) engine.pylon->x *= -1;
    aircraft.engines.push_back(engine);
  }
  // Orders the engines from left to right, so that pairs written at 5 and 10 end up at -10, -5, 5,
  // 10. Being stable, the sort keeps the file's order among engines at the same x.
  std::ranges::stable_sort(aircraft.engines, {}, [](const EngineDescription& engine) { return engine.position.x; });
}

// The last entry is taken for a main leg: its wheel radius sets the default travel, and its place
// tells a nose wheel from a tail wheel.
void AddGear(const std::vector<file::Leg>& written, AircraftDescription& aircraft) {
  int pairs = 0;
  for (const file::Leg& entry : written) {
    GearLegDescription leg = entry.leg;
    leg.top = FromNose(leg.top);
    leg.axle = FromNose(leg.axle);
    // Zero stands for travel that was not given. A main wheel of radius 0.4 gives 0.36.
    if (leg.travel == 0) leg.travel = leg.skid ? 0.12f : Clamp(written.back().leg.wheelRadius * 0.9f, 0.18f, 0.5f);
    if (leg.axle.x == 0) {
      leg.steers = true;
      // These are the file's own distances behind the nose, not yet negated, so the smaller one is
      // further forward.
      leg.name = entry.leg.axle.z < written.back().leg.axle.z ? "nose" : "tail";
      aircraft.gear.push_back(leg);
      continue;
    }
    const std::string suffix = ++pairs == 1 ? "" : std::to_string(pairs);
    // The first pass flips x to the left and the second flips it back, which relies on the leg
    // being written for the right side. A second pair is named left2 and right2.
    for (const char* side : {"left", "right"}) {
      leg.name = side + suffix;
      leg.top.x *= -1;
      leg.axle.x *= -1;
      aircraft.gear.push_back(leg);
    }
  }
}

/// The six panes of an airliner's flight deck, fitted to where the nose rises past the pilots' eyes.
void AddFlightDeck(float eyeHeight, const BodyShape& fuselage, CockpitDescription& cockpit) {
  // A half width of 1.9 amidships gives a scale of 1, and the clamp keeps panes usable on much
  // thinner or wider bodies.
  const float size = Clamp(fuselage.SectionAt((fuselage.Front() + fuselage.Back()) / 2).halfWidth / 1.9f, 0.62f, 1.1f);
  const float sill = eyeHeight - 0.25f * size, top = eyeHeight + 0.31f * size, post = 0.055f * size;
  const float foot = fuselage.WhereTopReaches(sill), head = fuselage.WhereTopReaches(top);
  const Vec2 first(glm::mix(foot, head, 0.62f) - 0.08f * size,
                   head - 0.17f * size);  // A post's z at the sill and the top.
  const Vec2 second(head - 0.62f * size, head - 0.72f * size);
  const float last = head - 1.22f * size;
  // Corners are (z, height). They come from the fuselage's shape, where z is already negated, so
  // they need no flip like that of the windows from the file.
  cockpit.windows = {
      {{{foot + 0.1f, sill}, {foot + 0.1f, top}, {first.y, top}, {first.x, sill}}, 0.03f},
      {{{first.x - post, sill}, {first.y - post, top}, {second.y, top}, {second.x, sill - 0.03f}}, 0.03f},
      {{{second.x - post, sill - 0.03f},
        {second.y - post, top},
        {last + 0.2f * size, top - 0.03f},
        {last, eyeHeight},
        {last, sill + 0.03f}},
       0.03f}};
  const float z = head - 0.62f * size;
  // The eye sits left of the centre line, by 0.5 at most and by less where the nose is narrow.
  cockpit.eye = {-std::min(0.5f, fuselage.HalfWidthAt(z, eyeHeight) * 0.42f), eyeHeight, z};
}

CockpitDescription ReadCockpit(const file::Cockpit& written, const BodyShape& fuselage) {
  CockpitDescription cockpit{written.style, FromNose(written.eye), written.yoke, written.crewed, written.open};
  if (written.flightDeck) AddFlightDeck(*written.flightDeck, fuselage, cockpit);
  if (!written.canopy.empty()) {
    cockpit.canopy = BodyDescription{ReadSections(written.canopy)};
    // A canopy is a dome, widest near its foot.
    for (BodySection& section : cockpit.canopy->sections) {
      // The waist replaces whatever the file gave, while the crown adds to it.
      section.waist = 0.2f;
      section.crown += 0.25f;
    }
  }
  for (float station : written.frames) cockpit.canopyFrames.push_back(-station);
  for (const file::Window& window : written.windows) {
    cockpit.windows.push_back(window.window);
    for (Vec2& corner : cockpit.windows.back().outline) corner.x *= -1;
  }
  return cockpit;
}

/// Under the rotor, or just on the small wheel's side of the main wheels.
float CentreOfMassZ(const AircraftDescription& aircraft) {
  // The first rotor counts as the main one, so it must be written first.
  if (aircraft.IsHelicopter()) return aircraft.rotors.front().hub.z;
  // Averages every leg but the first, which therefore has to be the small wheel. The record's
  // demand for two entries of gear keeps the divisor above zero.
  float mains = 0;
  for (size_t i = 1; i < aircraft.gear.size(); ++i)
    mains += aircraft.gear[i].axle.z / static_cast<float>(aircraft.gear.size() - 1);
  const float small = aircraft.gear.front().axle.z;
  // With the mains at -12, a nose wheel at -2 and a length of 30, the result is -12 + 0.1 * 10 =
  // -11.
  return glm::mix(mains, small, small < mains ? 0.12f : aircraft.Length() < 15 ? 0.17f : 0.1f);
}

// Every z stored before this call has to be shifted here. A part left out would stay measured from
// the nose while the rest moves.
void MoveForward(AircraftDescription& aircraft, float distance) {
  const auto moveBody = [&](BodyDescription& body) {
    for (BodySection& section : body.sections) section.z += distance;
  };
  moveBody(aircraft.fuselage);
  std::ranges::for_each(aircraft.bodies, moveBody);
  for (WingDescription& wing : aircraft.wings) {
    for (WingRib& rib : wing.ribs) rib.leadingEdge.z += distance;
    for (WingRib& rib : wing.winglet) rib.leadingEdge.z += distance;
  }
  for (EngineDescription& engine : aircraft.engines) {
    engine.position.z += distance;
    if (engine.pylon) engine.pylon->z += distance;
  }
  for (RotorDescription& rotor : aircraft.rotors) rotor.hub.z += distance;
  for (GearLegDescription& leg : aircraft.gear) {
    leg.top.z += distance;
    leg.axle.z += distance;
  }
  CockpitDescription& cockpit = aircraft.cockpit;
  cockpit.eye.z += distance;
  if (cockpit.canopy) moveBody(*cockpit.canopy);
  for (float& z : cockpit.canopyFrames) z += distance;
  for (WindowDescription& window : cockpit.windows) {
    for (Vec2& corner : window.outline) corner.x += distance;
  }
}

}  // namespace

AircraftDescription ParseAircraftDescription(const std::string& id, const Data& data) {
  const auto written = LoadRecord<file::Aircraft>(data, "aircraft/" + id + ".json");
  AircraftDescription aircraft{
      id, written.title, written.registration, written.liveries, written.flight, ReadBody(written.fuselage)};
  std::ranges::transform(written.bodies, std::back_inserter(aircraft.bodies), ReadBody);
  std::ranges::transform(written.wings, std::back_inserter(aircraft.wings), ReadWing);
  AddEngines(written.engines, aircraft);
  for (const file::Rotor& rotor : written.rotors) {
    // The last value is false for the first rotor and true for those after it.
    aircraft.rotors.push_back({FromNose(rotor.at), rotor.diameter, rotor.blades, !aircraft.rotors.empty()});
  }
  AddGear(written.gear, aircraft);
  aircraft.cockpit = ReadCockpit(written.cockpit, BodyShape(aircraft.fuselage));

  const float nose = -CentreOfMassZ(aircraft);
  MoveForward(aircraft, nose);
  // From here on nose is the nose's final z, and subtracting a written distance does the flip and
  // the shift at once: with nose at 11, a point 14 behind it lands at -3. Reading these rows
  // before MoveForward would make no difference, as it doesn't touch them.
  for (const auto& row : written.struts) {
    aircraft.struts.push_back({{row[0], row[1], nose - row[2]}, {row[3], row[4], nose - row[5]}, row[6]});
  }
  for (const auto& row : written.cabinWindows)
    aircraft.cabinWindows.push_back({nose - row[0], nose - row[1], row[2], row[3], row[4]});
  for (Vec4 row : written.doors) aircraft.doors.push_back({{nose - row.x, row.y}, {row.z, row.w}});
  return aircraft;
}

}  // namespace kv::bake
