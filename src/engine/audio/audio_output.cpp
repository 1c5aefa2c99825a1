/*
 * Plays clips on a fixed set of OpenAL sources. In each frame `Sound` renews the voice that
 * carries an id or starts a free one, and `EndFrame` then lets go of the voices that weren't
 * renewed and frees them once their remaining time is over. Clips are uploaded to buffers that
 * voices share, and a buffer is deleted when both its clip and its voices are gone. The calls work
 * on the current OpenAL context, which the connection has to set before an output is built.
 */
#include "engine/audio/audio_output.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alext.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace kv {
namespace {

constexpr int kVoiceCount = 96;
/// Brings an engine at full power to about -16 dB RMS. The limiter takes the peaks of several loud sounds at once.
constexpr float kMixGain = 1.6f;
constexpr float kFadeSeconds = 0.08f;
constexpr float kLongestLagSeconds = 0.5f;
/// A clip that is only this far in is heard from its very start, so that it keeps its attack.
constexpr float kAttackSeconds = 0.06f;

void Apply(ALuint source, const VoiceSettings& settings) {
  alSourcef(source, AL_GAIN, settings.gain);
  alSourcef(source, AL_PITCH, settings.pitch);
  alSourcei(source, AL_LOOPING, settings.loop);
  // OpenAL's listener looks along -z.
  alSource3f(source, AL_POSITION, settings.offset.x, settings.offset.y, -settings.offset.z);
  alSourcef(source, AL_SOURCE_RADIUS, settings.radius);
}

}  // namespace

struct AudioOutput::Connection {
  /// Null, with the device closed, when there is no device or no context.
  static std::unique_ptr<AudioOutput> Open(ALCdevice* device, std::vector<ALCint> attributes) {
    if (!device) return nullptr;
    auto connection = std::make_unique<Connection>();
    // Owned from here on, so that the early return below also closes the device.
    connection->device.reset(device);
    // The list is made of pairs and ends with a 0, so the caller's attributes come without one.
    attributes.insert(attributes.end(), {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, 0});
    connection->context.reset(alcCreateContext(device, attributes.data()));
    if (!connection->context || !alcMakeContextCurrent(connection->context.get())) return nullptr;
    return std::make_unique<AudioOutput>(std::move(connection));
  }

  // Declared before the context and so destroyed after it, as a context has to go before its
  // device closes.
  std::unique_ptr<ALCdevice, decltype(&alcCloseDevice)> device{nullptr, alcCloseDevice};
  std::unique_ptr<ALCcontext, decltype(&alcDestroyContext)> context{nullptr, alcDestroyContext};
};

std::unique_ptr<AudioOutput> AudioOutput::OpenDevice() { return Connection::Open(alcOpenDevice(nullptr), {}); }

std::unique_ptr<AudioOutput> AudioOutput::OpenLoopback() {
  // Keeps the library from probing for sound servers that it won't use.
  setenv("ALSOFT_DRIVERS", "null", 0);
  return Connection::Open(alcLoopbackOpenDeviceSOFT(nullptr), {ALC_FREQUENCY, kLoopbackRate, ALC_FORMAT_CHANNELS_SOFT,
                                                               ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT});
}

