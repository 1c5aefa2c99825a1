/*
 * Plays generated tones and the game's own sounds, records the mix and measures it, and sends
 * clips through encoding and back. AudioTest sets up an engine with an audio system. Its tests
 * start sources with Playing, let time pass by running the engine, and judge a recording by the
 * peak, largest step and cycle count that Measure takes from one channel. The remaining tests
 * cover a system without a device and the clip formats.
 */
#include <algorithm>

#include "engine/assets/resources.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "support/test_support.h"

namespace kv {
namespace {

/// A second at full scale.
Asset<AudioClip> Sine(float hertz) {
  auto clip = std::make_shared<AudioClip>();
  // One sample for each step of the rate makes exactly one second. With a whole number of hertz
  // the wave ends where it began, so a loop has no jump at the joint.
  for (int index = 0; index < clip->sampleRate; ++index) {
    clip->samples.push_back(static_cast<std::int16_t>(32000 * std::sin(2.0 * kPi * hertz * index / clip->sampleRate)));
  }
  return clip;
}

/// Of one channel of a recording.
struct Measure {
  Measure(const AudioClip& clip, int channel) {
    // Samples of the two channels alternate, so the one before in the same channel lies two back.
    // Starting at the second frame keeps that index in range.
    for (std::size_t index = channel + 2; index < clip.samples.size(); index += 2) {
      const int sample = clip.samples[index];
      const int before = clip.samples[index - 2];
      peak = std::max(peak, std::abs(sample));
      largestStep = std::max(largestStep, std::abs(sample - before));
      // Counts upward crossings of a level a little above zero, one for each cycle. Faint noise
      // around silence doesn't reach it.
      cycles += before < kAboveDither && sample >= kAboveDither;
    }
  }

  static constexpr int kAboveDither = 50;

  int peak = 0;
  int largestStep = 0;
  int cycles = 0;
};

class AudioTest : public testing::Test {
 protected:
  static AudioSource* Playing(Asset<AudioClip> clip, bool loop = true) {
    auto* source = Object::Create("Source")->Add<AudioSource>();
    source->clip = std::move(clip);
    source->loop = loop;
    source->Play();
    return source;
  }

  AudioClip Record(double seconds) {
    audio.StartRecording();
    engine.Run(seconds);
    return audio.StopRecording();
  }

