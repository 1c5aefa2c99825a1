/*
 * Turns an airport's description into strips on the map and answers questions about heights and
 * distances. The constructor's order matters: the frame comes first, runways come before aprons
 * because AddApron looks for the nearest one, and Measure comes last because it gathers the
 * finished strips into the grounds, the fence, the centre and the radius. Each described runway
 * becomes two neighbouring entries in runways, one for each direction, so an entry's index halved
 * leads back to its description.
 */
#include "bake/city/airport/airport_layout.h"

namespace kv::bake {
namespace {

float TaxiwayWidth(const Strip& runway) { return Clamp(runway.width * 0.5f, 12, 26); }

}  // namespace

Strip AirportLayout::Apron::Plot() const {
  const float depth = Clamp(strip.width * 0.42f, 14, 80);
  // The plot touches the apron's right edge. An apron 100 m wide has a plot 42 m deep, centred 71
  // m to the right of its own centre.
  return strip.Part(0, (strip.width + depth) / 2, strip.length, depth);
}

std::optional<Strip> AirportLayout::Apron::Forecourt() const {
  constexpr float kDepth = 36;
  if (buildings != AirportDescription::Apron::Buildings::terminal) return std::nullopt;
  return Plot().Part(0, (Plot().width + kDepth) / 2, strip.length, kDepth);
}

AirportLayout::AirportLayout(const AirportDescription& source) : description(source) {
  if (source.at) {
    frame_ = {source.at->at, DirectionOf(source.headingDegrees)};
  } else {
    // Without a place of its own, an airport needs at least one runway. The frame then starts at
    // that runway's first end and points to the other.
    const auto& ends = source.runways.front().ends;
    frame_ = {ends[0].at, Normalized(ends[1].at - ends[0].at)};
  }
  for (const RunwayDescription& runway : source.runways) AddRunway(runway);
  for (const auto& apron : source.aprons) AddApron(apron);
  helipad = frame_.Part(source.helipad.x, source.helipad.y, kHelipadSize, kHelipadSize);
  if (source.tower) tower = frame_.At(source.tower->at.x, source.tower->at.y);
  windSocks.push_back(helipad.At(kHelipadSize * 0.8f, Sign(source.helipad.y - 1) * kHelipadSize * 0.8f));
  if (!runways.empty() && runways[0].strip.length > 1000) {
    // The first two entries are the two directions of one runway, so each end gets a sock on its
    // left.
    for (const Runway& runway : {runways[0], runways[1]})
      windSocks.push_back(runway.At(170, -runway.strip.width / 2 - 26));
  }
  Measure();
}

void AirportLayout::AddRunway(const RunwayDescription& runway) {
  const float width = runway.widthFeet * kFeetToMetres;
  for (size_t end = 0; end < 2; ++end) {
    const Strip strip = Strip::Between(runway.ends[end].at, runway.ends[1 - end].at, width);
    runways.push_back({runway.names[end], strip, runway.glideSlopeDegrees[end], end == 0 ? runway.dropMetres : 0});
  }
  if (!runway.taxiway) return;
  // The entry just added for the first end. The reference holds, because only taxiways grow from
  // here on.
  const Runway& along = runways[runways.size() - 2];
  const float breadth = TaxiwayWidth(along.strip), right = runway.taxiway->right;
  // Keeps the taxiway, widened by half its breadth at both ends, within the length of the runway.
  const float from = std::max(runway.taxiway->from, breadth / 2);
  const float to = std::min(runway.taxiway->to, along.strip.length - breadth / 2);
  taxiways.push_back(along.Part(from - breadth / 2, to - from + breadth, right, breadth));
  constexpr float kExitSpacing = 560;
  // From 0 to 2000 m this gives 4 gaps, so five exits 500 m apart.
  const int gaps = std::max(1, RoundToInt((to - from) / kExitSpacing));
  for (int exit = 0; exit <= gaps; ++exit) {
    const float at = Lerp(from, to, static_cast<float>(exit) / static_cast<float>(gaps));
    // The exits between the ends slant, for turning off at speed.
    const float slant = exit == 0 || exit == gaps ? 0 : std::abs(right) * (2 * exit < gaps ? 1.2f : -1.2f);
    // With the taxiway 100 m to the side, the exit at 500 m meets the runway at 620 m; in the
    // second half the shift goes the other way.
    taxiways.push_back(Strip::Between(along.At(at + slant, 0), along.At(at, right), breadth));
  }
}

void AirportLayout::AddApron(const AirportDescription::Apron& apron) {
  Strip strip = frame_.Part(apron.at.x, apron.at.y, apron.size.x, apron.size.y);
  const Runway* nearest = nullptr;
  for (const Runway& runway : runways) {
    // Only the entry that points the same way as the frame passes, as the opposite one gives about
    // -1. Its left and right therefore agree with the frame's.
    const bool parallel = Dot(runway.strip.direction, frame_.direction) > 0.99f;
    if (parallel && (!nearest || runway.strip.DistanceTo(strip.centre) < nearest->strip.DistanceTo(strip.centre))) {
      nearest = &runway;
    }
  }
  const float side = nearest ? nearest->strip.Local(strip.centre).y : apron.at.y;
  // Turns the apron round so that its right side faces away from the runway, where Plot puts the
  // buildings.
  if (side < 0) strip.direction = -strip.direction;
  aprons.push_back({strip, apron.buildings});
  if (!nearest) return;

  // Links lead to the taxiway beside that runway, or to the runway itself.
  const auto& taxiway = description.runways[static_cast<size_t>(nearest - runways.data()) / 2].taxiway;
  // The distance from the apron's centre to the taxiway's line: 200 m for an apron 300 m from the
  // runway and a taxiway 100 m from it.
  const float reach = std::abs(side) - (taxiway ? std::abs(taxiway->right) : 0);
  for (const float along : strip.length > 200 ? std::vector{-0.4f, 0.0f, 0.4f} : std::vector{0.0f}) {
    // The link starts on that line, to the apron's left, and ends 4 m inside the apron so that the
    // two overlap.
    taxiways.push_back(Strip::Between(strip.At(along * strip.length, -reach),
                                      strip.At(along * strip.length, 4 - strip.width / 2),
                                      TaxiwayWidth(nearest->strip)));
  }
}

void AirportLayout::Measure() {
  grounds = taxiways;
  // Steps by two, since both directions of a runway cover the same ground.
  for (size_t index = 0; index < runways.size(); index += 2) grounds.push_back(runways[index].strip);
  for (const Apron& apron : aprons) grounds.insert(grounds.end(), {apron.strip, apron.Plot()});
  grounds.push_back(helipad);
  if (tower) grounds.push_back({*tower, frame_.direction, 12, 12});
  // The fence is 24 directions, each with the furthest reach of any corner that way; minus
  // infinity lets the first corner set it.
  for (float heading = 0; heading < 360; heading += 15) fence_.emplace_back(DirectionOf(heading), -kInfinity);
  Bounds bounds;
  for (const Strip& ground : grounds) {
    for (const Vec2& corner : ground.Corners()) {
      bounds.Include(Raised(corner, 0));
      for (auto& [outwards, reach] : fence_) reach = std::max(reach, Dot(corner, outwards));
    }
  }
  centre = OnPavement(OnMap(bounds.Center()));
  radius = Length(bounds.Size()) / 2;
}

float AirportLayout::Height(Vec2 point) const {
  if (description.at) return description.at->value * kFeetToMetres;
  if (description.runways.size() > 1) {
    // Runways that cross must agree, so they share one level.
    float feet = 0;
    for (const RunwayDescription& runway : description.runways) feet += runway.ends[0].value + runway.ends[1].value;
    // The number of entries is twice that of described runways, which is just the number of ends
    // summed.
    return feet * kFeetToMetres / static_cast<float>(runways.size());
  }
  const RunwayDescription& runway = description.runways.front();
  const float sloping = runways.front().strip.length - runway.levelMetres;
  // The distance left to the brow, where the slope from the first end meets the level part. It
  // equals the whole slope at the first end and 0 at the brow.
  float toGo = sloping - frame_.Local(point).x;
  if (runway.levelMetres > 0) {
    constexpr float kBend = 25;  // m on either side of the brow
    // A parabola joins slope and level without a kink: 25 m before the brow it gives 25, at the
    // brow 6.25, and 25 m past it 0.
    if (toGo < kBend) toGo = Square(std::max(toGo + kBend, 0.0f)) / (4 * kBend);
  }
  // Unclamped, so ground before the first end carries on the slope.
  return LerpUnclamped(runway.ends[1].value, runway.ends[0].value, toGo / sloping) * kFeetToMetres;
}

float AirportLayout::HelipadHeight() const {
  float height = -kInfinity;
  for (const Vec2& corner : helipad.Corners()) height = std::max(height, Height(corner));
  // Taken from the highest corner, so that sloping ground doesn't bury any part of the flat pad.
  return height + 0.05f;
}

float AirportLayout::DistanceTo(Vec2 point) const {
  float distance = kInfinity;
  for (const Strip& ground : grounds) distance = std::min(distance, ground.DistanceTo(point));
  return distance;
}

float AirportLayout::DistanceToFence(Vec2 point) const {
  float distance = -kInfinity;
  // The largest overshoot in any direction, so it is negative inside the fence. Past a corner it
  // can be less than the true distance.
  for (const auto& [outwards, reach] : fence_) distance = std::max(distance, Dot(point, outwards) - reach);
  return distance;
}

std::vector<CityIndex::Place> AirportLayout::SpawnPoints() const {
  std::vector<CityIndex::Place> places;
  for (const Runway& runway : runways) {
    // Far enough in for the tail of the longest aircraft that could use the runway.
    const float inset = Clamp(runway.strip.length * 0.033f, 18, 42);
    // A runway of 1000 m starts its aircraft 33 m in.
    places.push_back({"Runway " + runway.name, OnPavement(runway.At(inset, 0)), HeadingOf(runway.strip.direction)});
  }
  const Vec2 facing = runways.empty() ? frame_.direction : Normalized(runways[0].strip.centre - helipad.centre);
  // Of the pad's two directions, takes the one nearer to the first runway's middle, so the
  // aircraft stands square on the pad.
  const Vec2 square = Dot(facing, helipad.direction) < 0 ? -helipad.direction : helipad.direction;
  places.push_back({"Helipad", Raised(helipad.centre, HelipadHeight()), HeadingOf(square)});
  return places;
}

}  // namespace kv::bake
