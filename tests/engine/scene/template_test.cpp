/*
 * Exercises building objects from JSON templates, cloning them, validating faulty ones and
 * switching scenes. A small component records what it was given, and a shared JSON panel wires two
 * objects together, so that fields, references and actions can be checked on the built panel and
 * on its clone. The scene test stands apart: it writes its own project into a temporary folder and
 * starts an engine on that.
 */
#include "engine/core/curve.h"
#include "engine/scene/action.h"
#include "engine/scene/component.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "support/test_support.h"

namespace kv {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

class Lamp : public Component {
 public:
  enum class Mode { Off, Blink };
  struct Link {
    Ref<Lamp> lamp;
    void Describe(Fields& fields) { KV_REQUIRED(lamp); }
  };

  Mode mode = Mode::Off;
  float level = 0;
  int count = 0;
  Curve curve;
  Ref<Object> target;
  std::vector<Link> links;
  Action<float> onChanged;
  // Stays -1 unless OnCreate found a link; the levels used here are not negative, so the two
  // cannot be confused.
  float linkedLevelAtCreation = -1;

  void SetLevel(float value) { level = value; }
  void CopyLevel(const Lamp* other) { level = other->level; }

  void Describe(Fields& fields) override {
    KV_FIELDS(mode, level, count, curve, target, links, onChanged);
    KV_OPERATIONS(SetLevel, CopyLevel);
  }
  // Follows the reference at once, so links must be resolved, and the linked lamp's level set,
  // before this callback. In kPanel the linked lamp even comes later in the text than the lamp
  // that reads it.
  void OnCreate() override {
    if (!links.empty()) linkedLevelAtCreation = links[0].lamp->level;
  }
};

class Templates : public testing::Test {
 protected:
  // The body runs once the engine member exists, and a test can build a "Lamp" from JSON only
  // after this registration.
  Templates() { RegisterComponents<Lamp>(); }

  TemporaryFolder data;
  Engine engine;
};

// Bulb carries two lamps, told apart as Lamp and Lamp#2. References are written as a path from the
// root, a path relative to the owner, or # and a name, with the component after a colon where it
// matters.
constexpr const char* kPanel = R"({"name": "Panel", "children": [
  {"name": "Switch", "components": {"Lamp": {
    "mode": "Blink", "level": 7, "curve": [[0, 0], [2, 10]], "target": "/Row/Bulb",
    "links": [{"lamp": "#Bulb:Lamp#2"}],
    "onChanged": [{"target": "#Bulb", "call": "SetLevel"}, {"target": "#Bulb:Lamp#2", "call": "CopyLevel"},
                  {"target": "../Row", "call": "SetActive", "with": false}]}}},
  {"name": "Row", "position": [1, 0, 0], "rotation": [0, 90, 0], "scale": 2, "children": [
    {"name": "Bulb", "position": [0, 0, 1], "components": {"Lamp": {}, "Lamp#2": {"level": 3, "enabled": false}}}]}]})";

TEST_F(Templates, EveryFieldIsSetBeforeTheFirstCallback) {
  Object* panel = Build(kPanel);
  const Lamp* lamp = panel->Find("Switch")->Get<Lamp>();
  EXPECT_EQ(lamp->mode, Lamp::Mode::Blink);
  // Time 0.5 is a quarter of the way from 0 to 2, so the value is a quarter of 10.
  EXPECT_FLOAT_EQ(lamp->curve.Evaluate(0.5f), 2.5f);
  EXPECT_EQ(lamp->linkedLevelAtCreation, 3);
  EXPECT_FALSE(lamp->links[0].lamp->IsEnabled());
  // Bulb's local (0, 0, 1) is scaled to (0, 0, 2), turned by 90 degrees to (2, 0, 0) and moved
  // with Row to (3, 0, 0).
  EXPECT_NEAR(Distance(lamp->target->Position(), {3, 0, 0}), 0, 1e-5);
}

