/*
 * Follows mission steps from their JSON to baked data and on to live objects. Bake wraps the given
 * steps in a minimal mission file, loads it, makes a template and expands it. Some faults already
 * throw in Bake, others are found only when the finished Template is validated, and both kinds
 * must name the file and step.
 */
#include "bake/missions/mission_template.h"

#include "app/game.h"
#include "bake/content.h"
#include "bake/missions/places.h"
#include "bake/missions/wording.h"
#include "engine/scene/template.h"
#include "support/test_support.h"

namespace kv::bake {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::HasSubstr;

Data Bake(const std::string& steps) {
  const std::string file =
      R"({"category": "War", "number": 9, "title": "Test", "description": "", "aircraft": ["air_grob"],
      "city": "saintmartin", "frame": "TNCM/10", "steps": [)" +
      steps + "]}";
  // Stands in for recorded speech: whatever the phrases, the second one starts at 1.5 seconds,
  // which is where the "[1.50]" in the texts comes from.
  const auto record = [](const std::vector<std::string>&, Voice) { return Recording{"sounds/ui/chime", {0, 1.5f}}; };
  return Expand(MissionTemplate(LoadMissionFile(Data::Parse(file), "test.json"), record), "test.json");
}

TEST(MissionFiles, TextsComeInBothUnitsWithTheirTimeMarks) {
  const Data baked = Bake(R"({"say": "Up to {450 m}. | Keep {100 km/h}."}, {"until": "Altitude between 100 200 m"})");
  const Data& message = baked["children"][0]["components"]["MessageModule"];
  // Converted figures are rounded for reading: 450 m is 1476 ft and becomes 1500, 100 km/h is 62
  // mph and becomes 60.
  EXPECT_EQ(message["text"].AsText(), "Up to 1500 ft. [1.50]Keep 60 mph.");
  EXPECT_EQ(message["AlternativeText"].AsText(), "Up to 450 m. [1.50]Keep 100 km/h.");
  // 200 m is 656.17 ft, so a tolerance of 0.1 admits the value in whole feet but not the exact
  // one.
  EXPECT_NEAR(baked["children"][1]["components"]["InputModule"]["maxValue"].AsFloat(), 656, 0.1);
  EXPECT_EQ(ForSpeech("<b>FLAPS</b> at 60 mph, 90°."), "flaps at 60 miles per hour, 90 degrees.");
}

TEST(MissionFiles, APositionIsTheSameHoweverDeepItsObjectLies) {
  Game game({.headless = true, .engine = {.dataFolder = BakedData()}});
  const Object* mission = Instantiate(Template(Bake(R"({"step": "TimeModule", "at": "TFFG/12", "facing": 30,
      "children": [{"name": "Path", "position": [5, 0, 0], "points": [[10, 20, 300]]}]})")));
  // Points count from the mission's frame, TNCM/10. The step's own place and facing and the Path's
  // position must therefore not move them.
  const Vec3 expected = Places("saintmartin", "world").Find("TNCM/10").Offset({10, 20, 300});
  EXPECT_LT(Distance(mission->Find("Step 1/Path/Point 1")->Position(), expected), 0.05f);
}

TEST(MissionFiles, AFaultNamesItsFileAndStep) {
  Game game({.headless = true, .engine = {.dataFolder = BakedData()}});
  const auto bus = [](const std::string& points, int resolution, int spacing) {
    return fmt::format(R"({{"step": "LandingOnVehicleModule", "vehiclePrefab": "vehicles/bus", "pathParent": "Path",
        "pathResolution": {}, "pathPointDistance": {}, "children": [{{"name": "Path", "points": [{}]}}]}})",
                       resolution, spacing, points);
  };
  const std::string line = "[0, 0, 0], [0, 0, 500]";
  // The sound version has to pass first, so that each bus fault below comes from its one changed
  // value: a single point, no resolution or no spacing.
  EXPECT_THAT(Template(Bake(bus(line, 2, 20))).Validate(), testing::IsEmpty());
  for (const std::string& step :
       std::vector<std::string>{R"({"step": "Juggle"})", R"({"step": "HUDIndicatorModule", "endsWith": "../Nothing"})",
                                R"({"step": "MessageModule", "text": "Wait [soon]now"})", bus("[0, 0, 0]", 2, 20),
                                bus(line, 0, 20), bus(line, 2, 0)}) {
    // A valid step goes first, so the fault has to be reported as the second step.
    const Template baked(Bake(R"({"step": "TimeModule"}, )" + step), "test.json");
    EXPECT_THAT(baked.Validate(), Contains(AllOf(HasSubstr("test.json"), HasSubstr("Step 2")))) << step;
  }
  for (const std::string step : {R"({"gate": "Atlantis"})", R"({"gate": [1, 2]})", R"({"until": "Airspeed fast"})",
                                 R"({"say": "{3 furlongs}"})", "{}"}) {
    EXPECT_THAT([&] { Bake(step); }, testing::ThrowsMessage<ContentError>(HasSubstr("test.json: step 1"))) << step;
  }
}

}  // namespace
}  // namespace kv::bake
