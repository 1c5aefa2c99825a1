#pragma once

#include <string>

#include "bake/aircraft/paint/paint_canvas.h"

namespace kv::bake {

/// Draws dials, screens and switches on a canvas measured in metres.
class InstrumentPainter {
 public:
  InstrumentPainter(PaintCanvas& canvas, bool night, Color bezel) : canvas_(canvas), night_(night), bezel_(bezel) {}

  /// What a colour that gives no light of its own looks like.
  Color Unlit(Color color) const;
  /// Lettering and scales, which lamps light at night.
  Color Marking() const;

  /// A scale of `steps` figures that rise by `step`, over `sweep` degrees, with its needle at a fraction of it.
  void Dial(Vec2 centre, float radius, const std::string& label, int steps, int step, float needle, float sweep = 300);
  void Horizon(Vec2 centre, float radius);
  void Compass(Vec2 centre, float radius);
  void FlightDisplay(Vec2 centre, float size);
  void MapDisplay(Vec2 centre, float size);
  void EngineDisplay(Vec2 centre, float size, int engines);
  void RadarDisplay(Vec2 centre, float size);
  /// A box with a window of figures and a knob at each end.
  void Readout(Vec2 centre, Vec2 size, const std::string& figures);
  void Switches(Vec2 centre, int count, float pitch);
  void Lamps(Vec2 centre, int count, float pitch);

 private:
  void Case(Vec2 centre, float radius);
  void Screen(Vec2 centre, float size, bool buttons);
  void Rose(Vec2 centre, float radius, float halfSweep, Color color);
  void Wings(Vec2 centre, float halfSpan);

  PaintCanvas& canvas_;
  bool night_;
  Color bezel_;
};

}  // namespace kv::bake
