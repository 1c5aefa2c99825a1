#pragma once

// What the files in content/sounds are read into. Curves run over the clip's time in seconds.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/curve.h"
#include "engine/core/fields.h"

namespace kv::bake {

/// Shapes the spectrum. Low and high passes fall by 12 dB an octave.
struct SoundFilter {
  enum class Type {
    LowPass,
    HighPass,
    BandPass,
    Peak,  ///< lifts or cuts by `gain`
    Pipe,  ///< rings at the odd multiples of `frequency`, as a tube with one open end does; `q` is the echo, below 1
  };

  Type type = Type::LowPass;
  Curve frequency{};  ///< Hz
  float q = 0.7f;
  float gain = 0;  ///< dB
  /// The frequency is multiplied by the recipe's speed.
  bool tracks = false;

  void Describe(Fields& fields) {
    KV_REQUIRED(type, frequency);
    KV_FIELDS(q, gain, tracks);
  }
};

/// A regular throb in the level, such as passing blades give. It follows the recipe's speed.
struct SoundBeat {
  float frequency = 1;  ///< Hz
  float depth = 1;      ///< 0..1
  /// 1 is a sine; more gives short, separate blows.
  float sharpness = 1;

  void Describe(Fields& fields) { KV_FIELDS(frequency, depth, sharpness); }
};

/// A random wandering.
struct SoundWander {
  float rate = 1;  ///< changes a second
  float depth = 0;

  void Describe(Fields& fields) { KV_FIELDS(rate, depth); }
};

/// One ingredient of a sound. It is made, filtered, brought to its `level`, and then shaped in time.
struct SoundLayer {
  enum class Wave {
    White,
    Pink,
    Brown,
    Tone,    ///< `frequency` with `harmonics`
    Pulses,  ///< `frequency` cycles a second, each with the blows of `pattern`, `decay` long and `noise` rough
    Grains,  ///< `frequency` random pings a second, within `range`, `decay` long, `noise` rough, gliding by `glide`
    Notes,   ///< `notes` played on `partials`
  };

  Wave wave = Wave::White;
  /// dB of its mean level; for notes and grains, of its peak.
  float level = 0;
  Curve frequency;  ///< Hz; tones and pulses follow the recipe's speed
  std::vector<float> harmonics{1};
  std::vector<float> pattern{1};
  float jitter = 0;  ///< how much pulses differ in strength and time, 0..1
  float noise = 0;   ///< 0..1
  Vec2 range;        ///< Hz
  float glide = 0;   ///< share of its frequency per `decay`

  /// A word for each `step`: a note ("F#4", "Bb2") or a frequency ("440"), several joined by "+", or "." for none.
  /// "|" is only for the eye.
  std::string notes;
  /// [multiple of the note's frequency, strength, how many times faster than the note it decays].
  std::vector<Vec3> partials{{1, 1, 1}};
  float start = 0;        ///< s
  float step = 1;         ///< s
  float attack = 0.002f;  ///< s
  float hold = 0;         ///< s at full strength
  float decay = 0.1f;     ///< s to fall to about a third
  float chorus = 0;       ///< share by which two more voices are out of tune

  std::vector<SoundFilter> filters;
  Curve envelope{{0, 1}};
  std::vector<SoundBeat> beats;
  SoundWander flutter;  ///< of the level, in dB
  SoundWander wobble;   ///< of a tone's frequency, as a share
  /// The level goes with the recipe's speed to this power.
  float speedPower = 1;
  /// Heard only as far as the recipe's `fire` burns.
  bool burns = false;

  void Describe(Fields& fields) {
    KV_REQUIRED(wave);
    KV_FIELDS(level, frequency, harmonics, pattern, jitter, noise, range, glide, notes, partials, start, step, attack);
    KV_FIELDS(hold, decay, chorus, filters, envelope, beats, flutter, wobble, speedPower, burns);
  }
};

struct SoundReverb {
  float seconds = 1;  ///< to die away
  float mix = 0.2f;

  void Describe(Fields& fields) { KV_FIELDS(seconds, mix); }
};

/// One clip: its layers are added, driven, filtered, shaped, given a room and brought to their loudness.
struct SoundRecipe {
  /// Below "sounds/".
  std::string name;
  float seconds = 1;
  /// Every part of a loop repeats exactly, so it has no seam. Its frequencies are rounded to whole cycles.
  bool loop = false;
  bool stereo = false;
  /// dB below full scale of its loudest half second; less if its peaks leave no room.
  float loudness = -16;
  /// Parts of the file whose layers come before its own.
  std::vector<std::string> use;
  std::vector<SoundLayer> layers;
  /// How fast the machine turns, 1 being the frequencies as written.
  Curve speed{{0, 1}};
  Curve fire{{0, 1}};
  Curve envelope{{0, 1}};
  /// Rounds off the peaks: 0 not at all, 3 roughly.
  float drive = 0;
  std::vector<SoundFilter> filters;
  std::optional<SoundReverb> reverb;

  void Describe(Fields& fields) {
    KV_REQUIRED(name, seconds);
    KV_FIELDS(loop, stereo, loudness, use, layers, speed, fire, envelope, drive, filters, reverb);
  }
};

/// The recipes of one file of content/sounds, each with the layers of the parts that it uses. Throws for a fault.
std::vector<SoundRecipe> ReadRecipes(const Data& data, const std::string& file);

}  // namespace kv::bake
