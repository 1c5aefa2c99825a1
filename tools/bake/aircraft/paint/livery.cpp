/*
 * Paints a livery's artwork in metres: both sides of the fuselage, the fin and the right wing. The
 * constructor of the art sizes its canvases from the aircraft's bounds and does all the drawing,
 * so the pictures are complete once it returns. Places on the fuselage are given relative to the
 * body and turned into metres, which lets one set of numbers fit long and short aircraft. Later
 * shapes cover earlier ones, so stripes come before lettering and lettering before door outlines.
 * What no shape touches stays transparent, and the lettering counts on that when it judges the
 * colour beneath it.
 */
#include "bake/aircraft/paint/livery.h"

#include <functional>

#include "bake/aircraft/body_shape.h"
#include "engine/core/text.h"

namespace kv::bake {
namespace {

constexpr float kBeyond = 9;  // Half heights: further than any fuselage reaches.

// The ring is centred on 0.8 of the radius and 0.12 wide, so it runs from 0.74 to 0.86 and leaves
// a rim of the main colour outside it. The dart inside reaches 0.64 at its wing tips and so stays
// clear of the ring.
void DrawRoundel(PaintCanvas& canvas, const Livery& livery, Vec2 centre, float radius) {
  canvas.Disc(centre, radius, livery.main);
  canvas.Arc(centre, radius * 0.8f, 0, 360, radius * 0.12f, livery.accent);
  const auto at = [&](float x, float y) { return centre + Vec2(x, y) * radius; };
  canvas.Polygon({at(0, 0.62f), at(0.48f, -0.42f), at(0, -0.16f), at(-0.48f, -0.42f)}, livery.accent);
}

/// Draws one side of the fuselage. Places are `along`, 0 at the nose and 1 at the tail, and `up`, in half heights of
/// the barrel from its middle.
class SidePainter {
 public:
  // The length is read from the shape, so the shape has to stay declared before it: members are
  // initialised in the order of their declaration. The aircraft, livery and canvas are held by
  // reference and must outlive the painter.
  SidePainter(const AircraftDescription& aircraft, const Livery& livery, PaintCanvas& canvas, bool isLeft)
      : aircraft_(aircraft),
        livery_(livery),
        canvas_(canvas),
        shape_(aircraft.fuselage),
        isLeft_(isLeft),
        isAirliner_(aircraft.cockpit.style == CockpitStyle::Airliner),
        length_(shape_.Front() - shape_.Back()) {}

  void Draw() {
    // Stripes must be on the canvas before any lettering, because the ink is chosen by sampling
    // what lies under it.
    DrawStripes();
    if (isAirliner_)
      DrawAirlineLettering();
    else
      DrawTailLettering();
    for (const DoorDescription& door : aircraft_.doors) {
      // Outlines thicken with the aircraft so that they still show on a large one: 0.014 m at a
      // length of 10 m, 0.032 m at 40 m.
      const float line = 0.008f + length_ * 0.0006f;
      canvas_.RoundedBox(door.centre, door.size, door.size.x * 0.13f, Color::Hex(0x3a4048, 0.6f), line);
      canvas_.RoundedBox(door.centre - Vec2(0, door.size.y * 0.12f), {door.size.x * 0.22f, line * 1.6f}, 0,
                         Color::Hex(0x3a4048, 0.8f));
      // Only doors taller than 1.6 m get a window.
      if (door.size.y > 1.6f) canvas_.Disc(door.centre + Vec2(0, door.size.y * 0.2f), 0.09f, Color::Hex(0x18222e));
    }
  }

 private:
  using Height = std::function<float(float along)>;

  /// An airliner's stripes run level; on anything else they follow the body as it tapers.
  Vec2 At(float along, float up) const {
    const float z = shape_.Front() - along * length_;
    // An airliner is measured at one station, 60% of the way back, whatever the value of `along`;
    // that is what keeps its stripes level through nose and tail.
    const BodySection section = shape_.SectionAt(isAirliner_ ? shape_.Front() - length_ * 0.6f : z);
    const BodySection widest = shape_.SectionAt(shape_.Front() - length_ * 0.4f);
    const float half = (section.top - section.bottom) / 2;
    // On other bodies the half height is drawn 30% of the way towards that of the section 40%
    // back, so stripes narrow less than the body does. Where the body's half height is 0.5 m and
    // that section's is 1.5 m, one unit of `up` is 0.8 m.
    return {z, section.bottom + half + up * (isAirliner_ ? half : Lerp(half, (widest.top - widest.bottom) / 2, 0.3f))};
  }

