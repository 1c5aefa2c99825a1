#pragma once

#include <optional>
#include <string>
#include <vector>

#include "bake/aircraft/aircraft_description.h"
#include "bake/aircraft/paint/paint_canvas.h"
#include "engine/core/fields.h"

namespace kv::bake {

/// What is painted along the fuselage.
enum class Stripes { None, CheatLine, Swoosh, TailWrap, Wave, Flash, Split, Checks, Bands };
/// What is painted on the fin.
enum class Emblem { None, Sun, Star, Bird, Chevrons, Leaf, Waves, Globe, Cross, Flash, Peak };
/// What is painted on the wings.
enum class WingArt { None, Tips, Rays, Bands };

/// A paint scheme of content/aircraft/liveries.json; it fits any aircraft.
struct Livery {
  std::string name;
  std::string titles;
  Typeface typeface = Typeface::Sans;
  Color body = Color::Hex(0xf3f5f7);
  Color main = Color::Hex(0x12336b);
  Color accent = Color::Hex(0xe8b023);
  std::optional<Color> belly, wing, fin, engine, ink;
  std::vector<Color> camouflage;  // Patches over the body's colour, on everything but the underside.
  Stripes stripes = Stripes::None;
  Emblem emblem = Emblem::None;
  WingArt wingArt = WingArt::None;
  bool roundels = false;
  bool heatShield = false;  // The belly's colour covers all that faces down.
  bool cargo = false;

  void Describe(Fields& fields) {
    KV_REQUIRED(name);
    KV_FIELDS(titles, typeface, body, main, accent, belly, wing, fin, engine, ink, camouflage, stripes, emblem, wingArt,
              roundels, heatShield, cargo);
  }
};

/// The name of a livery's picture: three parts joined by "_", of which the last names its menu button.
std::string LiveryTextureName(const std::string& aircraftId, const std::string& livery);
std::string LiveryButtonName(const std::string& aircraftId, const std::string& livery);

/// A livery's artwork, drawn to scale in three views of one aircraft.
struct LiveryArt {
  LiveryArt(const AircraftDescription& aircraft, const Livery& livery, const Bounds& bounds, float pixelsPerMetre);

  PaintCanvas left;  // The fuselage's sides and the fin, by (z, y).
  PaintCanvas right;
  PaintCanvas fin;
  PaintCanvas wing;  // The right wing from above, by (x, z).
};

void DrawEmblem(PaintCanvas& canvas, Emblem emblem, Vec2 centre, float radius, Color first, Color second);

}  // namespace kv::bake
