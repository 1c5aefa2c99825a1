/*
 * Turns a layer's line of notes into samples. PlayNotes walks the words and moves the time on,
 * FrequencyOf turns a note into hertz, and AddNote adds its partials, each as one or three sines
 * from AddPartial, to the one shared signal. Random numbers are drawn in the order of the notes,
 * so a note added early also changes those after it.
 */
#include "bake/sound/notes.h"

#include <cmath>
#include <complex>

#include "engine/core/text.h"

namespace kv::bake {
namespace {

double FrequencyOf(std::string_view note) {
  if (const std::optional<double> hertz = ParseNumber(note)) return *hertz;
  constexpr std::string_view kScale = "C.D.EF.G.A.B";
  // Semitones are counted from C0, so A4 is 57 and gives 440 Hz. F#4 is 48 + 5 + 1 = 54, three
  // below, and gives about 370 Hz.
  constexpr int kTuningNote = 4 * 12 + 9;
  const int accidental = note.size() == 3 ? (note[1] == '#') - (note[1] == 'b') : 0;
  const std::optional<double> octave =
      note.size() > 1 ? ParseNumber(note.substr(accidental == 0 ? 1 : 2)) : std::nullopt;
  // An empty note has no octave, so the test ends before note[0] is read.
  if (!octave || note[0] < 'A' || note[0] > 'G') throw ContentError("\"" + std::string(note) + "\" is not a note");
  const int semitone = static_cast<int>(kScale.find(note[0])) + accidental;
  return 440 * std::exp2((*octave * 12 + semitone - kTuningNote) / 12);
}

/// One sine that swells, holds and dies away.
void AddPartial(Signal& signal, int start, double hertz, float strength, float decay, const SoundLayer& layer,
                const Timeline& timeline) {
  constexpr double kInaudible = 2e-4;
  if (hertz > 0.45 * timeline.rate) return;
  const std::complex<double> turn = std::polar(1.0, kTurn * hertz / timeline.rate);
  const double fall = std::exp(-1.0 / (decay * timeline.rate));
  // The extra sample keeps the swell from dividing by zero when the attack is 0.
  const int attack = timeline.SamplesIn(layer.attack) + 1;
  const int release = attack + timeline.SamplesIn(layer.hold);
  std::complex<double> phase = 1;
  double level = 1;
  // Ends about 8.5 decays after the release, where the level has fallen to 2e-4.
  for (int offset = 0; level > kInaudible; ++offset) {
    const float swell = offset < attack ? SmoothStep(static_cast<float>(offset) / static_cast<float>(attack)) : 1;
    timeline.Add(signal, start + offset, strength * swell * static_cast<float>(level * phase.imag()));
    phase *= turn;
    if (offset >= release) level *= fall;
  }
}

void AddNote(Signal& signal, int start, double hertz, const SoundLayer& layer, const Timeline& timeline,
             Generator& random) {
  // Each channel draws its own, so that notes also stand in different places.
  const float touch = 1 + layer.jitter * random.Range(-1, 1);
  for (const Vec3& partial : layer.partials) {
    const auto add = [&](double tuning, float share) {
      AddPartial(signal, start, hertz * partial.x * tuning, touch * partial.y * share, layer.decay / partial.z, layer,
                 timeline);
    };
    add(1, 1);
    if (layer.chorus == 0) continue;
    add(1 + layer.chorus * random.Range(0.5f, 1), 0.4f);
    add(1 - layer.chorus * random.Range(0.5f, 1), 0.4f);
  }
}

}  // namespace

Signal PlayNotes(const SoundLayer& layer, const Timeline& timeline, Generator& random) {
  Signal signal(timeline.count);
  double time = layer.start;
  for (const std::string& word : Split(layer.notes, ' ')) {
    if (word.empty() || word == "|") continue;
    for (const std::string& note : Split(word, '+')) {
      if (note != ".") AddNote(signal, timeline.SamplesIn(time), FrequencyOf(note), layer, timeline, random);
    }
    // A rest takes its step too, while bars and doubled spaces take none.
    time += layer.step;
  }
  return signal;
}

}  // namespace kv::bake