  // Fills the area between two curves. By default it overruns the nose and the tail, so no
  // unpainted sliver is left at either end.
  void Band(const Height& lower, const Height& upper, Color color, float from = -0.02f, float to = 1.1f) {
    constexpr int kSteps = 90;
    std::vector<Vec2> corners;
    for (int i = 0; i <= 2 * kSteps + 1; ++i) {
      // One closed outline: steps 0 to 90 follow the lower curve aft, then 91 to 181 count back
      // from 90 to 0 along the upper one. Running both curves the same way would make the polygon
      // cross itself.
      const float along = Lerp(from, to, static_cast<float>(i <= kSteps ? i : 2 * kSteps + 1 - i) / kSteps);
      corners.push_back(At(along, i <= kSteps ? lower(along) : upper(along)));
    }
    canvas_.Polygon(corners, color);
  }
  void Ribbon(const Height& line, float from, float to, Color color) {
    Band([&](float along) { return line(along) + from; }, [&](float along) { return line(along) + to; }, color);
  }

  void DrawStripes() {
    const Height level = [](float) { return 0.0f; };
    // This goes first so that the stripes cover it. With camouflage there is no belly ribbon here.
    if (livery_.belly && livery_.camouflage.empty()) Ribbon(level, -kBeyond, -0.5f, *livery_.belly);
    switch (livery_.stripes) {
      case Stripes::None: break;
      case Stripes::CheatLine:
        Ribbon(level, -0.22f, 0.0f, livery_.main);
        Ribbon(level, -0.36f, -0.27f, livery_.accent);
        break;
      case Stripes::Swoosh: {
        const Height rise = [](float along) {
          // The first term lifts the line towards the tail: at 0.72, half way from 0.42 to 1.02,
          // it adds 2.6 * 0.5^2.3, about 0.53. The second pulls the line down by 0.6 at the very
          // nose.
          return -0.5f + 2.6f * std::pow(InverseLerp(0.42f, 1.02f, along), 2.3f) -
                 0.6f * Square(InverseLerp(0.16f, 0, along));
        };
        Band(
            rise, [&](float along) { return rise(along) + 0.1f + 0.45f * Square(along); }, livery_.accent);
        // Stopping 0.04 short of the line leaves a thin gap below the accent band, which itself
        // thickens from 0.1 at the nose to 0.55 at the tail.
        Ribbon(rise, -kBeyond, -0.04f, livery_.main);
        break;
      }
      case Stripes::TailWrap: DrawTailWrap(); break;
      case Stripes::Wave: {
        const Height wave = [](float along) {
          return -0.42f + 0.2f * std::sin(along * 9 - 2.2f) + 1.9f * Square(InverseLerp(0.62f, 1, along));
        };
        // The thickness swings between 0.03 and 0.37, so the accent never pinches out. The two
        // sines differ in phase, which makes the band swell and thin along the wave.
        Band(
            wave, [&](float along) { return wave(along) + 0.2f + 0.17f * std::sin(along * 9 - 0.4f); }, livery_.accent);
        Ribbon(wave, -kBeyond, 0, livery_.main);
        break;
      }
      case Stripes::Flash: {
        const auto taper = [](float width) {
          // The width is captured by value because the returned function outlives the call that
          // made it. The factor 1.05 - along narrows the flash to a point just behind the tail,
          // and the other narrows it towards the nose.
          return [width](float along) { return width * (1.05f - along) * InverseLerp(-0.03f, 0.2f, along); };
        };
        Band(taper(-0.48f), taper(0.42f), livery_.accent);
        // Drawn over the wider accent shape, so that the accent is left as a rim above and below.
        Band(taper(-0.3f), taper(0.28f), livery_.main);
        break;
      }
      case Stripes::Split:
        Ribbon(level, -kBeyond, -0.12f, livery_.main);
        Ribbon(level, -0.12f, -0.02f, livery_.accent);
        break;
      case Stripes::Checks: DrawChecks(); break;
      case Stripes::Bands:
        for (int i = 0; i < 3; ++i) {
          // The bands touch each other and together cover 0.78 to 0.855 of the length, with the
          // main colour in the middle.
          const float from = 0.78f + 0.025f * static_cast<float>(i);
          Band([](float) { return -kBeyond; }, [](float) { return kBeyond; }, i == 1 ? livery_.main : livery_.accent,
               from, from + 0.025f);
        }
        break;
    }
  }

