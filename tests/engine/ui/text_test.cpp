/*
 * Checks how marked-up text is parsed, broken into lines, shrunk and searched for links. Most
 * tests put one label on the stage and change its fields directly, reading the result without
 * running another frame. The colour test works below that level and hands parsed text straight to
 * the layout.
 */
#include "engine/ui/typography/text_layout.h"
#include "engine/ui/ui_stage.h"

namespace kv {
namespace {

class Label : public UiStage {
 protected:
  Text& Make(const std::string& words) {
    Show(R"({"name": "Label", "components": {"RectTransform": {"place": ["BottomLeft", 0, 0, 200, 100]},
                                             "Text": {"alignment": "TopLeft"}}})");
    // Assigned directly and not through the JSON, so quotes, line breaks and broken UTF-8 reach
    // the label unchanged.
    The<Text>("Label").text = words;
    return The<Text>("Label");
  }
};

TEST_F(Label, TagsAreTakenOutAndAnythingElseStays) {
  Text& label = Make("");
  // Known tags vanish even when they cross or close nothing, while unknown or malformed ones stay
  // as text. A stray byte and a cut-off sequence become one replacement character each. The
  // literal is split after \xFF because the b would otherwise be read as another hex digit.
  for (const auto& [written, shown] : {std::pair{"<#7FCAEF>Instructor: </color>go", "Instructor: go"},
                                       {"<b><size=150%>a</size></b> <icon=flight>b</b></color>", "a b"},
                                       {"1 < 2 > 0 <blink> <#zz> <size=0> <b", "1 < 2 > 0 <blink> <#zz> <size=0> <b"},
                                       {"Ação Жуков", "Ação Жуков"},
                                       {"a\xFF"
                                        "b\xE2\x82",
                                        "a\uFFFDb\uFFFD"}}) {
    label.text = written;
    EXPECT_EQ(label.PlainText(), shown);
  }
  label.text = "<size=900><#f00>Mallory";
  label.richText = false;
  EXPECT_EQ(label.PlainText(), label.text);
}

TEST_F(Label, NestedColoursUnwindAndMissingLettersComeFromTheFallback) {
  StyledText text;
  ParseRichText("<#f00>a<#0f0>b</color>c</color>→Ж", true, 20, text);
  const auto colorOf = [&](size_t index) { return text.styles[text.characters[index].style].color; };
  // Closing the inner colour returns to the outer one, and closing that leaves no colour at all,
  // so the label's own can apply.
  EXPECT_EQ(colorOf(1), Color::Hex(0x00ff00));
  EXPECT_EQ(colorOf(2), Color::Hex(0xff0000));
  EXPECT_EQ(colorOf(3), std::nullopt);
  TextLayout layout;
  layout.Build(text, {});
  // Glyph 0 is what a font gives for a letter it lacks, so neither the arrow nor the Cyrillic
  // letter may end up with it.
  for (const PlacedGlyph& glyph : layout.Glyphs()) EXPECT_NE(glyph.glyph, 0U);
}

TEST_F(Label, WrapsAtWordsCutsLongOnesAndShrinksToFit) {
  Text& label = Make("keep the runway just below the nose");
  const float line = label.TextBounds().height;
  EXPECT_GT(label.TextBounds().width, 200);
  EXPECT_TRUE(Ui::Widgets().at(0).overflows);

  // Shrinking must stop close to the limit: above 185, yet within the label's 200.
  label.minimumSize = 8;
  EXPECT_THAT(label.TextBounds().width, testing::AllOf(testing::Gt(185), testing::Le(200)));
  // Zero turns shrinking off again, so wrapping is measured at the size that `line` was taken
  // from.
  label.minimumSize = 0;
  label.wrap = true;
  EXPECT_FLOAT_EQ(label.TextBounds().height, 2 * line);
  label.text = std::string(30, 'm') + "\n\nx";
  EXPECT_LE(label.TextBounds().width, 200);
  // The word without spaces is cut into three lines; the empty line and the x make five.
  EXPECT_FLOAT_EQ(label.TextBounds().height, 5 * line);
}

TEST_F(Label, ALinkIsFoundOnlyUnderItsOwnLetters) {
  Text& label = Make("see\n<link=\"https://korvale.example/a\">this page</link> now");
  // This doubles the scale, so the label covers 400 by 200 pixels from the bottom left. Height 174
  // then lies in the first line and 122 in the second, where x = 220 is already past the link.
  Screen::Resize(2560, 1440);
  EXPECT_EQ(label.LinkAt({40, 122}), "https://korvale.example/a");
  EXPECT_EQ(label.LinkAt({40, 174}), std::nullopt);
  EXPECT_EQ(label.LinkAt({220, 122}), std::nullopt);
}

}  // namespace
}  // namespace kv