  // Must stay above `audio`, which is a reference to a system that this engine creates.
  Engine engine{{.dataFolder = BakedData()}};
  AudioSystem& audio = engine.Add<AudioSystem>();
};

TEST_F(AudioTest, SourcesKeepRealTimeAtTheirPitchAndHoldWhileTheListenerIsPaused) {
  AudioSource* plain = Playing(Sine(100), false);
  AudioSource* fast = Playing(plain->clip, false);
  AudioSource* looping = Playing(plain->clip);
  fast->pitch = 2;
  looping->ignoreListenerPause = true;
  // Stops game time, so whatever moves on from here shows that sound keeps to real time.
  Time::SetScale(0);
  engine.Run(0.6);
  // At double pitch the one-second clip lasts half a second, so it is over after 0.6.
  EXPECT_FALSE(fast->IsPlaying());

  AudioListener::SetPaused(true);
  engine.Run(1.2);
  EXPECT_NEAR(plain->Position(), 0.6, 0.02);
  // This source ignores the pause: 0.6 and 1.2 make 1.8, which is 0.8 into the second round. The
  // plain one stays at 0.6 and ends after another 0.5.
  EXPECT_NEAR(looping->Position(), 0.8, 0.02);
  AudioListener::SetPaused(false);
  engine.Run(0.5);
  EXPECT_FALSE(plain->IsPlaying());

  looping->Owner()->SetActive(false);
  looping->Play();
  EXPECT_FALSE(looping->IsPlaying());
}

TEST_F(AudioTest, PitchSideAndDistanceAreHeard) {
  Object* ears = Object::Create("Ears");
  ears->Add<AudioListener>();
  // Away from the origin and turned by 90 degrees, so that sides and distances must be worked out
  // relative to the listener and not to the world.
  ears->SetPose({500, 0, 0}, Euler(0, 90, 0));
  AudioSource* source = Playing(Sine(400));
  source->spatial = true;
  source->pitch = 1.5f;
  const auto recordToTheRight = [&](float distance) {
    source->Owner()->SetPosition(ears->Position() + ears->Right() * distance);
    return Record(1);
  };

  const AudioClip near = recordToTheRight(100);
  EXPECT_NEAR(near.Length(), 1, 0.02);
  // 400 Hz at a pitch of 1.5 sounds as 600, which is 600 cycles in the second recorded.
  EXPECT_NEAR(Measure(near, 1).cycles, 600, 25);
  EXPECT_GT(Measure(near, 1).peak, 2 * Measure(near, 0).peak);
  // Twice the distance gives half the peak, and at the source's maximum distance next to nothing
  // may be left.
  EXPECT_NEAR(Measure(recordToTheRight(200), 1).peak, Measure(near, 1).peak / 2.0, 150);
  EXPECT_LE(Measure(recordToTheRight(source->maxDistance), 1).peak, 2);
}

TEST_F(AudioTest, LoopingPausingAndDestroyingDontClick) {
  AudioSource* source = Playing(Sine(100));
  audio.StartRecording();
  // Runs past the loop's joint at one second.
  engine.Run(1.25);
  for (const bool paused : {true, false}) {
    // 1.25 seconds are 125 whole cycles at 100 Hz. Another 0.0025 is a quarter of a cycle, which
    // aims the pause at a crest, where cutting off abruptly would leave the largest step.
    engine.Frame(0.0025);
    AudioListener::SetPaused(paused);
    engine.Run(0.2);
  }
  DestroyNow(source->Owner());
  engine.Run(0.2);
  const AudioClip heard = audio.StopRecording();
  const Measure measure(heard, 0);
  EXPECT_GT(measure.peak, 10000);
  EXPECT_LT(measure.largestStep, measure.peak / 20) << "a sine of 100 Hz moves a seventieth of its peak at most";
  EXPECT_LE(std::abs(heard.samples.back()), 2);
}

TEST_F(AudioTest, TheMixNeverClipsEvenWithEverySoundAtOnce) {
  audio.StartRecording();
  for (const std::string& name : Resources::Store().List("sounds/")) Playing(Resources::Load<AudioClip>(name));
  engine.Run(2);
  const std::vector<std::int16_t> samples = audio.StopRecording().samples;
  // The limiter may bring a crest to full scale, but a wave that is cut off stays there.
  const auto atFullScale = [](int sample) { return std::abs(sample) >= INT16_MAX; };
  // Three samples in a row of the same channel at full scale count as a cut wave. Two are let
  // through as a crest.
  for (std::size_t index = 4; index < samples.size(); ++index) {
    ASSERT_FALSE(atFullScale(samples[index]) && atFullScale(samples[index - 2]) && atFullScale(samples[index - 4]));
  }
  EXPECT_LT(std::ranges::count_if(samples, atFullScale), std::ssize(samples) / 1000);
  // Shows that the mix was loud, since near silence would pass the checks above as well.
  EXPECT_GT(std::ranges::max(samples), 25000);
}

TEST(Audio, WithoutADeviceSourcesStillPlay) {
  // The variable has to be set before the audio library starts, and in a process of its own it
  // can't affect other tests.
  RunAsNewProcess([] {
    setenv("ALSOFT_DRIVERS", "none", 1);
    const ErrorLog log;
    Engine engine;
    engine.Add<AudioSystem>(AudioMode::Device);
    auto* source = Object::Create("Source")->Add<AudioSource>();
    source->PlayOneShot(Sine(100));
    // The sound lasts a second, so it still plays after 0.6 and has ended after 1.2.
    for (const bool playing : {true, false}) {
      engine.Run(0.6);
      EXPECT_EQ(source->IsPlaying(), playing);
    }
    EXPECT_THAT(log.Lines(), testing::IsEmpty());
  });
}

TEST(AudioClip, SurvivesEncodingAndRefusesADamagedFile) {
  const Asset<AudioClip> clip = Sine(440);
  EXPECT_EQ(AudioClip::Decode(clip->Encode(SoundFormat::Wav)).samples, clip->samples);
  const Bytes file = clip->Encode(SoundFormat::Flac);
  EXPECT_EQ(AudioClip::Decode(file).samples, clip->samples);
  // Nothing at all, bytes that are no sound file, and a real file cut in half: each must throw and
  // not return a partial clip.
  for (const Bytes& damaged : {Bytes(), Bytes(999, 'x'), file.substr(0, file.size() / 2)}) {
    EXPECT_THROW(AudioClip::Decode(damaged), std::runtime_error);
  }
}

TEST(AudioClip, DecodesALongLosslessSoundInPartsToTheExactSample) {
  // A rising tone in one channel and a falling one in the other: a part put at the wrong frame, or a frame decoded
  // twice or dropped where two parts meet, changes the samples.
  AudioClip clip{.sampleRate = 22050, .channels = 2};
  // Comes to 683567 frames. The odd 17 keep the length from being a whole number of seconds.
  const int frames = clip.sampleRate * 31 + 17;
  for (int frame = 0; frame < frames; ++frame) {
    const double seconds = static_cast<double>(frame) / clip.sampleRate;
    // The pitch climbs from 200 Hz by 20 each second to 820 at the end, while the other channel
    // falls from 900 to 280. No stretch therefore repeats an earlier one for long, and a misplaced
    // part shows.
    clip.samples.push_back(static_cast<std::int16_t>(20000 * std::sin(2 * kPi * (200 + 10 * seconds) * seconds)));
    clip.samples.push_back(static_cast<std::int16_t>(20000 * std::sin(2 * kPi * (900 - 10 * seconds) * seconds)));
  }
  const Bytes file = clip.Encode(SoundFormat::Flac);
  EXPECT_EQ(AudioClip::Decode(file).samples, clip.samples);
  // Most of the sound is still there, yet a missing end must fail the whole decoding.
  EXPECT_THROW(AudioClip::Decode(file.substr(0, file.size() * 3 / 4)), std::runtime_error);
}

}  // namespace
}  // namespace kv
