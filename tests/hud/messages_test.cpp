#include "engine/ui/ui_stage.h"
#include "hud/messages/fadeout.h"
#include "hud/messages/hud_chat_box.h"

namespace kv {
namespace {

class Messages : public UiStage {
 protected:
  using enum HUDChatBox::ChatBoxPrefix;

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
  Time::SetScale(0);
  engine.Run(5);
  EXPECT_EQ(heard, "shown ");
  Time::SetScale(1);
  engine.Run(1);
  EXPECT_EQ(heard, "shown hidden ");
  EXPECT_THAT(Ui::Widgets(), testing::IsEmpty());

  box.showBox("Cleared.", true, None);
  EXPECT_FLOAT_EQ(box.background->Size().y, oneLine + 24);
  box.showBox("A message that is far too long to fit into one line of the box.", true, Instructor);
  engine.Run(60);
  EXPECT_GT(box.background->Size().y, oneLine + 44);
  // Without a mission there is nothing to skip.
  Tap(BoundsOf("Skip").Center());
  EXPECT_EQ(box.state, HUDChatBox::STATE_SHOW);
}

TEST_F(Messages, TheFadeHonoursWhatWasAskedBeforeItExisted) {
  int ended = 0;
  Fadeout::OnFadeDone().SubscribeForever([&ended] { ++ended; });
  Fadeout::Show(kWhite, kWhite, 9, 9);
  Fadeout::Disable();
  Show(R"({"name": "Fade", "components": {"Image": {}, "Fadeout": {}}})");
  engine.Run(5);
  EXPECT_FALSE(The<Image>("Fade").IsActiveAndEnabled());

  Fadeout::Enable();
  engine.Run(2.5);
  EXPECT_NEAR(The<Image>("Fade").color.a, 0.5f, 0.03f);
  engine.Run(2);
  EXPECT_EQ(The<Image>("Fade").color, kTransparent);
  EXPECT_EQ(ended, 1);
}

}  // namespace
}  // namespace kv
