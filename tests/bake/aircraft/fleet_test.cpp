/*
 * Checks the whole baked fleet instead of samples: each aircraft's model, each line of the
 * catalogue, and the errors for faulty descriptions. The first two tests read the real content, so
 * a new aircraft or catalogue line is covered without a change here, except that a new family
 * alters the expected number of families.
 */
#include "bake/aircraft/fleet.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <set>

#include "bake/aircraft/assembly/aircraft_template.h"
#include "bake/content.h"

namespace kv::bake {
namespace {

TEST(AircraftBaker, EveryModelKeepsToItsBudgetAndStandsOnItsWheels) {
  for (const std::string& id : ListAircraft()) {
    SCOPED_TRACE(id);
    const AircraftDescription aircraft = ReadAircraft(id);
    const AircraftModel model = BuildAircraftModel(aircraft);
    size_t triangles = 0;
    std::set<std::string> meshNames;
    for (const ModelPart& part : model.parts) {
      // The distant model and the cockpit don't count towards the budget of 3000 to 12000
      // triangles; the distant one has a limit of its own.
      if (part.path != kDistant && part.finish != Finish::Cockpit) triangles += part.mesh.TriangleCount();
      // Names have to be unique within one aircraft only, as the set is made anew for each.
      EXPECT_TRUE(meshNames.insert(MeshName(aircraft, part)).second) << part.path;
      EXPECT_TRUE(std::ranges::all_of(part.mesh.normals, [](Vec3 normal) { return IsFinite(normal); })) << part.path;
    }
    EXPECT_THAT(triangles, testing::AllOf(testing::Ge(3000), testing::Le(12000)));
    EXPECT_LT(model.Find(kDistant)->mesh.TriangleCount(), 800);
    // The exterior is raised and pitched as it stands on the ground. Its lowest point must then be
    // within 0.04 of height 0, neither sunk in nor floating.
    const MeshData atRest =
        Placed(model.Exterior(), kUp * aircraft.GroundHeight(), Euler(aircraft.GroundPitch(), 0, 0));
    EXPECT_NEAR(atRest.ComputeBounds().min.y, 0, 0.04f);
  }
}

TEST(AircraftBaker, EveryCatalogueLineOffersAChoiceOfLiveries) {
  std::set<std::string> families, ids;
  for (const CatalogueEntry& entry : ReadCatalogue()) {
    SCOPED_TRACE(entry.id);
    const AircraftDescription aircraft = ReadAircraft(entry.Model());
    const bool isFirstOfFamily = families.insert(entry.family).second;
    const std::string& kind = aircraft.flight["class"].AsText();
    // Only the first line of an airliner or heavy family needs four liveries; its later lines and
    // all other kinds need two.
    const int wanted = isFirstOfFamily && (kind == "airliner" || kind == "heavy") ? 4 : 2;
    // A freighter's line counts cargo liveries only, and any other line only the rest.
    EXPECT_GE(std::ranges::count(ReadLiveries(aircraft), entry.IsFreighter(), &Livery::cargo), wanted);
    EXPECT_TRUE(ids.insert(entry.id).second);
    // A flight strips every "_f" from a freighter's id.
    EXPECT_THAT(entry.Model(), testing::Not(testing::HasSubstr("_f")));
  }
  EXPECT_EQ(families.size(), 22);
}

TEST(AircraftBaker, AFaultInADescriptionIsReportedWithItsPlace) {
  const struct {
    const char* key;
    const char* json;
    const char* message;
  } cases[] = {
      {"wingz", "[]", "wingz"},
      {"fuselage", R"({"sections": [[2, 0, 1, 1], [1, 0, 1, 1]]})", "front to back"},
      {"wings", R"([{"role": "Wing", "ribs": [[0, 0, 1, 1, 0.1]]}])", "two ribs"},
      {"engines", R"([{"kind": "Steam", "power": 1, "diameter": 1}])", "kind"},
      {"gear", "[]", "gear"},
      {"liveries", R"(["plaid"])", "plaid"},
  };
  // Each case spoils one key of a sound description. The sections, for instance, start at 2 and go
  // on at 1, which is the wrong order.
  for (const auto& [key, json, message] : cases) {
    Data file = ReadContent("aircraft/air_grob.json");
    file[key] = Data::Parse(json);
    // Liveries are read as well, so that a fault found at either step counts. The file named in
    // the error comes from the id "broken", not from the file read above.
    EXPECT_THAT([&] { ReadLiveries(ParseAircraftDescription("broken", file)); },
                testing::ThrowsMessage<ContentError>(
                    testing::AllOf(testing::HasSubstr("aircraft/broken.json"), testing::HasSubstr(message))));
  }
}

}  // namespace
}  // namespace kv::bake