  /// The fin's colour carries on down its leading edge and round the fuselage.
  void DrawTailWrap() {
    const WingDescription* fin = aircraft_.FindWing(WingRole::Fin);
    // The edge passes through the fin's leading edge a quarter of the way up. Without a fin it
    // starts from the top of the body at 0.8 of the length.
    const Vec2 foot =
        fin != nullptr ? Vec2(fin->RibAt(0.25f).leadingEdge.z, fin->RibAt(0.25f).leadingEdge.y) : At(0.8f, 1);
    // Forward as it goes down, since z grows towards the nose. A whole length each way takes the
    // edge far past the body above and below.
    const Vec2 down = Vec2(0.9f, -1) * length_;
    const auto wedge = [&](float shift, Color color) {
      const Vec2 start = foot + Vec2(shift * length_, 0);
      // Everything behind the slanting front edge is filled; a larger shift moves that edge
      // towards the nose.
      canvas_.Polygon(
          {start - down, start + down, start + down - Vec2(3 * length_, 0), start - down - Vec2(length_, 0)}, color);
    };
    // Each wedge covers all but the front strip of the one before, so the order matters. What
    // remains is an accent strip of 0.024 lengths, then 0.008 of body colour, then the fin's
    // colour: 0.96 m and 0.32 m on a 40 m aircraft.
    wedge(0.04f, livery_.accent);
    wedge(0.016f, livery_.body);
    wedge(0.008f, livery_.fin.value_or(livery_.main));
  }

  void DrawChecks() {
    const float size = length_ * 0.028f;
    // The box is centred on the nose, so only its rear half, five squares deep, falls on the body.
    // It lays down the accent squares, and the loop adds the others.
    canvas_.RoundedBox({shape_.Front(), 0}, {10 * size, 40 * size}, 0, livery_.accent);
    for (int column = 0; column < 5; ++column) {
      // Starting one row higher in odd columns staggers the squares: rows -10, -8 and so on in
      // column 0, -9, -7 and so on in column 1.
      for (int row = column % 2 - 10; row < 10; row += 2) {
        canvas_.RoundedBox(
            {shape_.Front() - (static_cast<float>(column) + 0.5f) * size, static_cast<float>(row) * size}, Vec2(size),
            0, livery_.main);
      }
    }
  }

  /// In the livery's ink, unless that would vanish against what is already painted there.
  void Letter(const std::string& text, Vec2 centre, float height, float width, Typeface face) {
    const Vec4 under = canvas_.Sample(centre);
    // The sample's colour is already multiplied by its alpha, so only the body colour is weighted
    // here. Where nothing has been painted the ground is the plain body colour.
    const Vec3 ground = Vec3(under) + Vec3(livery_.body.ToVec4()) * (1 - under.a);
    Color ink = livery_.ink.value_or(livery_.main);
    // Only the point at the text's centre is judged. Green stands in for brightness: over 0.6 the
    // replacement is dark, otherwise white.
    if (Distance(ground, Vec3(ink.ToVec4())) < 0.25f) ink = ground.g > 0.6f ? Color::Hex(0x20252c) : kWhite;
    // Both sides share one z axis, with the nose at the right of the canvas. The left side is seen
    // the other way round, so its text is drawn mirrored to read properly.
    canvas_.Text(text, centre, height, ink, face, width, isLeft_);
  }

