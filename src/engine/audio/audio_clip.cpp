/*
 * Converts between sound files in memory and 16-bit samples through libsndfile, which reaches the
 * bytes by callbacks instead of a real file. Decoding checks the header first, then reads the
 * samples, splitting a long FLAC into parts that run side by side. Encoding writes the whole clip,
 * closes the file and, for Ogg, rewrites the page headers so that equal clips give equal bytes.
 */
#include "engine/audio/audio_clip.h"

#include <sndfile.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <optional>
#include <stdexcept>

#include "engine/core/parallel.h"

namespace kv {
namespace {

constexpr sf_count_t kMaxFrames = 48000 * 60 * 20;
/// A long lossless sound, such as music, is decoded in parts of about this many frames side by side.
constexpr sf_count_t kFramesPerPart = 44100 * 6;

/// A sound file in memory.
class MemoryFile {
 public:
  // The library keeps `this` for its callbacks, so the object must stay where it was built, and
  // `bytes` must outlive it.
  MemoryFile(Bytes& bytes, int mode, SF_INFO& info) : bytes_(bytes) {
    SF_VIRTUAL_IO access{Size, Seek, Read, Write, Tell};
    // The library keeps the reason why a file didn't open in a global.
    static std::mutex opening;
    // Held until the constructor leaves, so that the reason read below belongs to this opening and
    // not to one on another thread.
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
    // A seek may have gone past the end, where `copy` would throw through the library.
    if (Tell(self) >= Size(self) || count <= 0) return 0;
    const auto copied = static_cast<sf_count_t>(Self(self).bytes_.copy(static_cast<char*>(target), count, Tell(self)));
    Self(self).position_ += copied;
    return copied;
  }

  static sf_count_t Write(const void* source, sf_count_t count, void* self) {
    // Grows the bytes but never cuts them, as an encoder may go back to its header: 4 bytes
    // written at 4 leave 100 bytes at 100, while 4 written at 98 make 102.
    Self(self).bytes_.resize(std::max(Size(self), Tell(self) + count));
    std::copy_n(static_cast<const char*>(source), count, Self(self).bytes_.begin() + Tell(self));
    Self(self).position_ += count;
    return count;
  }

  Bytes& bytes_;
  sf_count_t position_ = 0;
  // Declared last so that it closes first: closing can still call `Seek` and `Write`, which use
  // the members above.
  std::unique_ptr<SNDFILE, decltype(&sf_close)> file_{nullptr, sf_close};
};

constexpr double kSpeechQuality = 0.15;

/// The encoder gives each Ogg stream a random number, which would make two bakes of one clip differ.
void ClearStreamNumber(Bytes& bytes) {
  constexpr size_t kStreamNumberAt = 14;
  constexpr size_t kChecksumAt = 22;
  constexpr size_t kHeaderSize = 27;
  constexpr uint32_t kPolynomial = 0x04c11db7;
  const auto byteAt = [&bytes](size_t index) { return static_cast<uint8_t>(bytes.at(index)); };
  for (size_t page = 0; page < bytes.size();) {
    // A page is its header, a table of segment lengths and the segments. Two segments of 255 and
    // 10 bytes end it 27 + 2 + 265 = 294 bytes after its start.
    const size_t segments = byteAt(page + kHeaderSize - 1);
    size_t end = page + kHeaderSize + segments;
    for (size_t segment = 0; segment < segments; ++segment) end += byteAt(page + kHeaderSize + segment);
    // The checksum covers the header as well, and is defined with its own field set to zero.
    for (size_t index = 0; index < 4; ++index) {
      bytes[page + kStreamNumberAt + index] = bytes[page + kChecksumAt + index] = 0;
    }
    uint32_t checksum = 0;
    for (size_t index = page; index < end; ++index) {
      checksum ^= static_cast<uint32_t>(byteAt(index)) << 24;
      for (int bit = 0; bit < 8; ++bit) checksum = (checksum << 1) ^ ((checksum >> 31) * kPolynomial);
    }
    // Stored with the lowest byte first.
    for (size_t index = 0; index < 4; ++index)
      bytes[page + kChecksumAt + index] = static_cast<char>(checksum >> 8 * index);
    page = end;
  }
}

}  // namespace

AudioClip AudioClip::Decode(std::string_view bytes) {
  Bytes copy(bytes);
  SF_INFO info{};
  const MemoryFile file(copy, SFM_READ, info);
  if (info.channels > 2 || info.frames <= 0 || info.frames > kMaxFrames) {
    throw std::runtime_error("the sound is empty, too long, or has more than two channels");
  }
  AudioClip clip{info.samplerate, info.channels, std::vector<std::int16_t>(info.frames * info.channels)};
  // FLAC seeks to the exact frame; Ogg is left whole.
  const bool inParts = (info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_FLAC && info.seekable != 0;
  const sf_count_t parts = inParts ? std::max<sf_count_t>(1, info.frames / kFramesPerPart) : 1;
  std::atomic<bool> whole = true;
  ForEachInParallel(static_cast<size_t>(parts), [&](size_t part) {
    const auto index = static_cast<sf_count_t>(part);
    // Each part ends where the next begins, so rounding leaves no gap: 1,000,000 frames in 3 parts
    // start at 0, 333,333 and 666,666, and the last takes 333,334. The parts therefore write to
    // separate stretches of `samples` and need no lock.
    const sf_count_t first = info.frames * index / parts;
    const sf_count_t count = info.frames * (index + 1) / parts - first;
    try {
      std::optional<MemoryFile> own;
      SF_INFO ownInfo{};
      // A reader has a single position, so each later part opens its own on the shared bytes; the
      // first goes on with the file already open.
      SNDFILE* reader = part == 0 ? file.Get() : own.emplace(copy, SFM_READ, ownInfo).Get();
      if ((part > 0 && sf_seek(reader, first, SEEK_SET) != first) ||
          sf_readf_short(reader, clip.samples.data() + first * info.channels, count) != count) {
        whole = false;
      }
    } catch (const std::runtime_error&) {
      whole = false;
    }
  });
  if (!whole) throw std::runtime_error("the sound is cut short");
  return clip;
}

Bytes AudioClip::Encode(SoundFormat format) const {
  Bytes bytes;
  SF_INFO info{};
  info.samplerate = sampleRate;
  info.channels = channels;
  info.format = SF_FORMAT_PCM_16 | (format == SoundFormat::Flac ? SF_FORMAT_FLAC : SF_FORMAT_WAV);
  if (format == SoundFormat::Ogg) info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
  {
    // The block closes the file, which writes out what the encoder still holds, before the bytes
    // are changed or returned.
    MemoryFile file(bytes, SFM_WRITE, info);
    double quality = kSpeechQuality;
    if (format == SoundFormat::Ogg) sf_command(file.Get(), SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
    // Counts single samples, not frames.
    sf_write_short(file.Get(), samples.data(), std::ssize(samples));
  }
  if (format == SoundFormat::Ogg) ClearStreamNumber(bytes);
  return bytes;
}

}  // namespace kv
