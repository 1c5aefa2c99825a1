/*
 * Once a frame, moves the playbacks of the watched sources by unscaled time and hands the audible
 * ones to the output, if there is one. Sources come in through the static `Watch`, which finds the
 * system by the `current` pointer, and are dropped in a later frame once they have no playbacks.
 * Time is kept here and not in the output, so sounds end alike with and without a device. While
 * recording, a loopback output stands in for the device and the mixed frames are appended to a
 * clip.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "engine/platform/device_info.h"

namespace kv {
namespace {

constexpr float kMaxPitch = 4;
constexpr float kLowestAudiblePitch = 0.02f;
constexpr float kLowestAudibleGain = 0.0005f;

AudioSystem* current = nullptr;

/// Also turns what is not a number into 0.
float Limited(float value, float high) { return value > 0 ? std::min(value, high) : 0; }

// With distances of 20 and 2000, a source 40 away gets 20 / 40, lowered by the squared term to
// just under 0.5. At 2000 the first factor alone would leave 0.01; the squared term takes it to 0.
float GainAtDistance(const AudioSource& source, float distance) {
  if (distance <= source.minDistance) return 1;
  return source.minDistance / distance * (1 - Square(InverseLerp(source.minDistance, source.maxDistance, distance)));
}

VoiceSettings SettingsOf(const AudioSource& source) {
  VoiceSettings settings;
  settings.gain = Limited(source.volume, 1) * AudioListener::Volume();
  settings.pitch = Limited(source.pitch, kMaxPitch);
  // Without a listener a spatial source sounds like any other, with no offset and no loss over
  // distance.
  if (const AudioListener* listener = AudioListener::Current(); listener && source.spatial) {
    const Object& ears = *listener->Owner();
    settings.offset = ears.InverseTransformDirection(source.Owner()->Position() - ears.Position());
    settings.radius = source.minDistance / 2;
    settings.gain *= GainAtDistance(source, Length(settings.offset));
  }
  return settings;
}

}  // namespace

AudioSystem::AudioSystem(AudioMode mode) : mode_(mode) {
  RegisterComponents<AudioSource, AudioListener>();
  RegisterAsset<AudioClip>({".flac", ".wav", ".ogg"}, [](const AssetFile& file) {
    return std::make_shared<AudioClip>(AudioClip::Decode(file.bytes));
  });
  AudioListener::SetVolume(1);
  AudioListener::SetPaused(false);
  OpenOutput();
  current = this;
}

AudioSystem::~AudioSystem() { current = nullptr; }

void AudioSystem::StartRecording() {
  output_.reset();
  output_ = AudioOutput::OpenLoopback();
  if (!output_) throw std::runtime_error("Sound can't be mixed into memory on this machine");
  recording_ = AudioClip{AudioOutput::kLoopbackRate, 2, {}};
  recordedSeconds_ = 0;
}

AudioClip AudioSystem::StopRecording() {
  if (!recording_) return {};
  // Replaces the loopback by what the mode asks for, which in `Silent` mode is no output at all.
  OpenOutput();
  return *std::exchange(recording_, std::nullopt);
}

void AudioSystem::AfterLateUpdate() {
  const float seconds = Time::UnscaledDelta();
  std::erase_if(sources_, [](const Ref<AudioSource>& source) { return !source || source->playbacks_.empty(); });
  for (AudioSource* source : sources_) Advance(*source, seconds);
  if (output_) output_->EndFrame(seconds);
  if (!recording_) return;

  recordedSeconds_ += seconds;
  const std::size_t done = recording_->samples.size();
  // Rounding the total, not each frame, keeps errors from adding up. At a rate of 100, three
  // frames of 0.014 s bring the length to 1, 3 and 4 pairs of samples; rounding each frame would
  // end at 3.
  recording_->samples.resize(2 * std::llround(recordedSeconds_ * recording_->sampleRate));
  output_->Render(std::span(recording_->samples).subspan(done));
}

void AudioSystem::Watch(AudioSource* source) {
  // A source is listed once, however many sounds it starts. Without a system nothing is listed,
  // and the playback stays where it is.
  if (current && std::ranges::find(current->sources_, source, &Ref<AudioSource>::Get) == current->sources_.end()) {
    current->sources_.emplace_back(source);
  }
}

void AudioSystem::OpenOutput() {
  output_.reset();
  if (mode_ != AudioMode::Device) return;
  output_ = AudioOutput::OpenDevice();
  if (!output_) LogInfo("Running without sound: no device");
  DeviceInfo::ReportAudio(output_ != nullptr);
}

void AudioSystem::Advance(AudioSource& source, float seconds) {
  if (source.paused_ || (AudioListener::IsPaused() && !source.ignoreListenerPause)) return;
  const VoiceSettings shared = SettingsOf(source);
  for (AudioSource::Playback& playback : source.playbacks_) {
    VoiceSettings settings = shared;
    settings.gain *= Limited(playback.volumeScale, 1);
    settings.loop = source.loop && !playback.isOneShot;

    // The output is given the place where this frame starts, not the one it ends at.
    const double from = playback.position;
    playback.position += seconds * settings.pitch;
    // A loop is wrapped before the test for the end, so it never counts as ending: 2.5 s into a
    // clip of 2 s becomes 0.5.
    if (settings.loop) playback.position = std::fmod(playback.position, playback.clip->Length());
    settings.ending = playback.position >= playback.clip->Length();
    // Too quiet or too slow a playback is only kept from the output; its time has already moved
    // on.
    if (output_ && settings.gain > kLowestAudibleGain && settings.pitch > kLowestAudiblePitch) {
      output_->Sound(playback.id, playback.clip, static_cast<float>(from), settings);
    }
  }
  std::erase_if(source.playbacks_, [](const auto& playback) { return playback.position >= playback.clip->Length(); });
}

}  // namespace kv
