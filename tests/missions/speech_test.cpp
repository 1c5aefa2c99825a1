/*
 * Checks what the player is told: how a message is split, timed against its clip and the reader,
 * skipped or interrupted, and how numbers are put together from recorded words. The message tests
 * run short missions and compare the chat text and the mission's index at chosen moments. The last
 * test needs no mission and calls KVSay directly, listening to the clips it plays. Expected times
 * are worked out from the clip's length and ReadingSeconds, so they follow a change of either.
 */
#include "engine/assets/resources.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/text.h"
#include "hud/messages/hud_indicator.h"
#include "missions/staged_mission.h"
#include "missions/steps/message_module.h"
#include "session/kv_say.h"

namespace kv::tool {
namespace {

const std::string& kWait = StagedMission::kWait;

TEST(MissionMessages, MarksSplitAText) {
  using Segments = std::vector<ChronoMessage>;
  // A mark gives the time of the text after it, and text ahead of the first mark starts at 0.
  // Spaces next to a mark are dropped.
  EXPECT_EQ(MessageModule::SplitText("Hello [5]World"), (Segments{{"Hello", 0}, {"World", 5}}));
  // A mark with nothing behind it still yields a segment, an empty one, which can clear the text
  // at its time.
  EXPECT_EQ(MessageModule::SplitText("[0]Hello [2.5]"), (Segments{{"Hello", 0}, {"", 2.5f}}));
  EXPECT_EQ(MessageModule::SplitText("[1][2]x"), (Segments{{"", 1}, {"x", 2}}));
  EXPECT_EQ(MessageModule::SplitText(""), Segments());
}

TEST(MissionMessages, SegmentsFollowTheClipStandStillInAPauseAndCanBeSkipped) {
  StagedMission game;
  const std::string message =
      R"("AudioSource": {}, "MessageModule": {"audioClip": "sounds/mission/failed", "prefix": "None",
      "text": "[0]Hello [2.5]world", "startDelay": 1, "endDelay": 0.5})";
  const float length = Resources::Load<AudioClip>("sounds/mission/failed")->Length();
  Mission& mission = game.Begin({message, message, kWait});
  game.Run(0.9);
  EXPECT_EQ(game.Message(), "");
  // Now at 3.3 s. The clip began after the start delay of 1 s and stands at 2.3 s, just short of
  // the mark at 2.5.
  game.Run(2.4);
  Time::SetScale(0);
  // With the time scale at 0 neither the clip nor the text may move on. The 0.4 s after the pause
  // take the clip to 2.7 s, past the mark.
  game.Run(5);
  EXPECT_EQ(game.Message(), "Hello");
  Time::SetScale(1);
  game.Run(0.4);
  EXPECT_EQ(game.Message(), "world");
  game.RunUntil([&] { return mission.index == 1; }, 10);
  // Start delay, clip and end delay: 1 + length + 0.5. The 5 s of the pause are not counted.
  EXPECT_NEAR(mission.missionTime, 1.5f + length, 0.1);

  game.Run(2);
  // 2 s into the second message its voice is playing, so the skip has to silence it as well as end
  // the step.
  game.Tap("Box/Skip");
  EXPECT_EQ(mission.index, 2);
  EXPECT_FALSE(game.Step<AudioSource>(1).IsPlaying());
}

TEST(MissionMessages, WhatIsSaidStaysUntilItCanBeReadAndTheVoiceWaitsWithIt) {
  StagedMission game;
  const std::string first = "A first sentence, which takes a while to read,";
  Mission& mission =
      game.Begin({R"("AudioSource": {}, "MessageModule": {"audioClip": "sounds/mission/failed", "text": ")" + first +
                      R"( [1]then.",
       "endDelay": 0.5})",
                  R"("MessageModule": {"text": "Next.", "prefix": "Tower", "endDelay": 1})", kWait});
  const float firstRead = HUDChatBox::ReadingSeconds(first);
  const float length = Resources::Load<AudioClip>("sounds/mission/failed")->Length();
  // The times below need a first sentence that takes longer to read than its clip allows, and a
  // second that is read before the clip and the end delay are over.
  ASSERT_GT(firstRead, 2.5f);
  ASSERT_GT(length - 1 + 0.5f, HUDChatBox::ReadingSeconds("then."));
  const AudioSource& voice = game.Step<AudioSource>(0);
  game.Run(2);
  EXPECT_EQ(game.Message(), "Instructor: " + first);
  EXPECT_FALSE(voice.IsPlaying()) << "the voice has reached the next sentence";
  // The voice stands at the mark, 1 s into the clip, until the first sentence has had its reading
  // time.
  EXPECT_NEAR(voice.Position(), 1, 0.1);
  game.Run(firstRead - 2 + 0.1);
  EXPECT_EQ(game.Message(), "Instructor: then.");
  EXPECT_TRUE(voice.IsPlaying());
  game.RunUntil([&] { return mission.index == 1; }, 10);
  // The first sentence takes firstRead instead of 1 s, then come the remaining length - 1 of the
  // clip and the end delay of 0.5 s.
  EXPECT_NEAR(mission.missionTime, length + 0.5f + firstRead - 1, 0.1) << "the clip was held up";

  // The short message that follows is read in full too, and holds the mission up meanwhile, though its own time is up
  // sooner.
  game.Run(0.3);
  EXPECT_EQ(game.Message(), "Tower: Next.");
  // This is 0.2 s before the reading time is up, counted from the start of the message. The next
  // 0.5 s go past it.
  game.Run(HUDChatBox::ReadingSeconds("Next.") - 0.5);
  EXPECT_EQ(mission.index, 1);
  EXPECT_EQ(game.Message(), "Tower: Next.");
  game.Run(0.5);
  EXPECT_EQ(mission.index, 2);
  EXPECT_EQ(game.Message(), "");
}

