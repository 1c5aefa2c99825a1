#include "engine/audio/audio_clip.h"

#include <sndfile.h>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <stdexcept>

namespace kv {
namespace {

constexpr sf_count_t kMaxFrames = 48000 * 60 * 20;

/// A sound file in memory.
class MemoryFile {
 public:
  MemoryFile(Bytes& bytes, int mode, SF_INFO& info) : bytes_(bytes) {
    SF_VIRTUAL_IO access{Size, Seek, Read, Write, Tell};
    // The library keeps the reason why a file didn't open in a global.
    static std::mutex opening;
    const std::scoped_lock lock(opening);
    file_.reset(sf_open_virtual(&access, mode, &info, this));
    if (!file_) throw std::runtime_error(sf_strerror(nullptr));
  }

  SNDFILE* Get() const { return file_.get(); }

 private:
  static MemoryFile& Self(void* self) { return *static_cast<MemoryFile*>(self); }
  static sf_count_t Size(void* self) { return std::ssize(Self(self).bytes_); }
  static sf_count_t Tell(void* self) { return Self(self).position_; }

  static sf_count_t Seek(sf_count_t offset, int whence, void* self) {
    const sf_count_t origin = whence == SEEK_CUR ? Tell(self) : (whence == SEEK_END ? Size(self) : 0);
    return Self(self).position_ = std::max<sf_count_t>(origin + offset, 0);
  }

  static sf_count_t Read(void* target, sf_count_t count, void* self) {
    if (Tell(self) >= Size(self) || count <= 0) return 0;
    const auto copied = static_cast<sf_count_t>(Self(self).bytes_.copy(static_cast<char*>(target), count, Tell(self)));
    Self(self).position_ += copied;
    return copied;
  }

  static sf_count_t Write(const void* source, sf_count_t count, void* self) {
    Self(self).bytes_.resize(std::max(Size(self), Tell(self) + count));
    std::copy_n(static_cast<const char*>(source), count, Self(self).bytes_.begin() + Tell(self));
    Self(self).position_ += count;
    return count;
  }

  Bytes& bytes_;
  sf_count_t position_ = 0;
  std::unique_ptr<SNDFILE, decltype(&sf_close)> file_{nullptr, sf_close};
};

}  // namespace

AudioClip AudioClip::Decode(std::string_view bytes) {
  Bytes copy(bytes);
  SF_INFO info{};
  const MemoryFile file(copy, SFM_READ, info);
  if (info.channels > 2 || info.frames <= 0 || info.frames > kMaxFrames) {
    throw std::runtime_error("the sound is empty, too long, or has more than two channels");
  }
  AudioClip clip{info.samplerate, info.channels, std::vector<std::int16_t>(info.frames * info.channels)};
  if (sf_readf_short(file.Get(), clip.samples.data(), info.frames) != info.frames) {
    throw std::runtime_error("the sound is cut short");
  }
  return clip;
}

Bytes AudioClip::Encode(SoundFormat format) const {
  Bytes bytes;
  SF_INFO info{};
  info.samplerate = sampleRate;
  info.channels = channels;
  info.format = SF_FORMAT_PCM_16 | (format == SoundFormat::Flac ? SF_FORMAT_FLAC : SF_FORMAT_WAV);
  sf_write_short(MemoryFile(bytes, SFM_WRITE, info).Get(), samples.data(), std::ssize(samples));
  return bytes;
}

}  // namespace kv
