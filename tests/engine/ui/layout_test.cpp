/*
 * Checks where elements end up on screen, without drawing anything. Content is written as JSON,
 * shown for one frame and then measured as rounded pixel rectangles counted from the bottom left.
 * The cases run from anchors and screen scaling through nested groups and grids to faulty
 * placement and sprites, which must be reported in the log.
 */
#include "engine/ui/ui_stage.h"

namespace kv {
namespace {

using Layout = UiStage;

TEST_F(Layout, AnchorsFollowTheScreenAndTheScaler) {
  Show(R"({"name": "Corner", "components": {"RectTransform": {"place": ["TopRight", -10, -20, 100, 50]}}},
          {"name": "Inset", "components": {"RectTransform": {"place": ["Fill", 10, 20, 30, 40]}},
           "children": [{"name": "Bare", "children": [
             {"name": "Edge", "components": {"RectTransform": {"place": ["BottomEdge", 0, 5, -40, 30]}}}]}]},
          {"name": "Turned", "rotation": [0, 0, 90], "scale": 2,
           "components": {"RectTransform": {"place": ["Center", 0, 0, 100, 20], "pivot": [0, 0.5]}}})");
  // The right edge is 1280 - 10 = 1270 and the top 720 - 20 = 700; taking off the size gives
  // (1170, 650).
  EXPECT_EQ(BoundsOf("Corner"), (Rect{1170, 650, 100, 50}));
  // Bare has no RectTransform and so passes on its parent's rectangle. Fill takes margins as left,
  // top, right, bottom: 1280 - 10 - 30 = 1240 wide and 720 - 20 - 40 = 660 high.
  EXPECT_EQ(BoundsOf("Bare"), (Rect{10, 40, 1240, 660}));
  EXPECT_EQ(BoundsOf("Edge"), (Rect{30, 45, 1200, 30}));
  // The pivot is the middle of the left end. Scaled to 200 by 40 and turned upright, the bar rises
  // from the screen's centre, 20 pixels to either side of it.
  EXPECT_EQ(BoundsOf("Turned"), (Rect{620, 360, 40, 200}));

  // The scale is the smaller of width / 1280 and height / 720: here 1.5, not 1.875, and 0.8 for
  // 1024x768. Bounds are read with no frame in between, so they must follow a resize at once.
  Screen::Resize(2400, 1080);
  EXPECT_EQ(BoundsOf("Corner"), (Rect{2235, 975, 150, 75}));
  Screen::Resize(1024, 768);
  EXPECT_EQ(BoundsOf("Corner"), (Rect{936, 712, 80, 40}));
  The<RectTransform>("Edge").SetScreenPosition({300, 200});
  EXPECT_LT(Distance(The<RectTransform>("Edge").ScreenPosition(), {300, 200}), 0.01f);
}

TEST_F(Layout, NestedGroupsAndFittedTextSettleInOneFrameAndThenRest) {
  Show(R"({"include": "fragments/ui/column", "name": "List",
           "with": {"place": ["TopLeft", 0, 0, 200, 0], "spacing": 10, "padding": [5, 5, 5, 5], "fit": true},
           "children": [
             {"name": "Words", "components": {"RectTransform": {}, "Text": {"text": "one", "wrap": true, "fit": "Height"}}},
             {"include": "fragments/ui/row", "with": {"place": ["Top", 0, 0, 0, 40], "spacing": 10, "expand": true, "stretch": true},
              "children": [{"include": "fragments/ui/box", "name": "A"}, {"include": "fragments/ui/box", "name": "B"}]}]})");
  // Below the top come 5 of padding, 26 of text, 10 of spacing and the 40 high row, so B starts at
  // 720 - 81 = 639. Two boxes share 190 - 10, which makes them 90 wide.
  EXPECT_EQ(BoundsOf("B"), (Rect{105, 639, 90, 40}));
  EXPECT_EQ(BoundsOf("List").height, 86);

  The<Text>("Words").text = "a sentence that needs two lines";
  canvas->FindDescendant("A")->SetActive(false);
  // The second text line adds 26 and moves B down to 613, and B alone takes the full 190. One
  // frame has to carry both changes through the nested groups.
  Frame();
  EXPECT_EQ(BoundsOf("B"), (Rect{5, 613, 190, 40}));
  // False means that another pass finds nothing to change.
  EXPECT_FALSE(The<LayoutGroup>("List").Arrange());
}

TEST_F(Layout, AGridWrapsAtItsWidth) {
  Show(R"({"name": "Grid", "components": {"RectTransform": {"place": ["TopLeft", 0, 0, 250, 0]},
                                          "LayoutGroup": {"kind": "Grid", "cellSize": [100, 50], "spacing": 10, "fit": true}},
           "children": [{"include": "fragments/ui/box", "each": [{}, {}, {}], "name": "${index}"}]})");
  // Two cells and a gap need 210 of the 250; a third would need 320 and goes to the next row. Two
  // rows make 50 + 10 + 50 = 110.
  EXPECT_EQ(BoundsOf("1"), (Rect{110, 670, 100, 50}));
  EXPECT_EQ(BoundsOf("2"), (Rect{0, 610, 100, 50}));
  EXPECT_EQ(BoundsOf("Grid").height, 110);
}

TEST_F(Layout, FaultyContentIsReportedWithItsPlace) {
  for (const auto& [component, field] : {std::pair{R"("RectTransform": {"place": ["Middle", 0, 0, 1, 1]})", "place"},
                                         {R"("RectTransform": {"place": ["Top", 0, 0]})", "place"},
                                         {R"("Image": {"sprite": "icon:no_such_icon"})", "sprite"},
                                         {R"("Image": {"sprite": "art/no_such_drawing"})", "sprite"}}) {
    // A new log for each case, so that exactly one line has to name the faulty field.
    const ErrorLog log;
    Build(std::string(R"({"components": {)") + component + "}}");
    EXPECT_THAT(log.Lines(), testing::ElementsAre(testing::HasSubstr(field))) << component;
  }
}

}  // namespace
}  // namespace kv