TEST_F(Templates, ACloneRefersAndCallsIntoItself) {
  Object* panel = Build(kPanel);
  Object* clone = Clone(panel);
  // SetLevel receives the raised 5. CopyLevel has no "with" and yields 7, the level of the lamp
  // that owns the action, while SetActive takes its listed false instead of the 5.
  clone->Find("Switch")->Get<Lamp>()->onChanged.Raise(5);
  const auto levels = [](const Object* root) {
    const auto lamps = root->Find("Row/Bulb")->GetAll<Lamp>();
    return std::vector{lamps[0]->level, lamps[1]->level};
  };
  EXPECT_THAT(levels(clone), ElementsAre(5, 7));
  EXPECT_FALSE(clone->Find("Row")->IsActive());
  EXPECT_TRUE(clone->Find("Switch")->Get<Lamp>()->links[0].lamp->Owner()->IsWithin(clone));
  // The original keeps 0 and 3, which shows that the clone's references lead to its own children.
  EXPECT_THAT(levels(panel), ElementsAre(0, 3));
  EXPECT_TRUE(panel->Find("Row")->IsActive());
}

TEST_F(Templates, AFaultNamesTheFileAndThePlace) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"Lamp": {"lvel": 1}})", "Bulb/Lamp/lvel: unknown field"},
      {R"({"Lamp": {"level": "high"}})", "Bulb/Lamp/level: expected a number"},
      {R"({"Lamp": {"count": 1.5}})", "expected a whole number"},
      {R"({"Lamp": {"mode": "On"}})", "one of Off Blink"},
      {R"({"Lamp": {"curve": [[1, 0], [0, 1]]}})", "rising times"},
      {R"({"Lamp": {"target": "#Nothing"}})", "finds no object"},
      {R"({"Lamp": {"target": "#Twin"}})", "could be"},
      {R"({"Lamp": {"links": [{"lamp": ".."}]}})", "links[0]/lamp: \"..\" has no Lamp"},
      {R"({"Lamp": {"links": [{}]}})", "\"lamp\" is missing"},
      {R"({"Lamp": {"onChanged": {"call": "Explode"}}})", "has no operation \"Explode\""},
      {R"({"Lamp": {"onChanged": {"call": "SetLevel", "with": "x"}}})", "expected a number"},
      {R"({"Torch": {}})", "unknown component \"Torch\""}};
  for (const auto& [components, fault] : cases) {
    // Doubled braces are literal braces to fmt, and the single pair takes the components. Two
    // children named Twin make "#Twin" ambiguous.
    const std::string json =
        fmt::format(R"({{"children": [{{"name": "Bulb", "components": {}}}, {{"name": "Twin"}}, {{"name": "Twin"}}]}})",
                    components);
    // One matcher in ElementsAre demands exactly one message, so a fault must not set off a
    // second.
    EXPECT_THAT(Template(Data::Parse(json), "lamp.json").Validate(),
                ElementsAre(AllOf(HasSubstr("lamp.json"), HasSubstr(fault))));
  }
}

TEST(Scenes, ASwitchKeepsOnlyWhatIsMarkedAndAnUnknownSceneChangesNothing) {
  const TemporaryFolder data;
  ASSERT_TRUE(WriteFile(data / "project.json", R"({"scenes": ["One", "Two"]})"));
  ASSERT_TRUE(WriteFile(data / "resources/scenes/One.json", R"({"children": [{"name": "Kept"}, {"name": "Lost"}]})"));
  ASSERT_TRUE(WriteFile(data / "resources/scenes/Two.json", R"({"children": [{"name": "New"}]})"));
  Engine engine({.dataFolder = data.Path()});
  std::vector<std::string> loaded;
  Scene::Loaded().SubscribeForever([&loaded](const std::string& name) { loaded.push_back(name); });
  Scene::Load("One");
  engine.Frame(0.01);
  Scene::FindObject("Kept")->KeepAcrossScenes();

  // Opened after the first load, so it collects errors from the switch alone.
  const ErrorLog errors;
  Scene::Load("Three");
  // Scenes count from 0 in the project's list, so 1 means Two. The request is finished by the next
  // frame, not by this call.
  const auto load = Scene::LoadInBackground(1);
  EXPECT_FALSE(load->done);
  engine.Frame(0.01);
  EXPECT_TRUE(load->done);
  EXPECT_THAT(loaded, ElementsAre("One", "Two"));
  EXPECT_THAT(Scene::Roots(), ElementsAre(Scene::FindObject("Kept"), Scene::FindObject("New")));
  EXPECT_THAT(errors.Lines(), ElementsAre(HasSubstr("Three")));
}

}  // namespace
}  // namespace kv
