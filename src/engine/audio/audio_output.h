#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace kv {

/// How one clip is to be heard in this frame.
struct VoiceSettings {
  float gain = 1;
  float pitch = 1;
  /// From the listener, along its axes, in m; zero for a sound without a place.
  Vec3 offset{};
  /// Closer than this the sound surrounds the listener, in m.
  float radius = 0;
  bool loop = false;
  /// This is its last frame. A device is a little behind, and is left to finish.
  bool ending = false;
};

/// The mixer, on OpenAL, with a limiter at its end. Each frame it is told what is to be heard; whatever it isn't told
/// of again fades out, so that nothing stops with a click. There is one at a time.
class AudioOutput {
 public:
  static constexpr int kLoopbackRate = 44100;

  /// Null when there is no device.
  static std::unique_ptr<AudioOutput> OpenDevice();
  /// One that mixes only in `Render`.
  static std::unique_ptr<AudioOutput> OpenLoopback();

  /// An open device with its current context.
  struct Connection;
  explicit AudioOutput(std::unique_ptr<Connection> connection);
  ~AudioOutput();

  /// `position`, in seconds, is where to start if `id` isn't sounding yet.
  void Sound(std::uint64_t id, const Asset<AudioClip>& clip, float position, const VoiceSettings& settings);
  void EndFrame(float seconds);
  /// Fills interleaved stereo.
  void Render(std::span<std::int16_t> samples);

 private:
  struct Voice {
    unsigned source = 0;
    unsigned buffer = 0;   ///< 0 while the voice is free
    std::uint64_t id = 0;  ///< 0 once it is let go
    bool renewed = false;
    bool ending = false;
    float secondsLeft = 0;  ///< once it is let go
  };

  struct Buffer {
    unsigned name = 0;
    std::weak_ptr<AudioClip> clip;
  };

  void Start(std::uint64_t id, const Asset<AudioClip>& clip, float position, VoiceSettings settings);
  unsigned BufferFor(const Asset<AudioClip>& clip);
  void DeleteUnusedBuffers();

  std::unique_ptr<Connection> connection_;
  std::vector<Voice> voices_;
  std::vector<Buffer> buffers_;
};

}  // namespace kv
