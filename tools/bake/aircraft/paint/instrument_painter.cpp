/*
 * Draws the single instruments of a cockpit panel from plain shapes, in the canvas's own units.
 * Round instruments start with Case and screens with Screen, which lay down the frame and dark
 * face that the rest is drawn on. Wings and Rose are shared by the mechanical instruments and the
 * displays. Night changes only colours: frames, knobs and other unlit things pass through Unlit,
 * while markings and screen colours keep their brightness.
 */
#include "bake/aircraft/paint/instrument_painter.h"

#include <algorithm>

namespace kv::bake {
namespace {

// Drawn as they are, never through Unlit, so they look lit at night.
constexpr Color kSky = Color::Hex(0x2f86d6), kEarth = Color::Hex(0x86552a), kGreen = Color::Hex(0x45e06c);
constexpr Color kAmber = Color::Hex(0xffb52e), kMagenta = Color::Hex(0xf266e8), kCyan = Color::Hex(0x5ad9f0),
                kFace = Color::Hex(0x0b0d10);

}  // namespace

// The night factor takes more from blue than from red, which warms the colour as it darkens, and
// leaves alpha alone.
Color InstrumentPainter::Unlit(Color color) const { return night_ ? color * Color{0.4f, 0.32f, 0.28f, 1} : color; }

Color InstrumentPainter::Marking() const { return Color::Hex(night_ ? 0xffd9a0 : 0xeef1f4); }

// Goes from the back to the front: shadow, four screws, rim, highlight, face. It covers what was
// there, so it must come before any marking.
void InstrumentPainter::Case(Vec2 centre, float radius) {
  canvas_.Disc(centre - Vec2(0, radius * 0.05f), radius * 1.17f, kBlack.WithAlpha(0.35f));
  for (float angle = 45; angle < 360; angle += 90)
    canvas_.Disc(OnDial(centre, radius * 1.32f, angle), radius * 0.06f, Unlit(Color::Hex(0x15171a)));
  canvas_.Disc(centre, radius * 1.12f, Unlit(bezel_));
  canvas_.Arc(centre, radius * 1.08f, -80, 50, radius * 0.04f, Unlit(kWhite).WithAlpha(0.25f));
  canvas_.Disc(centre, radius, kFace);
}

// `needle` is a fraction of the sweep, and `step` is the difference between two figures. The fuel
// dial, with 4 steps over 240 degrees, has ticks every 15 degrees from -120 to 120, and a needle
// at 0.7 points to -120 + 168 = 48 degrees.
void InstrumentPainter::Dial(Vec2 centre, float radius, const std::string& label, int steps, int step, float needle,
                             float sweep) {
  Case(centre, radius);
  const float start = sweep < 360 ? -sweep / 2 : 0;
  if (sweep < 360) {
    canvas_.Arc(centre, radius * 0.9f, start + sweep * 0.25f, start + sweep * 0.72f, radius * 0.1f,
                Color::Hex(0x2aa84f));
    canvas_.Arc(centre, radius * 0.9f, start + sweep * 0.72f, start + sweep * 0.9f, radius * 0.1f, kAmber);
    canvas_.Arc(centre, radius * 0.87f, start + sweep * 0.9f, start + sweep * 0.92f, radius * 0.18f,
                Color::Hex(0xe8382e));
  }
  const int ticks = steps * 4;
  // A partial sweep needs one more tick to close its scale. On a full turn that tick would fall on
  // the first and print a second figure over the 0.
  for (int tick = 0; tick < ticks + (sweep < 360 ? 1 : 0); ++tick) {
    const float angle = start + sweep * static_cast<float>(tick) / static_cast<float>(ticks);
    const bool major = tick % 4 == 0;
    canvas_.Line({OnDial(centre, radius * (major ? 0.79f : 0.87f), angle), OnDial(centre, radius * 0.96f, angle)},
                 radius * (major ? 0.04f : 0.02f), Marking());
    if (major)
      canvas_.Text(std::to_string(tick / 4 * step), OnDial(centre, radius * 0.6f, angle), radius * 0.16f, Marking());
  }
  // A partial sweep leaves a gap at the bottom for the label; a full turn has figures there, so
  // the label moves up.
  canvas_.Text(label, centre - Vec2(0, radius * (sweep < 360 ? 0.72f : 0.28f)), radius * 0.13f, Marking());
  const float angle = start + sweep * needle;
  // The two rear corners sit 162 degrees either side of the tip, giving the needle a short tail
  // behind the pivot.
  canvas_.Polygon({OnDial(centre, radius * 0.84f, angle), OnDial(centre, radius * 0.2f, angle + 162),
                   OnDial(centre, radius * 0.2f, angle - 162)},
                  Marking());
  canvas_.Disc(centre, radius * 0.09f, Color::Hex(0x2b2f35));
}

void InstrumentPainter::Wings(Vec2 centre, float halfSpan) {
  for (float side : {-halfSpan, halfSpan}) {
    canvas_.Line(
        {centre + Vec2(side, 0), centre + Vec2(side * 0.35f, 0), centre + Vec2(side * 0.35f, -halfSpan * 0.16f)},
        halfSpan * 0.1f, kAmber);
  }
  canvas_.Disc(centre, halfSpan * 0.07f, kAmber);
  for (float rung : {-0.7f, -0.35f, 0.35f, 0.7f}) {
    // The rung's own height sets its width, so outer rungs are longer. A negative value merely
    // swaps the ends of the line.
    canvas_.Line({centre + Vec2(-0.5f * rung, rung) * halfSpan, centre + Vec2(0.5f * rung, rung) * halfSpan},
                 halfSpan * 0.035f, kWhite);
  }
  for (float bank : {-45.0f, -30.0f, -15.0f, 0.0f, 15.0f, 30.0f, 45.0f}) {
    canvas_.Line({OnDial(centre, halfSpan * 1.15f, bank), OnDial(centre, halfSpan * 1.32f, bank)}, halfSpan * 0.04f,
                 kWhite);
  }
}

void InstrumentPainter::Horizon(Vec2 centre, float radius) {
  Case(centre, radius);
  canvas_.Arc(centre, radius * 0.96f, -90, 90, 0, kSky);
  canvas_.Arc(centre, radius * 0.96f, 90, 270, 0, kEarth);
  // The bank marks reach 1.32 * 0.68 = 0.9 of the radius, inside the sky's 0.96.
  Wings(centre, radius * 0.68f);
}

void InstrumentPainter::Rose(Vec2 centre, float radius, float halfSweep, Color color) {
  // Stopping at 170 keeps a full circle from drawing its mark at 180 again on top of -180. Half
  // sweeps should be multiples of 10 so that marks and figures agree.
  for (float angle = -halfSweep; angle <= std::min(halfSweep, 170.0f); angle += 10) {
    // Headings in tens of degrees, from 0 to 35: an angle of -30 becomes 330 and reads 33. Every
    // third mark is longer and has a figure, and every ninth has a letter, so 27 / 9 = 3 picks W.
    const int tens = RoundToInt(Repeat(angle, 360) / 10);
    canvas_.Line({OnDial(centre, radius * (tens % 3 == 0 ? 0.86f : 0.92f), angle), OnDial(centre, radius, angle)},
                 0.0009f, color);
    const std::string figure = tens % 9 == 0 ? std::string(1, "NESW"[tens / 9]) : std::to_string(tens);
    if (tens % 3 == 0) canvas_.Text(figure, OnDial(centre, radius * 0.86f - 0.006f, angle), 0.0052f, color);
  }
}

void InstrumentPainter::Compass(Vec2 centre, float radius) {
  Case(centre, radius);
  Rose(centre, radius * 0.96f, 180, Marking());
  // Each vector holds the two ends of a stroke: body, wings and tail of a small aircraft.
  for (Vec4 stroke :
       {Vec4(0, 0.42f, 0, -0.36f), Vec4(-0.34f, 0.04f, 0.34f, 0.04f), Vec4(-0.14f, -0.3f, 0.14f, -0.3f)}) {
    canvas_.Line({centre + Vec2(stroke) * radius, centre + Vec2(stroke.z, stroke.w) * radius}, radius * 0.07f, kAmber);
  }
}

void InstrumentPainter::Screen(Vec2 centre, float size, bool buttons) {
  canvas_.RoundedBox(centre, Vec2(size * (buttons ? 1.26f : 1.12f)), size * 0.07f, Unlit(bezel_));
  canvas_.RoundedBox(centre, Vec2(size), size * 0.04f, kFace);
  // Five keys along each side. Without buttons the condition fails at once and the loop draws
  // nothing.
  for (float along = -0.36f; buttons && along < 0.4f; along += 0.18f) {
    // 0.565 is midway between the screen's edge at 0.5 and the frame's at 0.63.
    for (Vec2 place : {Vec2(along, 0.565f), Vec2(along, -0.565f), Vec2(0.565f, along), Vec2(-0.565f, along)}) {
      canvas_.RoundedBox(centre + place * size, Vec2(size * 0.075f), size * 0.01f,
                         night_ ? Color::Hex(0x2c6b3c) : Color::Hex(0x7b828b));
    }
  }
}

void InstrumentPainter::FlightDisplay(Vec2 centre, float size) {
  Screen(centre, size, false);
  const auto at = [&](float x, float y) { return centre + Vec2(x, y) * size; };
  // Sky and earth meet at 0.05, which is also the centre given to Wings, so the horizon runs
  // through the aircraft symbol.
  canvas_.RoundedBox(at(0, 0.2f), Vec2(0.56f, 0.3f) * size, 0, kSky);
  canvas_.RoundedBox(at(0, -0.1f), Vec2(0.56f, 0.3f) * size, 0, kEarth);
  Wings(at(0, 0.05f), size * 0.21f);
  for (float side : {-0.39f, 0.39f}) {
    canvas_.RoundedBox(at(side, 0.05f), Vec2(0.15f, 0.66f) * size, 0, Color::Hex(0x3d4450));
    for (float y = -0.25f; y < 0.37f; y += 0.06f)
      canvas_.Line({at(side * 0.82f, y), at(side * 0.93f, y)}, 0.0008f, kWhite);
    canvas_.Polygon({at(side * 0.8f, 0.05f), at(side * 1.1f, 0.09f), at(side * 1.1f, 0.01f)}, kMagenta);
  }
  canvas_.Text("SPD    LNAV    ALT", at(0, 0.44f), size * 0.04f, kGreen);
  // The centre lies below the screen, so only the top of the compass rose shows.
  Rose(at(0, -0.72f), size * 0.41f, 40, kWhite);
}

void InstrumentPainter::MapDisplay(Vec2 centre, float size) {
  Screen(centre, size, false);
  const auto at = [&](float x, float y) { return centre + Vec2(x, y) * size; };
  // The rose is centred near the aircraft symbol. At 40 degrees it is 0.68 * sin 40 = 0.44 out,
  // just inside the screen's half width of 0.5.
  Rose(at(0, -0.32f), size * 0.68f, 40, kWhite);
  for (float radius : {0.34f, 0.68f}) canvas_.Arc(at(0, -0.32f), size * radius, -42, 42, 0.0007f, kWhite);
  canvas_.Line({at(0, -0.3f), at(0, -0.02f), at(0.17f, 0.14f), at(0.2f, 0.27f)}, 0.0014f, kMagenta);
  for (Vec2 fix : {at(0, -0.02f), at(0.17f, 0.14f), at(-0.25f, 0.05f)})
    canvas_.Arc(fix, size * 0.02f, 0, 360, 0.001f, kCyan);
  canvas_.Polygon({at(0, -0.3f), at(0.035f, -0.4f), at(-0.035f, -0.4f)}, kAmber);
  canvas_.Text("HDG   MAG", at(0, 0.44f), size * 0.04f, kGreen);
}

void InstrumentPainter::EngineDisplay(Vec2 centre, float size, int engines) {
  Screen(centre, size, false);
  // A single engine is spaced as if there were two. The cap on the radius keeps the rows apart:
  // two engines reach it at 0.1 sizes, while four get 0.225 * 0.38 = 0.086.
  const float pitch = size * 0.9f / static_cast<float>(std::max(engines, 2)),
              radius = std::min(pitch * 0.38f, size * 0.1f);
  float y = 0.33f;
  for (const char* label : {"N1", "EGT", "FF"}) {
    for (int engine = 0; engine < engines; ++engine) {
      const Vec2 middle =
          centre + Vec2((static_cast<float>(engine) - static_cast<float>(engines - 1) / 2) * pitch, y * size);
      canvas_.Arc(middle, radius, -120, 70, 0.0011f, kWhite);
      canvas_.Arc(middle, radius, 70, 95, 0.0016f, kAmber);
      // The needle's angle comes from the row's height, so the rows read differently: about 40, 4
      // and -32 degrees.
      canvas_.Line({middle, OnDial(middle, radius, y * 120)}, 0.0014f, kGreen);
    }
    canvas_.Text(label, centre + Vec2(0, y - 0.12f) * size, size * 0.04f, kCyan);
    y -= 0.3f;
  }
}

void InstrumentPainter::RadarDisplay(Vec2 centre, float size) {
  Screen(centre, size, true);
  for (float radius : {0.15f, 0.3f}) canvas_.Arc(centre, size * radius, 0, 360, 0.0007f, kGreen);
  Rose(centre, size * 0.47f, 180, kGreen);
  canvas_.Polygon({centre, OnDial(centre, size * 0.4f, 10), OnDial(centre, size * 0.4f, 40)}, kGreen.WithAlpha(0.3f));
}

void InstrumentPainter::Readout(Vec2 centre, Vec2 size, const std::string& figures) {
  canvas_.RoundedBox(centre, size, 0.003f, Unlit(bezel_));
  // Leaves 0.85 of the height free at each end, where a knob takes up 0.69. A readout must
  // therefore be clearly wider than it is tall.
  canvas_.RoundedBox(centre, {size.x - size.y * 1.7f, size.y * 0.6f}, 0.001f, kFace);
  canvas_.Text(figures, centre, size.y * 0.3f, kAmber, Typeface::Cockpit, size.x - size.y * 1.9f);
  for (float side : {-1.0f, 1.0f}) {
    const Vec2 knob = centre + Vec2(side * (size.x / 2 - size.y * 0.42f), 0);
    canvas_.Disc(knob, size.y * 0.27f, Unlit(Color::Hex(0x8c939b)));
    canvas_.Disc(knob, size.y * 0.18f, Unlit(Color::Hex(0x2a2d32)));
  }
}

void InstrumentPainter::Switches(Vec2 centre, int count, float pitch) {
  static const char* const kLabels[] = {"BAT", "GEN", "PUMP", "NAV", "BCN", "LAND", "HEAT", "AVN"};
  for (int i = 0; i < count; ++i) {
    const Vec2 place = centre + Vec2((static_cast<float>(i) - static_cast<float>(count - 1) / 2) * pitch, 0);
    canvas_.Disc(place, 0.0048f, Unlit(Color::Hex(0x14161a)));
    // Every third switch is down. Labels start again after the eighth.
    canvas_.RoundedBox(place + Vec2(0, i % 3 == 2 ? -0.004f : 0.004f), {0.004f, 0.011f}, 0.002f,
                       Unlit(Color::Hex(0xc9ced4)));
    canvas_.Text(kLabels[i % 8], place - Vec2(0, 0.015f), 0.004f, Marking());
  }
}

void InstrumentPainter::Lamps(Vec2 centre, int count, float pitch) {
  for (int i = 0; i < count; ++i) {
    const Vec2 place = centre + Vec2((static_cast<float>(i) - static_cast<float>(count - 1) / 2) * pitch, 0);
    canvas_.RoundedBox(place, {pitch * 0.86f, 0.014f}, 0.002f, kFace);
    // The first lamp and every third after it are lit; only the dark ones dim at night.
    canvas_.RoundedBox(place, {pitch * 0.6f, 0.005f}, 0.001f, i % 3 == 0 ? kGreen : Unlit(Color::Hex(0x5a4a28)));
  }
}

}  // namespace kv::bake
