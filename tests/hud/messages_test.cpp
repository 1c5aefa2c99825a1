/*
 * Tests the message box and the screen fade on a bare UI stage, without a flight. Each test builds
 * its widgets from JSON, asks for messages or fades, and runs the engine for set times to see what
 * is on the screen. The times are chosen to fall just before and just after a change.
 */
#include "engine/ui/ui_stage.h"
#include "hud/messages/fadeout.h"
#include "hud/messages/hud_chat_box.h"

namespace kv {
namespace {

class Messages : public UiStage {
 protected:
  using enum HUDChatBox::ChatBoxPrefix;

  // The JSON names components by type, so they are registered before a test calls Show.
  Messages() { RegisterComponents<HUDChatBox, Fadeout>(); }
};

TEST_F(Messages, ATimedOneLeavesInGameTimeAndAMissionsOneStays) {
  Show(R"({"include": "fragments/hud/message_box"})");
  HUDChatBox& box = The<HUDChatBox>("Message");
  std::string heard;
  box.OnShown.SubscribeForever([&heard] { heard += "shown "; });
  box.OnHidden.SubscribeForever([&heard] { heard += "hidden "; });

  box.showBox("Cleared.", 2.0f, Tower);
  const float oneLine = box.background->Size().y;
  engine.Run(2.3);
  EXPECT_EQ(Ui::Widgets().at(0).text, "Tower: Cleared.");
  // With the scale at zero, five more seconds must not use up the message's time. One second at
  // normal scale then ends it.
  Time::SetScale(0);
  engine.Run(5);
  EXPECT_EQ(heard, "shown ");
  Time::SetScale(1);
  engine.Run(1);
  EXPECT_EQ(heard, "shown hidden ");
  EXPECT_THAT(Ui::Widgets(), testing::IsEmpty());

  box.showBox("Cleared.", true, None);
  // A box that stays is 24 units taller than a timed one with a single line.
  EXPECT_FLOAT_EQ(box.background->Size().y, oneLine + 24);
  box.showBox("A message that is far too long to fit into one line of the box.", true, Instructor);
  engine.Run(60);
  EXPECT_GT(box.background->Size().y, oneLine + 44);
  // Without a mission there is nothing to skip.
  Tap(BoundsOf("Skip").Center());
  EXPECT_EQ(box.state, HUDChatBox::STATE_SHOW);
}

TEST_F(Messages, WhatSomeoneSaysIsReadBeforeAnythingElseTakesItsPlace) {
  Show(R"({"include": "fragments/hud/message_box"})");
  HUDChatBox& box = The<HUDChatBox>("Message");
  const auto shown = [] { return Ui::Widgets().empty() ? std::string() : Ui::Widgets().at(0).text; };
  const float reading = HUDChatBox::ReadingSeconds("Cleared to land, runway one zero.");
  // The line has 33 characters, which at 12 a second on top of 1.5 seconds makes 4.25.
  EXPECT_NEAR(reading, 1.5f + 33 / 12.0f, 0.01f);
  EXPECT_EQ(HUDChatBox::ReadingSeconds("<b>Go</b>"), HUDChatBox::ReadingSeconds("Go")) << "markup isn't read";

  box.showBox("Cleared to land, runway one zero.", true, Tower);
  engine.Run(1);
  box.showBox("Distance 3 km", true, None);
  box.showBox("Distance 2 km", true, None);
  // This stops at 4.15 seconds, just short of the 4.25. The 0.2 after it pass the limit, and of
  // the two waiting lines the newer one appears.
  engine.Run(reading - 1.1f);
  EXPECT_EQ(shown(), "Tower: Cleared to land, runway one zero.");
  engine.Run(0.2);
  EXPECT_EQ(shown(), "Distance 2 km") << "the last to come";
  box.showBox("Distance 1 km", true, None);
  EXPECT_EQ(shown(), "Distance 1 km") << "a line without a speaker is not held";

  box.showBox("Gear down.", true, Instructor);
  // Hiding waits for the reading time too, so the line is still there 0.1 seconds before that
  // ends.
  box.hideBox();
  engine.Run(HUDChatBox::ReadingSeconds("Gear down.") - 0.1f);
  EXPECT_EQ(shown(), "Instructor: Gear down.");
  engine.Run(1.2);
  EXPECT_THAT(Ui::Widgets(), testing::IsEmpty());

  box.showBox("Gear down.", true, Instructor);
  engine.Run(0.1);
  // The 0.5 seconds asked for are stretched to the reading time: 24 characters need 3.5 seconds,
  // and the last look is at 3.4.
  box.showBox("You're leaving the area.", 0.5f, None);
  engine.Run(1);
  EXPECT_EQ(shown(), "You're leaving the area.") << "a warning cuts in at once";
  engine.Run(HUDChatBox::ReadingSeconds("You're leaving the area.") - 1.1f);
  EXPECT_EQ(shown(), "You're leaving the area.") << "for as long as it takes to read it";
}

TEST_F(Messages, TheFadeHonoursWhatWasAskedBeforeItExisted) {
  int ended = 0;
  Fadeout::OnFadeDone().SubscribeForever([&ended] { ++ended; });
  Fadeout::Show(kWhite, kWhite, 9, 9);
  // No Fadeout exists yet, so both requests have to be kept. The later one wins, and the image is
  // off once the object is built.
  Fadeout::Disable();
  Show(R"({"name": "Fade", "components": {"Image": {}, "Fadeout": {}}})");
  engine.Run(5);
  EXPECT_FALSE(The<Image>("Fade").IsActiveAndEnabled());

  Fadeout::Enable();
  engine.Run(2.5);
  EXPECT_NEAR(The<Image>("Fade").color.a, 0.5f, 0.03f);
  engine.Run(2);
  EXPECT_EQ(The<Image>("Fade").color, kTransparent);
  // Counted since before the first request, so neither Show nor Disable may have reported an end,
  // just the fade that ran.
  EXPECT_EQ(ended, 1);
}

}  // namespace
}  // namespace kv