AudioOutput::AudioOutput(std::unique_ptr<Connection> connection)
    : connection_(std::move(connection)), voices_(kVoiceCount) {
  // Distance changes no volume in OpenAL; the gain in the settings is final.
  alDistanceModel(AL_NONE);
  alListenerf(AL_GAIN, kMixGain);
  for (Voice& voice : voices_) {
    alGenSources(1, &voice.source);
    // Sends the channels of a stereo clip straight to the outputs instead of placing them around
    // the listener.
    alSourcei(voice.source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
  }
}

// Sources go first, because OpenAL won't delete a buffer that a source still holds. The context is
// released only after the deletions, which need it.
AudioOutput::~AudioOutput() {
  for (const Voice& voice : voices_) alDeleteSources(1, &voice.source);
  for (const Buffer& buffer : buffers_) alDeleteBuffers(1, &buffer.name);
  alcMakeContextCurrent(nullptr);
}

void AudioOutput::Sound(std::uint64_t id, const Asset<AudioClip>& clip, float position, const VoiceSettings& settings) {
  // An id must not be 0, which marks voices that were let go. A sound that returns during its fade
  // therefore gets a new voice.
  const auto voice = std::ranges::find(voices_, id, &Voice::id);
  if (voice == voices_.end()) return Start(id, clip, position, settings);
  voice->renewed = true;
  voice->ending = settings.ending;
  Apply(voice->source, settings);
}

void AudioOutput::EndFrame(float seconds) {
  for (Voice& voice : voices_) {
    if (voice.buffer == 0 || std::exchange(voice.renewed, false)) continue;
    // The first frame without renewal only silences the voice, or leaves an ending one to play
    // out; the countdown starts a frame later. At 60 frames a second, a fade of 0.08 s is over on
    // the fifth frame of it.
    if (std::exchange(voice.id, 0) != 0) {
      if (!voice.ending) alSourcef(voice.source, AL_GAIN, 0);
      voice.secondsLeft = voice.ending ? kLongestLagSeconds : kFadeSeconds;
    } else if ((voice.secondsLeft -= seconds) <= 0) {
      // A source must be stopped before its buffer can be taken away, and the buffer can't be
      // deleted until then.
      alSourceStop(voice.source);
      alSourcei(voice.source, AL_BUFFER, 0);
      voice.buffer = 0;
    }
  }
  DeleteUnusedBuffers();
}

void AudioOutput::Render(std::span<std::int16_t> samples) {
  if (samples.empty()) return;
  // The library counts stereo frames: 882 samples are 441 frames, or 10 ms.
  alcRenderSamplesSOFT(connection_->device.get(), samples.data(), static_cast<ALCsizei>(samples.size() / 2));
}

void AudioOutput::Start(std::uint64_t id, const Asset<AudioClip>& clip, float position, VoiceSettings settings) {
  const auto voice = std::ranges::find(voices_, 0u, &Voice::buffer);
  // With every voice taken the sound is dropped for this frame; the next `Sound` with its id tries
  // again.
  if (voice == voices_.end()) return;
  *voice = {voice->source, BufferFor(clip), id, true, settings.ending};
  // Begun in mid-wave it would click, so it fades in with the next frame.
  const bool underWay = position > kAttackSeconds;
  // A position of 0.05 s starts at 0, at full gain unless it loops; 0.2 s starts there in silence,
  // until the next `Sound` sets the real gain.
  if (underWay || settings.loop) settings.gain = 0;
  alSourcei(voice->source, AL_BUFFER, static_cast<ALint>(voice->buffer));
  alSourcef(voice->source, AL_SEC_OFFSET, underWay ? position : 0);
  Apply(voice->source, settings);
  alSourcePlay(voice->source);
}

unsigned AudioOutput::BufferFor(const Asset<AudioClip>& clip) {
  // Compares the clip itself, not its samples. A clip that has died locks to null and matches no
  // living one.
  const auto found = std::ranges::find(buffers_, clip, [](const Buffer& buffer) { return buffer.clip.lock(); });
  if (found != buffers_.end()) return found->name;
  Buffer& buffer = buffers_.emplace_back(Buffer{0, clip});
  alGenBuffers(1, &buffer.name);
  // OpenAL copies the samples, so a buffer can play on after its clip is gone.
  alBufferData(buffer.name, clip->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, clip->samples.data(),
               static_cast<ALsizei>(std::span(clip->samples).size_bytes()), clip->sampleRate);
  return buffer.name;
}

void AudioOutput::DeleteUnusedBuffers() {
  std::erase_if(buffers_, [this](const Buffer& buffer) {
    if (!buffer.clip.expired() || std::ranges::find(voices_, buffer.name, &Voice::buffer) != voices_.end())
      return false;
    alDeleteBuffers(1, &buffer.name);
    return true;
  });
}

}  // namespace kv
