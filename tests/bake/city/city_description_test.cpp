/*
 * Builds a tiny invented city from JSON and checks what is derived from it. ParseCity turns the
 * data into a description, Landscape shapes the ground and airport layouts from that, and
 * AirportLights places lamps on the result. The Field test stands apart and checks the
 * interpolation between height samples.
 */
#include "bake/city/city_description.h"

#include "bake/city/airport/airport_lights.h"
#include "bake/city/land/landscape.h"
#include "support/test_support.h"

namespace kv::bake {
namespace {

const Data kHamlet = Data::Parse(R"({
  "title": "Hamlet", "origin": [45, 10], "climate": "tropical", "tilesAcross": 1, "flyableHalfSizeMetres": 4000,
  "lowlands": [[45, 10, 20]], "ridges": [{"radiusMetres": 1500, "points": [[45, 9.98, 400]]}],
  "airports": [{"id": "HMLT", "title": "Hamlet", "helipad": [100, 80],
    "runways": [{"names": ["09", "27"], "ends": [[45, 10, 100], [45, 10.01, 200]], "widthFeet": 100, "levelMetres": 100}],
    "aprons": [{"at": [300, 80], "size": [100, 50], "buildings": "hangars"}]}]})");

TEST(CityDescription, FaultsNameTheFileAndThePlace) {
  // The value is JSON that replaces or adds the key, and the fault is a piece of text the error
  // has to contain.
  struct Case {
    std::string key, value, fault;
  };
  for (const Case& wrong : {Case{"lowlands", "[[45]]", "lowlands"},
                            {"climate", "\"arctic\"", "climate"},
                            {"parks", R"([{"path": [45, 10, 45, 11]}])", "a path and a width"},
                            {"flyableHalfSizeMetres", "9000", "cover the flyable area"},
                            {"vilages", "[]", "vilages"}}) {
    // A fresh copy for each case keeps the faults apart, so that a message can only come from the
    // one key changed.
    Data description = kHamlet;
    description[wrong.key] = Data::Parse(wrong.value);
    EXPECT_THAT([&] { ParseCity("hamlet", description, {}); },
                testing::ThrowsMessage<ContentError>(
                    testing::AllOf(testing::HasSubstr("cities/hamlet/city.json"), testing::HasSubstr(wrong.fault))));
  }
}

TEST(Landscape, LiesJustUnderASlopingRunwayAndOpensAPassForItsApproach) {
  const Landscape land(ParseCity("hamlet", kHamlet, {}));
  const AirportLayout& airport = land.airports[0];
  const AirportLayout::Runway& runway = airport.runways[0];
  // The ends differ by 0.01 degrees of longitude, which at latitude 45 is about 788.5 m.
  EXPECT_NEAR(runway.strip.length, 788.5f, 0.5f);
  EXPECT_NEAR(airport.Height(runway.At(0, 0)), 30.48f, 0.01f);
  // Heights of runway ends are given in feet: 100 ft is 30.48 m and 200 ft is 60.96 m. At 730 m
  // the runway is already level at its end height; an even slope over the whole length would give
  // only 58.7 m.
  EXPECT_NEAR(airport.Height(runway.At(730, 0)), 60.96f, 0.01f);
  // The runway is 30.48 m wide, so 15 m to the side is just inside its edge. The land must lie
  // 0.08 to 0.32 m below the surface there.
  for (float along = 0; along < runway.strip.length; along += 7) {
    EXPECT_NEAR(airport.Height(runway.At(along, 15)) - land.heights.At(runway.At(along, 15)), 0.2f, 0.12f) << along;
  }
  // The limit climbs 4 m per 100 m from the threshold, so 1580 m out, where the ridge crosses, it
  // is about 93.7 m.
  for (float out = 100; out < 3500; out += 50)
    EXPECT_LT(land.heights.At(runway.At(-out, 0)), 30.48f + out * 0.04f) << out;
  // 600 m to the side the ridge still stands, so the pass is a gap in it and the ridge has not
  // been flattened.
  EXPECT_GT(land.heights.At(runway.At(-1580, 600)), 120);
}

TEST(Field, SmoothPassesThroughTheSamplesAndKeepsASlopeStraight) {
  Field field(64, 16);
  field.Update([](Vec2 point, float& value) { value = 3 * point.x - 2 * point.y + 7; });
  // A plane has no curvature to smooth away, so the exact value is due everywhere: at (5, 9) it is
  // 15 - 18 + 7 = 4.
  for (const Vec2& point : {Vec2(0), Vec2(16, -32), Vec2(5, 9), Vec2(-23.5f, 30.25f)}) {
    EXPECT_NEAR(field.Smooth(point), 3 * point.x - 2 * point.y + 7, 1e-3f) << point.x << ", " << point.y;
  }
  // On a bump the curve meets the peak sample exactly and stays within the neighbours between samples.
  Field bump(64, 16);
  bump(4, 4) = 10;
  EXPECT_NEAR(bump.Smooth(bump.PointOf(4, 4)), 10, 1e-4f);
  EXPECT_GT(bump.Smooth(bump.PointOf(4, 4) + Vec2(8, 0)), 0);
  EXPECT_LT(bump.Smooth(bump.PointOf(4, 4) + Vec2(8, 0)), 10);
}

TEST(AirportLights, EdgeTheHelipadAllRoundWithNoDarkStretch) {
  const Landscape land(ParseCity("hamlet", kHamlet, {}));
  const AirportLayout& airport = land.airports[0];
  const Strip& pad = airport.helipad;
  std::vector<Vec2> onTheEdge;
  for (const SpriteLight& light : AirportLights(airport, land).omni) {
    const Vec2 point{light.position.x, light.position.z};
    const Vec2 local = glm::abs(pad.Local(point));
    // On the outline of a square the larger absolute coordinate equals half the side: with a side
    // of 20, (10, 3) is on the edge and (9, 3) is not.
    if (std::abs(std::max(local.x, local.y) - pad.length / 2) < 0.1f) onTheEdge.push_back(point);
  }
  // Every point of the edge is within about half a spacing of a lamp on it.
  const std::vector<Vec2> corners = pad.Corners();
  for (size_t side = 0; side < corners.size(); ++side) {
    for (float fraction = 0; fraction < 1; fraction += 0.02f) {
      const Vec2 point = Lerp(corners[side], corners[(side + 1) % corners.size()], fraction);
      // If no lamp was found on the edge this stays huge, so an empty list fails the check.
      float nearest = 1e9f;
      for (const Vec2& lamp : onTheEdge) nearest = std::min(nearest, Distance(lamp, point));
      EXPECT_LT(nearest, 2.6f) << side << " " << fraction;
    }
  }
}

}  // namespace
}  // namespace kv::bake
