#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/asset_types.h"

namespace kv {

/// `Ogg` is lossy, at a quality that suits speech.
enum class SoundFormat { Wav, Flac, Ogg };

/// A decoded sound, mono or stereo. Only a mono one can be placed in space.
struct AudioClip {
  int sampleRate = 44100;
  int channels = 1;
  /// Channels interleaved.
  std::vector<std::int16_t> samples;

  /// Seconds.
  float Length() const {
    const size_t frames = samples.size() / static_cast<size_t>(channels);
    return static_cast<float>(frames) / static_cast<float>(sampleRate);
  }

  /// From a WAV, FLAC or Ogg file. Throws for a damaged one.
  static AudioClip Decode(std::string_view bytes);
  Bytes Encode(SoundFormat format) const;
};

}  // namespace kv
