/*
 * Paints the cockpit's texture: instrument panel, side console and plain swatches for the
 * upholstery. PaintCockpit picks colours and a layout of instruments from the cockpit's style,
 * draws the panel in metres, then pastes the console and the swatches over the finished image. The
 * drawing functions decide only where instruments go and leave their looks to InstrumentPainter.
 * By night, the painter's Unlit darkens whatever does not glow.
 */
#include "bake/aircraft/model/cockpit_layout.h"
#include "bake/aircraft/paint/instrument_painter.h"
#include "bake/aircraft/paint/skin_painter.h"

namespace kv::bake {
namespace {

/// The colours of one kind of cockpit.
struct Decor {
  // DecorOf fills these by position, so their order matters.
  Color panel, bezel, wall, frame;
};

Decor DecorOf(CockpitStyle style) {
  switch (style) {
    case CockpitStyle::Vintage:
      return {Color::Hex(0x6b4426), Color::Hex(0xa8863f), Color::Hex(0x5f6b4c), Color::Hex(0x3b3328)};
    case CockpitStyle::Airliner:
      return {Color::Hex(0x5d6b79), Color::Hex(0x333b45), Color::Hex(0x9aa3ac), Color::Hex(0x4a535d)};
    case CockpitStyle::Fighter:
      return {Color::Hex(0x3c4249), Color::Hex(0x202328), Color::Hex(0x59616a), Color::Hex(0x30343a)};
    default: return {Color::Hex(0x565c64), Color::Hex(0x202328), Color::Hex(0xa9a59c), Color::Hex(0x3a3e44)};
  }
}

/// The six flight instruments, in two rows in front of a seat.
void DrawSixPack(InstrumentPainter& painter, float seat) {
  // A dial's rim and shadow reach 1.17 radii, or 0.0445 m, so a pitch of 0.097 leaves 8 mm between
  // neighbours both across and down.
  constexpr float kRadius = 0.038f, kPitch = 0.097f, kUpper = -0.075f, kLower = -0.172f;
  painter.Dial({seat - kPitch, kUpper}, kRadius, "KNOTS", 6, 40, 0.45f);
  painter.Horizon({seat, kUpper}, kRadius);
  // A full turn of ten figures, like a clock, so 0 also stands for 10. The dials without a last
  // argument use the default sweep.
  painter.Dial({seat + kPitch, kUpper}, kRadius, "ALT", 10, 1, 0.32f, 360);
  painter.Dial({seat - kPitch, kLower}, kRadius, "RPM", 6, 5, 0.68f);
  painter.Compass({seat, kLower}, kRadius);
  painter.Dial({seat + kPitch, kLower}, kRadius, "CLIMB", 4, 5, 0.2f);
}

void DrawEngineDials(InstrumentPainter& painter, float x, float top) {
  painter.Dial({x, top}, 0.023f, "FUEL", 4, 1, 0.7f, 240);
  painter.Dial({x, top - 0.062f}, 0.023f, "OIL", 4, 3, 0.5f, 240);
}

void DrawDials(InstrumentPainter& painter, const CockpitLayout& layout) {
  // The first seat is on the left, at negative x.
  const float seat = -layout.seatOffset;
  DrawSixPack(painter, seat);
  painter.Switches({seat, -0.25f}, 8, 0.028f);
  DrawEngineDials(painter, seat - 0.19f, -0.115f);
  // An offset of zero means a single seat in the middle: the right side gets another pair of
  // engine dials, and nothing is shared or repeated.
  if (layout.seatOffset == 0) return DrawEngineDials(painter, 0.19f, -0.115f);
  painter.MapDisplay({0, -0.1f}, 0.135f);
  painter.Readout({0, -0.202f}, {0.155f, 0.032f}, "118.70  121.50");
  painter.Readout({0, -0.24f}, {0.155f, 0.032f}, "7000  ALT");
  // The second seat has the same six instruments, but lamps where the first has switches.
  DrawSixPack(painter, -seat);
  painter.Lamps({-seat, -0.25f}, 6, 0.03f);
}

void DrawAirliner(InstrumentPainter& painter, const CockpitLayout& layout, int engines) {
  // Screens grow with the distance between the seats, within limits: an offset of 0.4 gives 0.132
  // m. Taking half the size off `y` keeps their upper edges level at -0.075.
  const float size = Clamp(layout.seatOffset * 0.33f, 0.11f, 0.155f), y = -0.075f - size / 2;
  for (float side : {-1.0f, 1.0f}) {
    const float seat = side * layout.seatOffset;
    // `side` puts the flight display outboard and the map inboard for both pilots. Their centres
    // are 1.17 sizes apart and each frame is 1.12 wide, so the frames just clear each other.
    painter.FlightDisplay({seat + side * size * 0.45f, y}, size);
    painter.MapDisplay({seat - side * size * 0.72f, y}, size);
    painter.Readout({seat, -0.036f}, {0.13f, 0.032f}, "BARO 1013");
    painter.Lamps({seat + side * 0.14f, -0.036f}, 3, 0.034f);
    // A frame ends 0.56 sizes below the screen's centre, so this row follows it whatever the size.
    painter.Switches({seat, y - size * 0.56f - 0.025f}, 8, 0.032f);
    DrawEngineDials(painter, seat + side * (size + 0.05f), y + 0.03f);
    // Only with seats this far apart is there room for standby instruments between the map and the
    // engine display.
    if (layout.seatOffset > 0.45f) {
      painter.Horizon({side * 0.2f, y + 0.042f}, 0.031f);
      painter.Compass({side * 0.2f, y - 0.042f}, 0.031f);
    }
  }
  painter.EngineDisplay({0, y}, size, engines);
  for (auto [x, figures] : {std::pair{-1.0f, "SPD"}, {0.0f, "HDG"}, {1.0f, "ALT"}})
    painter.Readout({x * 0.115f, -0.036f}, {0.108f, 0.032f}, figures);
  painter.Lamps({0, y - size * 0.56f - 0.025f}, 8, 0.034f);
}

// One seat with three screens side by side. The radar has keys round it and thus a wider frame,
// which its position allows for.
void DrawFighter(InstrumentPainter& painter) {
  painter.Readout({0, -0.035f}, {0.14f, 0.03f}, "STPT 04  UHF");
  painter.Lamps({0, -0.064f}, 5, 0.028f);
  painter.FlightDisplay({0, -0.15f}, 0.125f);
  painter.RadarDisplay({-0.165f, -0.16f}, 0.125f);
  painter.MapDisplay({0.16f, -0.16f}, 0.135f);
  for (float side : {-1.0f, 1.0f}) {
    painter.Lamps({side * 0.125f, -0.058f}, 3, 0.028f);
    painter.Switches({side * 0.15f, -0.265f}, 5, 0.028f);
    DrawEngineDials(painter, side * 0.285f, -0.19f);
  }
}

ImageData PaintConsole(const Decor& decor, bool night) {
  // At 1000 texels per metre the console is always 512 by 256 texels, whatever scale the panel
  // uses. Here the origin is a corner, not the middle of the upper edge.
  PaintCanvas canvas({0, 0, 0.512f, 0.256f}, 1000);
  InstrumentPainter painter(canvas, night, decor.bezel);
  canvas.Clear(painter.Unlit(decor.bezel));
  // Plates of 0.16 by 0.116 m at these centres leave 8 mm between them and round the border.
  for (float x : {0.088f, 0.256f, 0.424f}) {
    for (float y : {0.066f, 0.19f}) {
      canvas.RoundedBox({x, y}, {0.16f, 0.116f}, 0.005f, painter.Unlit(decor.panel));
      painter.Switches({x, y - 0.02f}, 5, 0.028f);
      painter.Lamps({x, y + 0.03f}, 4, 0.034f);
    }
  }
  return canvas.ToImage();
}

}  // namespace

ImageData PaintCockpit(const AircraftDescription& aircraft, bool night) {
  const CockpitLayout layout(aircraft.cockpit);
  const CockpitStyle style = aircraft.cockpit.style;
  const Decor decor = DecorOf(style);
  const Vec2 size = Vec2(CockpitLayout::kWidth, CockpitLayout::kHeight) / layout.texelsPerMetre;
  // x is 0 in the middle and y is 0 at the upper edge, so everything on the panel has a negative
  // y.
  PaintCanvas canvas({-size.x / 2, -size.y, size.x, size.y}, layout.texelsPerMetre);
  InstrumentPainter painter(canvas, night, decor.bezel);
  canvas.Clear(painter.Unlit(decor.panel));
  // Darkens the strip from 0.3 to 0.5 m below the edge, under the lowest instruments.
  canvas.RoundedBox({0, -0.4f}, {size.x, 0.2f}, 0, kBlack.WithAlpha(0.45f));
  if (style == CockpitStyle::Airliner)
    DrawAirliner(painter, layout, static_cast<int>(aircraft.engines.size()));
  else if (style == CockpitStyle::Fighter)
    DrawFighter(painter);
  else
    DrawDials(painter, layout);

  ImageData image = canvas.ToImage();
  image.Paste(PaintConsole(decor, night), 0, CockpitLayout::kConsoleTop);
  // The index is cast to Upholstery below, so the order must follow that enumeration.
  const Color colours[] = {decor.wall,           decor.frame,          Color::Hex(0x2c2f34), Color::Hex(0x25272b),
                           Color::Hex(0xc3c8ce), Color::Hex(0xd6382c), Color::Hex(0x3570c9)};
  constexpr int kSwatch = CockpitLayout::kSwatchSize;
  for (size_t i = 0; i < std::size(colours); ++i) {
    // The UV marks the middle of a swatch; half its size is taken off because Paste is given a
    // corner.
    const Vec2 middle = CockpitLayout::UpholsteryUv(static_cast<Upholstery>(i)) * Vec2(image.width, image.height);
    image.Paste(ImageData(kSwatch, kSwatch, painter.Unlit(colours[i])), RoundToInt(middle.x) - kSwatch / 2,
                RoundToInt(middle.y) - kSwatch / 2);
  }
  return image;
}

}  // namespace kv::bake
