/*
 * Turns an airport's layout into four lists of sprite lights, filled once by the constructor. It
 * walks the runway directions, then the taxiways, then the helipad, and the helpers only append to
 * the lists. Lamps on pavement take their height from the layout, while the approach bars stand
 * beyond it and ask the landscape as well. `outwards` points against the landing direction, so a
 * lamp with that direction shines at an arriving aircraft.
 */
#include "bake/city/airport/airport_lights.h"

namespace kv::bake {
namespace {

constexpr Color kRunwayWhite = Color::Hex(0xfff0d2), kGreen = Color::Hex(0x30ff60), kRed = Color::Hex(0xff2818),
                kTaxiBlue = Color::Hex(0x3858ff);
/// A helipad's edge lights stand this far apart, and its ring of lights just outside the painted ring; in metres.
constexpr float kPadLightSpacing = 4, kPadRingRadius = 10.2f;
constexpr int kPadRingLights = 16;
/// Runways longer than this have approach and centre line lights.
constexpr float kLongRunway = 1900;

Vec3 LampAt(const AirportLayout& airport, Vec2 point) { return airport.OnPavement(point) + kUp * 0.35f; }

}  // namespace

AirportLights::AirportLights(const AirportLayout& airport, const Landscape& land) {
  for (size_t index = 0; index < airport.runways.size(); ++index) {
    const AirportLayout::Runway& runway = airport.runways[index];
    // The two directions of a runway follow each other in the list and share one pavement, so
    // lighting the edges for even entries alone avoids doubled lamps. The ends and approaches
    // differ by direction and are lit for both.
    if (index % 2 == 0) LightEdges(airport, runway.strip, runway.strip.length > 1000 ? 60 : 35, kRunwayWhite, 1.1f);
    LightRunwayEnd(airport, runway);
    if (runway.strip.length > kLongRunway) LightApproach(airport, runway, land);
  }
  for (const Strip& taxiway : airport.taxiways)
    LightEdges(airport, taxiway, taxiway.length > 1500 ? 110 : 55, kTaxiBlue, 0.8f);
  LightHelipad(airport);
  // Without runways, one strobe above the first wind sock marks the place, so such an airport
  // needs at least one wind sock.
  if (airport.runways.empty()) strobe.push_back({LampAt(airport, airport.windSocks.front()) + kUp * 6.0f, kWhite, 3});
}

void AirportLights::LightHelipad(const AirportLayout& airport) {
  const Strip& pad = airport.helipad;
  const float height = airport.HelipadHeight() + 0.25f;
  // Green all round the edge, so that the pad reads as a square from afar and its size from close by.
  const std::vector<Vec2> corners = pad.Corners();
  // Each side leaves out its last corner, where the next side starts, so no corner gets two lamps.
  // A side of 24 m has 6 gaps and adds 6 lamps.
  for (size_t side = 0; side < corners.size(); ++side) {
    const Vec2& from = corners[side];
    const Vec2& to = corners[(side + 1) % corners.size()];
    const int gaps = std::max(1, RoundToInt(Distance(from, to) / kPadLightSpacing));
    for (int index = 0; index < gaps; ++index) {
      const float fraction = static_cast<float>(index) / static_cast<float>(gaps);
      omni.push_back({Raised(from + (to - from) * fraction, height), kGreen, 0.9f});
    }
  }
  // Warm white round the painted ring, where the wheels or skids are to touch down.
  for (int index = 0; index < kPadRingLights; ++index) {
    const Vec2 outwards = DirectionOf(360.0f / kPadRingLights * static_cast<float>(index));
    omni.push_back({Raised(pad.centre + outwards * kPadRingRadius, height), kRunwayWhite, 0.7f});
  }
}

void AirportLights::LightEdges(const AirportLayout& airport, const Strip& strip, float spacing, Color colour,
                               float size) {
  // The spacing gives way so that lamps stand at both ends: 2000 m at 60 becomes 33 gaps of 60.6
  // m. At least one gap keeps the division below from being by zero.
  const int gaps = std::max(1, RoundToInt(strip.length / spacing));
  for (int index = 0; index <= gaps; ++index) {
    for (const float side : {-1.0f, 1.0f}) {
      const Vec2 point = strip.At((static_cast<float>(index) / static_cast<float>(gaps) - 0.5f) * strip.length,
                                  side * (strip.width / 2 + 1.2f));
      if (airport.DistanceTo(point) > 0) omni.push_back({LampAt(airport, point), colour, size});
    }
  }
}

void AirportLights::LightRunwayEnd(const AirportLayout& airport, const AirportLayout::Runway& runway) {
  const Vec3 outwards = Raised(-runway.strip.direction, 0);
  const float half = runway.strip.width / 2;
  // Eleven positions from edge to edge; the extra 0.1 keeps rounding from dropping the last one.
  for (float right = -half; right <= half + 0.1f; right += half / 5) {
    directional.push_back({LampAt(airport, runway.At(-1, right)), kGreen, 1.3f, outwards});
    directional.push_back({LampAt(airport, runway.At(-1, right)), kRed, 1.3f, -outwards});
  }
  for (const float side : {-1.0f, 1.0f})
    strobe.push_back({LampAt(airport, runway.At(-3, side * (half + 9))), kWhite, 3, outwards});
  if (runway.glideSlope <= 0) return;
  // The unit nearest to the runway turns white last, so on the slope the inner two are red and the outer two white.
  constexpr float kOffsets[] = {0.5f, 0.17f, -0.17f, -0.5f};
  const float gap = Clamp(half * 0.4f, 5, 9);
  for (size_t unit = 0; unit < std::size(kOffsets); ++unit) {
    const Vec2 point = runway.At(runway.AimingDistance(), -half - gap * (1.6f + static_cast<float>(unit)));
    // The length of the direction carries the unit's number, 1 to 4, so normalising it would lose
    // that. For a slope of 3 the last values are 3.5, 3.17, 2.83 and 2.5.
    papi.push_back({LampAt(airport, point) + kUp * 0.4f, kWhite, 2.4f, outwards * static_cast<float>(unit + 1), 0,
                    runway.glideSlope + kOffsets[unit]});
  }
}

void AirportLights::LightApproach(const AirportLayout& airport, const AirportLayout::Runway& runway,
                                  const Landscape& land) {
  constexpr int kBars = 14, kCrossbar = 10;
  const Vec3 outwards = Raised(-runway.strip.direction, 0);
  const float level = airport.Height(runway.At(0, 0));
  for (int bar = 1; bar <= kBars; ++bar) {
    const float along = -30 * static_cast<float>(bar), half = bar == kCrossbar ? 15 : 2.5f;
    // None stand in the sea.
    if (land.Shore(runway.At(along, 0)) < 30) break;
    // Bars stay at least level with the threshold where the ground falls away, and rise with the
    // ground where it is higher.
    const float height = std::max(level, land.SurfaceHeight(runway.At(along, 0))) + 0.8f;
    for (float right = -half; right <= half; right += 2.5f) {
      directional.push_back({Raised(runway.At(along, right), height), kRunwayWhite, 1.2f, outwards});
    }
    if (bar > 4)
      strobe.push_back(
          {Raised(runway.At(along, 0), height + 0.5f), kWhite, 3.5f, outwards, 1 - static_cast<float>(bar) * 0.03f});
  }
  // Each direction has its own row, 0.8 m to its right, seen only when moving that way. On 2500 m
  // the lamps from 2250 m on are red.
  for (float along = 30; along < runway.strip.length; along += 60) {
    const bool nearEnd = along > runway.strip.length - 300;
    directional.push_back(
        {airport.OnPavement(runway.At(along, 0.8f)) + kUp * 0.05f, nearEnd ? kRed : kRunwayWhite, 0.6f, outwards});
  }
}

}  // namespace kv::bake
