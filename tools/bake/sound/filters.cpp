/*
 * Filters a signal in place and adds reverb to it, sample by sample along a timeline. A pipe is
 * made from a delay with feedback, the other filter types from a two-pole filter, and the reverb
 * from many delays side by side and in a row. Filters and delays remember earlier samples, so each
 * use builds its own and must feed it in order.
 */
#include "bake/sound/filters.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kv::bake {
namespace {

constexpr float kFilterMemorySeconds = 1;
// Retuning takes a tangent and the evaluation of curves, so it is done only this often: 3000 times
// a second at 48000 Hz.
constexpr int kSamplesPerTuning = 16;

/// A two-pole filter in state-variable form, which stays stable while its frequency is swept.
class TwoPoleFilter {
 public:
  // `q` must not be 0. The lift is what a peak adds to the input, so a gain of 0 dB gives 0 and
  // changes nothing.
  explicit TwoPoleFilter(const SoundFilter& settings)
      : type_(settings.type), damping_(1 / settings.q), lift_(FromDecibels(settings.gain) - 1) {}

  // The tangent grows without bound towards half the sample rate, so the share is kept below it.
  // Has to be called before the first `Process`, as a slope of 0 lets nothing into the band.
  void Tune(double shareOfRate) { slope_ = std::tan(kTurn / 2 * std::clamp(shareOfRate, 1e-4, 0.48)); }

  float Process(float input) {
    const double band = (first_ + slope_ * (input - second_)) / (1 + slope_ * (slope_ + damping_));
    const double low = second_ + slope_ * band;
    first_ = 2 * band - first_;
    second_ = 2 * low - second_;
    // Low, damped band and high add up to the input. The default case adds the band times the
    // lift, which gives the full gain at the centre frequency.
    switch (type_) {
      case SoundFilter::Type::LowPass: return static_cast<float>(low);
      case SoundFilter::Type::HighPass: return static_cast<float>(input - damping_ * band - low);
      case SoundFilter::Type::BandPass: return static_cast<float>(damping_ * band);
      default: return static_cast<float>(input + lift_ * damping_ * band);
    }
  }

 private:
  SoundFilter::Type type_;
  double damping_;
  double lift_;
  double slope_ = 0;
  double first_ = 0;
  double second_ = 0;
};

/// A delay that is fed its own output, duller each time round.
class Echo {
 public:
  // At least one sample, as an empty line could be neither read nor wrapped round.
  Echo(int samples, float feedback, float dullness)
      : line_(std::max(samples, 1)), feedback_(feedback), dullness_(dullness) {}

  /// Gives what was put in one delay ago.
  float Process(float input) {
    const float delayed = line_[position_];
    // The more dullness, the more of the previous value stays, so high frequencies fade faster
    // with each round. At 0 the echo is fed back unchanged.
    smoothed_ = LerpUnclamped(delayed, smoothed_, dullness_);
    line_[position_] = input + smoothed_ * feedback_;
    position_ = (position_ + 1) % line_.size();
    return delayed;
  }

  /// Smears the input in time and leaves its spectrum alone.
  float Diffuse(float input) { return Process(input) * (1 - Square(feedback_)) - feedback_ * input; }

 private:
  Signal line_;
  float feedback_;
  float dullness_;
  float smoothed_ = 0;
  std::size_t position_ = 0;
};

// The delay is half a period and the feedback is negative, so a wave is back in phase after two
// rounds: 100 Hz needs 0.005 s. The frequency is read at time 0 only and holds for the whole
// signal.
void ApplyPipe(Signal& signal, const SoundFilter& settings, const Timeline& timeline) {
  constexpr float kDullness = 0.6f;
  Echo echo(timeline.SamplesIn(0.5 / settings.frequency.Evaluate(0)), -settings.q, kDullness);
  timeline.Run(signal, kFilterMemorySeconds, [&](float sample, int) { return echo.Process(sample); });
}

void ApplyTwoPole(Signal& signal, const SoundFilter& settings, const Timeline& timeline) {
  TwoPoleFilter filter(settings);
  timeline.Run(signal, kFilterMemorySeconds, [&](float sample, int index) {
    if (index % kSamplesPerTuning == 0) {
      const float time = timeline.TimeOf(index);
      const double hertz = settings.frequency.Evaluate(time) * (settings.tracks ? timeline.speed.Evaluate(time) : 1);
      filter.Tune(hertz / timeline.rate);
    }
    return filter.Process(sample);
  });
}

}  // namespace

// Each filter works on the result of the one before, so their order matters.
void ApplyFilters(Signal& signal, const std::vector<SoundFilter>& filters, const Timeline& timeline) {
  for (const SoundFilter& filter : filters) {
    (filter.type == SoundFilter::Type::Pipe ? ApplyPipe : ApplyTwoPole)(signal, filter, timeline);
  }
}

void ApplyReverb(Signal& signal, const SoundReverb& reverb, const Timeline& timeline, int channel) {
  // Seconds without common factors, so that the echoes never pile up.
  constexpr std::array kWalls = {0.0297, 0.0371, 0.0411, 0.0437, 0.0533, 0.0599, 0.0677, 0.0731, 0.0839, 0.0971};
  constexpr std::array kDiffusers = {0.0126, 0.0100, 0.0077, 0.0051};
  constexpr float kDullness = 0.35f;
  constexpr float kDiffusion = 0.6f;
  // Makes the delays of each further channel 3.7 % longer, so that the channels don't echo alike.
  const double size = 1 + 0.037 * channel;

  std::vector<Echo> walls;
  std::vector<Echo> diffusers;
  walls.reserve(std::size(kWalls));
  diffusers.reserve(std::size(kDiffusers));
  for (const double delay : kWalls) {
    // Spreads a fall of 60 dB over `reverb.seconds`: for 2 s, the wall of 0.0297 s loses 0.89 dB a
    // round, in about 67 rounds.
    const float feedback = FromDecibels(static_cast<float>(-60 * delay / reverb.seconds));
    walls.emplace_back(timeline.SamplesIn(delay * size), feedback, kDullness);
  }
  // Without dullness, because `Diffuse` keeps the spectrum only if the feedback is plain.
  for (const double delay : kDiffusers) diffusers.emplace_back(timeline.SamplesIn(delay * size), kDiffusion, 0.0f);

  Signal wet = signal;
  timeline.Run(wet, 2 * reverb.seconds, [&](float sample, int) {
    float sum = 0;
    for (Echo& wall : walls) sum += wall.Process(sample);
    for (Echo& diffuser : diffusers) sum = diffuser.Diffuse(sum);
    return sum;
  });
  // Scales the echoes by the dry signal's level, so `mix` is their share of it however loud the
  // walls add up. The floor avoids a division by zero in silence.
  const float gain = reverb.mix * MeanLevel(signal) / std::max(MeanLevel(wet), 1e-9f);
  for (int index = 0; index < timeline.count; ++index) signal[index] += gain * wet[index];
}

}  // namespace kv::bake
