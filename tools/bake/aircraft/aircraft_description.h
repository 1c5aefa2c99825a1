#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/data.h"
#include "engine/core/math.h"

// A description file measures from the nose backwards, as a three-view drawing does. Everything here has been
// converted to the aircraft's own frame: metres, x right, y up, z forward, the origin at the centre of mass, level
// in cruise. Pairs of engines and gear legs are listed one by one, from left to right.
namespace kv::bake {

/// Which of a livery's paints covers a part.
enum class Paint { Body, Wing, Fin, Engine, Belly, Accent, Metal, Dark, Rubber, White };

/// One cross-section of a body: a rounded outline between `bottom` and `top`.
struct BodySection {
  float z = 0;
  float bottom = 0;
  float top = 0;
  float halfWidth = 0;
  float waist = 0.5f;    // Height of the widest point, 0 at the bottom and 1 at the top.
  float squareness = 2;  // 2 is an ellipse, 4 a rounded box, below 2 a chine.
  float crown = 2;       // The same for the half above the waist.
};

/// A lofted body: the fuselage, a canopy, a fairing, a tank or an intake.
struct BodyDescription {
  std::vector<BodySection> sections;  // From front to back.
  float x = 0;                        // A body off the centre line has a twin on the left.
  bool pointed = false;               // A nose of zero width is a spike, not a dome.
  bool intake = false;                // The front is an open duct.
  Paint paint = Paint::Body;
};

/// A pane cut out of the fuselage on both sides.
struct WindowDescription {
  std::vector<Vec2> outline;  // Convex, as (z, y) seen from the side.
  float inner = 0;            // The pane lies between these two distances from the centre line.
  float outer = 100;
};

/// One aerofoil section of a wing.
struct WingRib {
  Vec3 leadingEdge{0};
  float chord = 0;
  float thickness = 0.12f;  // Fraction of the chord.
};

enum class WingRole { Wing, Tailplane, Fin, Strake };
enum class SurfaceKind { Aileron, Elevator, Rudder, Flap, Spoiler, Elevon, Ruddervator };

/// A moving part of a wing.
struct SurfaceDescription {
  SurfaceKind kind = SurfaceKind::Aileron;
  float from = 0;  // Fractions of the way from the first rib to the last.
  float to = 1;
  float chord = 0.25f;  // Fraction of the wing's chord; 1 turns the whole section.
};

/// The right half of a wing or tailplane, or a fin.
struct WingDescription {
  WingRole role = WingRole::Wing;
  std::vector<WingRib> ribs;     // From root to tip.
  std::vector<WingRib> winglet;  // Carries on from the tip; for looks only.
  std::vector<SurfaceDescription> surfaces;
  bool fairing = false;  // A bulge blends the root into the fuselage.
  bool mirrored = true;  // False for a fin on the centre line.
  Paint paint = Paint::Wing;

  /// The section a fraction of the way from root to tip.
  WingRib RibAt(float fraction) const;
  /// Root to tip along the surface, seen from the front, in metres.
  float Length() const;
  /// Of this half alone, in square metres.
  float Area() const;
  bool Has(SurfaceKind kind) const;
};

/// Turbofans hang in nacelles; a `Jet` is buried and shows only its nozzle; a `Rocket` is a jet with a bell.
enum class EngineKind { Piston, Turboprop, Turbofan, Jet, Rocket, Turboshaft };

struct EngineDescription {
  EngineKind kind = EngineKind::Piston;
  float power = 0;     // Pounds of thrust for turbofans, jets and rockets; horsepower for the rest.
  Vec3 position{0};    // The propeller's hub, the middle of a nacelle's intake, or of a nozzle's exit.
  float diameter = 0;  // Of the propeller, nacelle or nozzle.
  float length = 0;    // Of the nacelle or nozzle.
  int blades = 2;
  float spinner = 0;    // Diameter of the propeller's spinner.
  float cowling = 0;    // Diameter of a radial engine's open cowling; 0 for none.
  bool pusher = false;  // The propeller is behind its engine.
  bool afterburner = false;
  bool reverser = false;
  std::optional<Vec3> pylon;  // Where the pylon's leading edge meets the wing or fuselage.

  bool HasPropeller() const { return kind == EngineKind::Piston || kind == EngineKind::Turboprop; }
};

struct RotorDescription {
  Vec3 hub{0};
  float diameter = 0;
  int blades = 2;
  bool tail = false;  // Turns about the x axis.
};

enum class Retraction { Fixed, Forward, Aft, Inward, Outward };

/// One leg of the landing gear, or one end of a skid.
struct GearLegDescription {
  std::string name;  // "nose", "tail", "left", "right", "left2" ...
  Vec3 top{0};       // Where the leg is hinged.
  Vec3 axle{0};      // Middle of the wheels with the aircraft at rest.
  float wheelRadius = 0;
  float travel = 0;  // Of the suspension; at rest it is half used.
  int wheelsPerAxle = 1;
  int axles = 1;
  Retraction retraction = Retraction::Fixed;
  bool steers = false;  // The nose or tail wheel.
  bool spats = false;
  bool skid = false;
};

/// A bracing strut or wire, with a twin on the left unless it lies on the centre line.
struct StrutDescription {
  Vec3 from{0};
  Vec3 to{0};
  float width = 0;
};

enum class CockpitStyle { Light, Vintage, Airliner, Fighter, Helicopter };

struct CockpitDescription {
  CockpitStyle style = CockpitStyle::Light;
  Vec3 eye{0};  // Off the centre line when two sit side by side.
  bool yoke = false;
  bool crewed = true;
  bool open = false;  // The canopy is only a windscreen.
  std::optional<BodyDescription> canopy;
  std::vector<float> canopyFrames;  // The z of each hoop.
  std::vector<WindowDescription> windows;
};

/// A row of passenger windows.
struct WindowRow {
  float front = 0;  // z
  float back = 0;
  float y = 0;
  float pitch = 0.55f;
  float height = 0.36f;
};

/// A door seen from the side. The first of an aircraft's doors opens on the left.
struct DoorDescription {
  Vec2 centre{0};  // (z, y)
  Vec2 size{0};
};

/// Everything that the baker knows about one aircraft.
struct AircraftDescription {
  std::string id;
  std::string title;
  std::string registration;
  std::vector<std::string> liveries;
  /// The file's "flight" block as written: masses, speeds and handling. Read by the flight-model baker alone.
  Data flight;

  BodyDescription fuselage;
  std::vector<BodyDescription> bodies;
  std::vector<WingDescription> wings;
  std::vector<EngineDescription> engines;
  std::vector<RotorDescription> rotors;  // The main rotor first.
  std::vector<GearLegDescription> gear;  // The nose or tail leg first.
  std::vector<StrutDescription> struts;
  CockpitDescription cockpit;
  std::vector<WindowRow> cabinWindows;
  std::vector<DoorDescription> doors;

  bool IsHelicopter() const { return !rotors.empty(); }
  /// The first wing with that role, or null.
  const WingDescription* FindWing(WingRole role) const;
  float Length() const;
  /// Tip to tip; a helicopter's is its rotor's diameter.
  float Span() const;
  /// Rotation about x at rest on the wheels, in degrees: negative for a taildragger.
  float GroundPitch() const;
  /// Height of the origin above the ground at rest.
  float GroundHeight() const;
};

/// Reads a description. Throws an error that names the place of any unknown or malformed field.
AircraftDescription ParseAircraftDescription(const std::string& id, const Data& file);

}  // namespace kv::bake