TEST(MissionMessages, AZonesMessageCutsInWithoutStrandingTheMission) {
  StagedMission game;
  Mission& mission = game.Prepare(
      {R"("MessageTriggerModule": {"target": "../1"}, "SphereCollider": {"radius": 40, "isTrigger": true})",
       R"("MessageModule": {"text": "Zone", "endDelay": 2, "prefix": "Tower"})",
       R"("MessageModule": {"text": "Long", "endDelay": 60})", kWait});
  // The zone has a radius of 40 m and has to start away from the aircraft, or its message would
  // come at once. Moving it back to the aircraft below sets it off.
  game.Move(0, {500, 0, 0});
  mission.StartCustom();
  game.Run(1);
  EXPECT_EQ(game.Message(), "Instructor: Long");
  game.Move(0, {});
  game.Run(1);
  EXPECT_EQ(game.Message(), "Instructor: Long") << "it has not been read yet";
  // The long message would hold the mission for 60 s. The zone ends that step, though its text
  // stays until it has been read.
  EXPECT_EQ(mission.index, 3);
  game.Run(0.6);
  EXPECT_EQ(game.Message(), "Tower: Zone");
  EXPECT_FALSE(game.Shows("Box/Skip"));
}

TEST(MissionMessages, APointerStaysUntilItsStepEndsAndAPhraseHoldsTheMissionUp) {
  StagedMission game;
  // The indicator does not hold the mission up. It stays visible until the step named in endsWith
  // is over, here the phrase that follows.
  Mission& mission = game.Begin({R"("HUDIndicatorModule": {"target": "SliderFlap", "endsWith": "../1"})",
                                 R"("KVSayModule": {"value": 270, "turnDirection": "TurnLeftTo"})", kWait});
  game.Run(1);
  EXPECT_EQ(game.Message(), "Turn left to 270 degrees.");
  EXPECT_EQ(HUDIndicator::instance->image->fillAmount, 1);
  game.Run(6);
  EXPECT_EQ(mission.index, 2);
  EXPECT_EQ(HUDIndicator::instance->image->fillAmount, 0);
}

TEST(SpokenNumbers, APhraseIsTheseClipsAndThisText) {
  HudFlight game;
  KVSay& say = *GameManager::KvSay();
  // Listens to a phrase that has just been started and compares its clips, in order, and its text.
  // A say call must come first, since an idle KVSay ends the listening at once.
  const auto expectSpoken = [&](const std::string& voice, std::string_view words, std::string_view text) {
    std::vector<Asset<AudioClip>> heard, wanted;
    for (const std::string& word : Split(words, ' '))
      wanted.push_back(Resources::Load<AudioClip>(fmt::format("voices/{}/{}", voice, word)));
    game.RunUntil(
        [&] {
          // A clip is noted only when it differs from the one before, so a phrase with the same
          // word twice in a row could not be checked this way.
          if (say.myAudio->IsPlaying() && (heard.empty() || heard.back() != say.myAudio->clip))
            heard.push_back(say.myAudio->clip);
          return say.state_say == KVSay::SAY_IDLE;
        },
        20);
    EXPECT_TRUE(heard == wanted) << words;
    EXPECT_EQ(say.getText(), text);
  };
  say.sayDegrees(270, false, false);
  expectSpoken("tower", "turnLeftTo two seven zero degrees", "Turn left to 270 degrees.");
  // Headings are brought into the full circle and rounded: -10.4 becomes 349.6 and is spoken,
  // digit by digit, as 350.
  say.sayDegrees(-10.4f, true, true);
  expectSpoken("instructor", "turnRightTo three five zero degrees", "Turn right to 350 degrees.");
  say.saySpeed(21, false, true);
  expectSpoken("instructor", "reachTheSpeedOf twenty one milePerHour", "Reach the speed of 21 mile per hour.");
  say.sayAltitude(1, false, true);
  // One takes the singular, in the clip as well as in the text.
  expectSpoken("instructor", "descendTo one meter", "Descend to 1 meter.");
  // Unlike headings, altitudes are spoken as whole numbers, and parts that are zero are left out:
  // 30017 goes from the thousands straight to seventeen.
  const std::map<int, std::string> numbers = {
      {250, "two hundred fifty"},     {1500, "one thousand five hundred"},  {12000, "twelve thousand"},
      {45000, "forty five thousand"}, {30017, "thirty thousand seventeen"}, {9300000, "three hundred thousand"}};
  for (const auto& [number, words] : numbers) {
    say.sayAltitude(number, true, true);
    expectSpoken("instructor", "climbTo " + words + " feets", fmt::format("Climb to {} feets.", number));
  }
}

}  // namespace
}  // namespace kv::tool
