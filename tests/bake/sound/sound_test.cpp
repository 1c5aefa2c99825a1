/*
 * Measures finished sounds sample by sample. Recipes come from JSON and are either synthesised on
 * the spot or compared with the clips already baked, which therefore have to exist. Bend and
 * ClicksAtSeam judge whether the end of a clip runs smoothly into its beginning.
 */
#include <algorithm>

#include "bake/content.h"
#include "bake/sound/speech.h"
#include "bake/sound/synthesiser.h"
#include "support/test_support.h"

namespace kv::bake {
namespace {

/// How sharply the wave of a looping clip's first channel bends at a frame.
int Bend(const AudioClip& clip, int frame) {
  const int frames = static_cast<int>(clip.samples.size()) / clip.channels;
  // Wraps round by up to one clip length, so frame -1 is the last one.
  const auto at = [&](int index) { return clip.samples[(index + frames) % frames * clip.channels]; };
  // A straight run such as 0, 10, 20 gives 0, while a spike of 0, 10, 0 gives 20.
  return std::abs(at(frame - 1) - 2 * at(frame) + at(frame + 1));
}

/// A click is a bend at the seam that is sharper than any in the seventh of a second on either side.
bool ClicksAtSeam(const AudioClip& clip) {
  int sharpest = 0;
  for (int offset = 1; offset < clip.sampleRate / 7; ++offset) {
    sharpest = std::max({sharpest, Bend(clip, offset), Bend(clip, -1 - offset)});
  }
  // The comparison is relative, so a noisy clip may bend more at its seam than a smooth one.
  // Silence gives 0 > 0, which is no click.
  return std::max(Bend(clip, 0), Bend(clip, -1)) > sharpest * 1.2;
}

SoundRecipe Recipe(const std::string& fields) {
  return ReadRecipes(Data::Parse(R"({"sounds": [{"name": "test", "seconds": 0.5, )" + fields + "}]}"), "test.json")
      .at(0);
}

TEST(Sounds, EveryClipIsAudibleAndUnclippedAndHasNoClickAtItsEnds) {
  int loops = 0;
  for (const std::string& file : ListContent("sounds", ".json")) {
    for (const SoundRecipe& recipe : ReadRecipes(ReadContent(file), file)) {
      SCOPED_TRACE(recipe.name);
      const AudioClip clip =
          AudioClip::Decode(ReadFile(BakedData() + "/resources/sounds/" + recipe.name + ".flac").value());
      const auto [lowest, highest] = std::ranges::minmax(clip.samples);
      // Takes the peak on whichever side of zero is larger.
      EXPECT_THAT(std::max<int>(-lowest, highest), testing::AllOf(testing::Gt(3000), testing::Lt(30000)));
      EXPECT_FALSE(ClicksAtSeam(clip));
      loops += recipe.loop;
    }
  }
  // Without this, an empty listing would pass the whole test.
  EXPECT_GT(loops, 20);
}

TEST(Sounds, ALoopIsSeamlessWhateverItsFrequenciesFiltersAndEchoes) {
  // None of these rates fits the half second: 100.5 Hz makes 50.25 cycles, the beat 1.65 and the
  // wobble 3.5. The echo even outlasts the clip.
  AudioClip clip = Synthesise(Recipe(R"("loop": true, "reverb": {"seconds": 1, "mix": 0.5},
      "filters": [{"type": "LowPass", "frequency": 300, "q": 4}],
      "layers": [{"wave": "Tone", "frequency": 100.5, "wobble": {"rate": 7, "depth": 0.1}, "beats": [{"frequency": 3.3}]},
                 {"wave": "Brown"}, {"wave": "Notes", "notes": ". C#3", "step": 0.45}])"));
  EXPECT_FALSE(ClicksAtSeam(clip));
  // Cutting off the end must bring the click back, which shows that the check can detect one.
  clip.samples.resize(clip.samples.size() - 100);
  EXPECT_TRUE(ClicksAtSeam(clip));
}

TEST(Sounds, AFaultyRecipeFailsTheBake) {
  for (const char* fields : {R"("use": ["nothing"])", R"("layers": [{"wave": "Square"}])",
                             R"("layers": [{"wave": "Notes", "notes": "H2"}])", R"("layers": [{"wave": "Notes"}])"}) {
    EXPECT_THROW(Synthesise(Recipe(fields)), ContentError) << fields;
  }
}

TEST(Speech, IsRepeatableAndAWordIsTrimmedForJoining) {
  const AudioClip message = Speak("Seven", Voice::Tower);
  EXPECT_THAT(Speak("Cleared for take-off, runway two seven.", Voice::Instructor).Length(),
              testing::AllOf(testing::Gt(1.5), testing::Lt(5)));
  EXPECT_EQ(Speak("Seven", Voice::Tower).samples, message.samples);
  EXPECT_LT(Speak("Seven", Voice::Tower, Utterance::Word).Length(), message.Length() - 0.1f);
  EXPECT_THROW(Speak(" ", Voice::Tower), ContentError);
}

}  // namespace
}  // namespace kv::bake