  void DrawAirlineLettering() {
    // A cargo livery counts as windowless even on an aircraft that has cabin windows.
    const bool windowless = livery_.cargo || aircraft_.cabinWindows.empty();
    const WindowRow row =
        aircraft_.cabinWindows.empty() ? WindowRow{0, At(0.76f, 0).x, At(0, 0.12f).y} : aircraft_.cabinWindows.front();
    // Ahead of a high wing, and further back where the flight deck takes up much of the length.
    const float along = aircraft_.cabinWindows.empty() ? 0.235f
                        : length_ < 20                 ? 0.45f
                                                       : 0.29f,
                half = At(along, 1).y - At(along, 0).y;
    // Above the windows of a single deck, between those of two, and across the blank side of a freighter.
    const float floor = windowless ? row.y - half * 0.15f : row.y + row.height * 0.5f + half * 0.06f;
    // With a half height of 2 m, titles are 1.12 m tall on a windowless side, 0.4 m on an aircraft
    // under 20 m and 0.72 m on a longer one. They shrink further if they would exceed the width
    // allowed below.
    const float height = half * (windowless ? 0.56f : length_ < 20 ? 0.2f : 0.36f);
    Letter(livery_.titles, {At(along, 0).x, floor + height / 2}, height,
           length_ * (aircraft_.cabinWindows.empty() ? 0.17f : 0.3f), livery_.typeface);
    // On longer aircraft the registration is centred 5% of the length ahead of the window row's
    // rear end, and a little above it.
    const Vec2 place = length_ < 20 ? At(0.745f, 0.3f) : Vec2(row.back + length_ * 0.05f, row.y + half * 0.3f);
    Letter(aircraft_.registration, place, std::max(half * 0.14f, 0.2f), length_ * 0.08f, Typeface::Cockpit);
  }

  void DrawTailLettering() {
    const float along = aircraft_.IsHelicopter() ? 0.64f : 0.69f;
    const float half = At(along, 1).y - At(along, 0).y;
    // Roundels replace the titles: this branch returns with only the registration written. It
    // reads the first engine, so an aircraft with roundels needs at least one.
    if (livery_.roundels) {
      // A jet's flanks are all intakes and wing.
      const bool isJet = aircraft_.engines.front().kind == EngineKind::Jet;
      DrawRoundel(canvas_, livery_, At(isJet ? 0.27f : along, isJet ? -0.1f : 0), half * (isJet ? 0.33f : 0.58f));
      Letter(aircraft_.registration, At(0.17f, 0), std::min(half * 0.5f, 0.3f), length_ * 0.1f, Typeface::Cockpit);
      return;
    }
    const bool stripeInTheWay =
        livery_.stripes == Stripes::Flash || livery_.stripes == Stripes::CheatLine || livery_.stripes == Stripes::Split;
    const bool stripeRises = livery_.stripes == Stripes::Swoosh || livery_.stripes == Stripes::Wave;
    // Letters are up to 0.34 half heights tall. Centred at 0.4 their feet stand at 0.23, well
    // above a cheat line that ends at 0; at 0.25 they stand at 0.08. Where a stripe climbs towards
    // the tail the text moves forward instead.
    const Vec2 middle = stripeRises ? At(0.635f, 0.36f) : At(along, stripeInTheWay ? 0.4f : 0.25f);
    Letter(aircraft_.registration, middle, half * 0.34f, length_ * 0.15f, Typeface::Cockpit);
    const Vec2 place = aircraft_.IsHelicopter() ? At(0.465f, 0.4f) : At(0.14f, 0.42f);
    Letter(livery_.titles, place, 0.11f, length_ * (aircraft_.IsHelicopter() ? 0.09f : 0.12f), livery_.typeface);
  }

