#include "engine/assets/resample.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kv {
namespace {

constexpr int kChannels = 4;
constexpr int kAlpha = 3;
/// Steps of the linear-to-sRGB table; fine enough that the darkest codes, where the curve is steepest, come out right.
constexpr int kEncodingSteps = 1 << 14;

float SrgbToLinear(float value) {
  return value <= 0.04045f ? value / 12.92f : std::pow((value + 0.055f) / 1.055f, 2.4f);
}

float LinearToSrgb(float value) {
  return value <= 0.0031308f ? value * 12.92f : 1.055f * std::pow(value, 1 / 2.4f) - 0.055f;
}

const std::array<float, 256>& DecodingTable() {
  static const std::array<float, 256> table = [] {
    std::array<float, 256> values{};
    for (size_t code = 0; code < values.size(); ++code) values[code] = SrgbToLinear(static_cast<float>(code) / 255);
    return values;
  }();
  return table;
}

const std::array<uint8_t, kEncodingSteps + 1>& EncodingTable() {
  static const std::array<uint8_t, kEncodingSteps + 1> table = [] {
    std::array<uint8_t, kEncodingSteps + 1> values{};
    for (size_t step = 0; step < values.size(); ++step) {
      const float srgb = LinearToSrgb(static_cast<float>(step) / kEncodingSteps);
      values[step] = static_cast<uint8_t>(std::clamp(srgb * 255 + 0.5f, 0.0f, 255.0f));
    }
    return values;
  }();
  return table;
}

uint8_t Encode(float linear) {
  // Never negative, so adding a half rounds; a call to round each channel would cost more than the rest.
  return EncodingTable()[static_cast<size_t>(std::clamp(linear, 0.0f, 1.0f) * kEncodingSteps + 0.5f)];  // NOLINT
}

/// The cubic of Mitchell and Netravali with parameters b and c.
float Cubic(float x, float b, float c) {
  x = std::abs(x);
  if (x < 1) return ((12 - 9 * b - 6 * c) * x * x * x + (-18 + 12 * b + 6 * c) * x * x + (6 - 2 * b)) / 6;
  if (x < 2)
    return ((-b - 6 * c) * x * x * x + (6 * b + 30 * c) * x * x + (-12 * b - 48 * c) * x + (8 * b + 24 * c)) / 6;
  return 0;
}

/// The source pixels and weights that make each pixel along one axis.
struct Taps {
  std::vector<int> first;
  std::vector<int> count;
  std::vector<float> weights;
  int widest = 0;
};

/// Taps beyond an edge fall on the edge pixel, so that the loops that use them need no bounds.
Taps TapsFor(int from, int to) {
  constexpr float kMitchell = 1.0f / 3;
  constexpr float kCubicRadius = 2;
  const float scale = static_cast<float>(to) / static_cast<float>(from);
  const bool shrinking = scale < 1;
  // Shrinking widens the filter over the source, so that every source pixel counts.
  const float stretch = shrinking ? scale : 1;
  const float b = shrinking ? kMitchell : 0;
  const float c = shrinking ? kMitchell : 0.5f;
  const float radius = kCubicRadius / stretch;
  Taps taps;
  taps.widest = std::min(static_cast<int>(std::ceil(2 * radius)) + 1, from);
  taps.first.resize(to);
  taps.count.resize(to);
  taps.weights.assign(static_cast<size_t>(to) * taps.widest, 0);
  for (int out = 0; out < to; ++out) {
    const float centre = (static_cast<float>(out) + 0.5f) / scale - 0.5f;
    const int lowest = static_cast<int>(std::ceil(centre - radius));
    const int highest = static_cast<int>(std::floor(centre + radius));
    const int first = std::clamp(lowest, 0, from - taps.widest);
    float* weights = &taps.weights[static_cast<size_t>(out) * taps.widest];
    float sum = 0;
    int last = first;
    for (int at = lowest; at <= highest; ++at) {
      const float weight = Cubic((static_cast<float>(at) - centre) * stretch, b, c);
      if (weight == 0) continue;
      const int inside = std::clamp(at, first, first + taps.widest - 1);
      weights[inside - first] += weight;
      sum += weight;
      last = std::max(last, inside);
    }
    for (int tap = 0; tap <= last - first; ++tap) weights[tap] /= sum;
    taps.first[out] = first;
    taps.count[out] = last - first + 1;
  }
  return taps;
}

}  // namespace

ImageData Resample(const ImageData& source, int columns, int rows) {
  ImageData result(columns, rows);
  if (source.pixels.empty() || result.pixels.empty()) return result;
  const std::array<float, 256>& decoding = DecodingTable();
  const Taps across = TapsFor(source.width, columns);
  const Taps down = TapsFor(source.height, rows);

  // Each source row in linear light with its colour weighted by alpha, then shrunk or grown across.
  std::vector<float> row(static_cast<size_t>(source.width) * kChannels);
  std::vector<float> narrowed(static_cast<size_t>(source.height) * columns * kChannels);
  for (int y = 0; y < source.height; ++y) {
    const uint8_t* pixel = source.At(0, y);
    for (int x = 0; x < source.width; ++x, pixel += kChannels) {
      const float alpha = static_cast<float>(pixel[kAlpha]) / 255;
      float* linear = &row[static_cast<size_t>(x) * kChannels];
      for (int channel = 0; channel < kAlpha; ++channel) linear[channel] = decoding[pixel[channel]] * alpha;
      linear[kAlpha] = alpha;
    }
    float* out = &narrowed[static_cast<size_t>(y) * columns * kChannels];
    for (int x = 0; x < columns; ++x, out += kChannels) {
      const float* weights = &across.weights[static_cast<size_t>(x) * across.widest];
      std::array<float, kChannels> sum{};
      for (int tap = 0; tap < across.count[x]; ++tap) {
        const float* in = &row[static_cast<size_t>(across.first[x] + tap) * kChannels];
        for (int channel = 0; channel < kChannels; ++channel) sum[channel] += in[channel] * weights[tap];
      }
      std::copy(sum.begin(), sum.end(), out);
    }
  }

  // Then down the columns, and back to straight alpha and sRGB.
  std::vector<float> line(static_cast<size_t>(columns) * kChannels);
  for (int y = 0; y < rows; ++y) {
    std::ranges::fill(line, 0.0f);
    const float* weights = &down.weights[static_cast<size_t>(y) * down.widest];
    for (int tap = 0; tap < down.count[y]; ++tap) {
      const float* in = &narrowed[static_cast<size_t>(down.first[y] + tap) * columns * kChannels];
      for (size_t at = 0; at < line.size(); ++at) line[at] += in[at] * weights[tap];
    }
    uint8_t* pixel = result.At(0, y);
    for (int x = 0; x < columns; ++x, pixel += kChannels) {
      const float* linear = &line[static_cast<size_t>(x) * kChannels];
      const float alpha = std::clamp(linear[kAlpha], 0.0f, 1.0f);
      for (int channel = 0; channel < kAlpha; ++channel) {
        pixel[channel] = alpha > 0 ? Encode(linear[channel] / alpha) : 0;
      }
      pixel[kAlpha] = static_cast<uint8_t>(std::lround(alpha * 255));
    }
  }
  return result;
}

}  // namespace kv
