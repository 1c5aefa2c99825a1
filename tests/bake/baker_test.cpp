/*
 * Runs the baking code on small content files that each test writes into a temporary folder. The
 * fixture points the shared BakeFolders() at that folder, so Put, ReadContent, ReadContentFile and
 * the Baker all meet there. Expansion is checked by comparing dumped data or the error it throws,
 * jobs by the files they leave behind.
 */
#include "bake/baker.h"

#include "bake/content.h"
#include "support/test_support.h"

namespace kv::bake {
namespace {

class Baking : public testing::Test {
 protected:
  // Relies on project being declared before original_: members are built in that order, so the
  // folder exists when its path is used here. The destructor body restores the old folders before
  // project goes.
  Baking() : original_(std::exchange(BakeFolders(), {project.Path(), project / "data"})) {}
  ~Baking() override { BakeFolders() = original_; }

  void Put(const std::string& file, std::string_view text) const {
    ASSERT_TRUE(WriteFile(project / ("content/" + file), text));
  }

  TemporaryFolder project;

 private:
  Folders original_;
};

TEST_F(Baking, IncludesTakeParametersAndAreOverriddenPieceByPiece) {
  Put("constants.json", R"({"accent": "#00f"})");
  Put("sign.json", R"({"parameters": {"text": "?", "color": "$accent", "lit": false}, "name": "Sign ${text}",
    "components": {"Text": {"text": "$text", "color": "$color"}},
    "children": [{"name": "Post", "scale": 1}, {"name": "Lamp", "if": "$lit"}]})");
  // The first entry takes its values from "each", with $index 0. The second sets only text, where
  // "$$5" stands for a literal "$5"; lit stays false, so Lamp drops out. Components merge key by
  // key, and children merge by name: Post is changed, Bird is added.
  Put("street.json", R"([
    {"include": "sign", "each": [{"text": "A", "lit": true}], "position": "$index"},
    {"include": "sign", "with": {"text": "$$5"}, "components": {"Text": {"color": "#f00"}},
     "children": [{"name": "Post", "scale": 2}, {"name": "Bird"}]}])");
  EXPECT_EQ(ReadContent("street.json").Dump(), Data::Parse(R"([
    {"name": "Sign A", "components": {"Text": {"text": "A", "color": "#00f"}},
     "children": [{"name": "Post", "scale": 1}, {"name": "Lamp"}], "position": 0},
    {"name": "Sign $5", "components": {"Text": {"text": "$5", "color": "#f00"}},
     "children": [{"name": "Post", "scale": 2}, {"name": "Bird"}]}])")
                                                   .Dump());

  for (const char* faulty :
       {R"({"include": "sign", "with": {"txet": 1}})", R"({"include": "nothing"})", R"(["$unknown"])",
        R"({"include": "faulty"})", R"({"include": "sign", "overrides": {"Roof": {}}})"}) {
    Put("faulty.json", faulty);
    EXPECT_THAT([] { ReadContent("faulty.json"); },
                testing::ThrowsMessage<ContentError>(testing::StartsWith("faulty.json")));
  }
}

// Each doubles or multiplies what the level before made, so that a file of a few hundred bytes would ask for more than
// memory holds.
TEST_F(Baking, AnExpansionThatMultipliesWithoutBoundIsRefused) {
  Data eachWithinEach = Data::Map({{"name", "leaf"}});
  Data lists = Data::Map({{"a0", Data::List({1, 1})}});
  Data texts = Data::Map({{"t0", "xxxxxxxx"}});
  for (int level = 1; level < 40; ++level) {
    if (level < 9) {
      // Eight rounds of ten make 10^8 leaves. The lists reach 2^40 elements at a39, and the texts
      // 8 * 2^39 characters at t39.
      eachWithinEach =
          Data::Map({{"each", Data(std::vector<Data>(10, Data::Map()))}, {"children", Data::List({eachWithinEach})}});
    }
    const std::string before = fmt::format("{}", level - 1);
    lists[fmt::format("a{}", level)] = Data::List({"...$a" + before, "...$a" + before});
    texts[fmt::format("t{}", level)] = fmt::format("${{t{0}}}${{t{0}}}", before);
  }
  for (const Data& faulty : {eachWithinEach, Data::Map({{"parameters", lists}}), Data::Map({{"parameters", texts}})}) {
    EXPECT_THAT([&] { Expand(faulty, "bomb.json"); },
                testing::ThrowsMessage<ContentError>(testing::HasSubstr("it expands to too")));
  }
}

TEST_F(Baking, AJobRunsAgainOnlyWhenItsInputChangedAndItsOldFilesGo) {
  // Jobs run in processes of their own, so they leave their traces in a file.
  const std::string runs = project / "runs";
  const Plan plan{{"copy", {"content/name.txt"}, [&runs](Output& output) {
                     // One "x" is added per run, before the check that may throw.
                     static_cast<void>(WriteFile(runs, ReadFile(runs).value_or("") + "x"));
                     const Bytes name = ReadContentFile("name.txt");
                     if (name.empty()) throw ContentError("no name");
                     output.Write(name, "made");
                   }}};
  const auto bake = [&](const char* name) {
    Put("name.txt", name);
    return Baker({}).Run(plan);
  };
  // The second call rewrites the same text and must not run the job, hence two marks for three
  // bakes. The output is named after the input text, so "first" has to disappear once "second" is
  // made.
  EXPECT_TRUE(bake("first") && bake("first") && bake("second"));
  EXPECT_EQ(ReadFile(runs), "xx");
  EXPECT_THAT(ListFiles(project / "data"), testing::ElementsAre("second"));
  EXPECT_FALSE(bake(""));
  // A failed job is not remembered as done: unchanged input must fail again.
  EXPECT_FALSE(bake(""));
}

}  // namespace
}  // namespace kv::bake