  const AircraftDescription& aircraft_;
  const Livery& livery_;
  PaintCanvas& canvas_;
  BodyShape shape_;
  bool isLeft_;
  bool isAirliner_;
  float length_;
};

void DrawFin(const WingDescription& fin, const Livery& livery, PaintCanvas& canvas) {
  const WingRib rib = fin.RibAt(0.56f);
  // The chord limits the emblem on a narrow fin and the height limits it on a low one.
  const float radius = std::min(rib.chord * 0.36f, fin.Length() * 0.27f);
  const Color ground = livery.fin.value_or(livery.main);
  // The three channels add up to at most 3, so a sum over 2 means a light fin, which takes the
  // main colour; a darker one takes near white.
  const Color first = ground.r + ground.g + ground.b > 2 ? livery.main : Color::Hex(0xf8f9fb);
  DrawEmblem(canvas, livery.emblem, {rib.leadingEdge.z - rib.chord * 0.52f, rib.leadingEdge.y}, radius, first,
             livery.accent);
}

void DrawWing(const WingDescription& wing, const Livery& livery, PaintCanvas& canvas) {
  const float span = wing.ribs.back().leadingEdge.x;
  // Edges are fractions of the span, and the 200 m depth covers any chord.
  const auto band = [&](float from, float to, Color color) {
    canvas.RoundedBox({(from + to) / 2 * span, 0}, {(to - from) * span, 200}, 0, color);
  };
  if (livery.wingArt == WingArt::Tips) {
    // Reaching past 1 makes sure that the tip itself is covered. The body shows between 0.86 and
    // 0.88.
    band(0.88f, 1.2f, livery.main);
    band(0.83f, 0.86f, livery.accent);
  } else if (livery.wingArt == WingArt::Bands) {
    for (int i = 0; i < 5; ++i)
      band(0.24f + 0.06f * static_cast<float>(i), 0.3f + 0.06f * static_cast<float>(i),
           i % 2 == 0 ? livery.accent : livery.main);
  } else if (livery.wingArt == WingArt::Rays) {
    // The rays fan out from a point on the centreline, 15% of the root chord ahead of the leading
    // edge.
    const Vec2 origin(0, wing.ribs.front().leadingEdge.z + wing.ribs.front().chord * 0.15f);
    for (auto [from, to] : {std::pair{80.0f, 98.0f}, {103.0f, 111.0f}, {120.0f, 136.0f}}) {
      canvas.Polygon({origin, OnDial(origin, 2 * span, from), OnDial(origin, 2 * span, to)},
                     from == 103 ? livery.accent : livery.main);
    }
  }
  // Drawn after the wing art, so that it replaces the part of a painted tip that runs on beyond
  // the span.
  if (!wing.winglet.empty()) band(1.004f, 1.3f, livery.fin.value_or(livery.main));
  const WingRib rib = wing.RibAt(0.7f);
  if (livery.roundels)
    DrawRoundel(canvas, livery, {rib.leadingEdge.x, rib.leadingEdge.z - rib.chord * 0.42f},
                std::min(rib.chord * 0.3f, 0.6f));
}

// The margin of 0.2 m on each side keeps shapes at the very edge of the aircraft inside the
// canvas.
Rect SideOf(const Bounds& bounds) {
  return {bounds.min.z - 0.2f, bounds.min.y - 0.2f, bounds.Size().z + 0.4f, bounds.Size().y + 0.4f};
}

}  // namespace

// Underscores become hyphens because "_" separates the parts of the texture's name: "sea_plane"
// and "red_sun" give "sea-plane-red-sun", which stays a single part.
std::string LiveryButtonName(const std::string& aircraftId, const std::string& livery) {
  return ReplaceAll(aircraftId + "-" + livery, "_", "-");
}

std::string LiveryTextureName(const std::string& aircraftId, const std::string& livery) {
  return "aircraft_livery_" + LiveryButtonName(aircraftId, livery);
}

// The wing has 65% of the resolution of the other views. Its canvas starts just left of the
// centreline, so it holds one wing only.
LiveryArt::LiveryArt(const AircraftDescription& aircraft, const Livery& livery, const Bounds& bounds,
                     float pixelsPerMetre)
    : left(SideOf(bounds), pixelsPerMetre),
      right(SideOf(bounds), pixelsPerMetre),
      fin(SideOf(bounds), pixelsPerMetre),
      wing({-0.2f, bounds.min.z, bounds.max.x + 0.4f, bounds.Size().z}, pixelsPerMetre * 0.65f) {
  SidePainter(aircraft, livery, left, true).Draw();
  SidePainter(aircraft, livery, right, false).Draw();
  // An aircraft without a fin or a wing leaves that canvas transparent.
  if (const WingDescription* first = aircraft.FindWing(WingRole::Fin)) DrawFin(*first, livery, fin);
  if (const WingDescription* first = aircraft.FindWing(WingRole::Wing)) DrawWing(*first, livery, wing);
}

}  // namespace kv::bake
