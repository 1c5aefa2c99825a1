/*
 * Evaluates curves and gradients by finding the keys on both sides of a time and blending them.
 * The search is binary and needs keys in rising time; loading checks that, while keys given to a
 * constructor are taken as they come. A smooth curve also works out a slope at each key from its
 * neighbours.
 */
#include "engine/core/curve.h"

#include <algorithm>

#include "engine/core/fields.h"

namespace kv {
namespace {

/// The index of the first key after `time`.
template <class Key>
size_t KeyAfter(const std::vector<Key>& keys, float time) {
  return std::ranges::upper_bound(keys, time, {}, &Key::time) - keys.begin();
}

template <class Key, class Value>
void LoadKeys(std::vector<Key>& keys, Value Key::*value, const Data& data, Loader& loader) {
  keys.clear();
  // Anything but a list of lists is one value, kept as a single key at time 0; this is how [1, 0,
  // 0, 1] is read as a colour. An empty list gives no keys.
  if (!data.IsList() || (data.Size() > 0 && !data[0].IsList())) {
    LoadField(keys.emplace_back().*value, data, loader);
    return;
  }
  for (const Data& pair : data.Items()) {
    const Loader::Step step(loader, keys.size());
    if (!loader.Expect(pair.IsList() && pair.Size() == 2, "[time, value]", pair)) return;
    Key key;
    LoadField(key.time, pair[0], loader);
    LoadField(key.*value, pair[1], loader);
    // Equal times are allowed and make a jump.
    if (!keys.empty() && !loader.Expect(key.time >= keys.back().time, "rising times", pair)) return;
    keys.push_back(key);
  }
}

}  // namespace

float Curve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  const size_t next = KeyAfter(keys_, time);
  if (next == 0) return keys_.front().value;
  // From here on `from.time <= time < to.time`, so the span is above 0 even where keys share a
  // time.
  if (next == keys_.size()) return keys_.back().value;
  const Key& from = keys_[next - 1];
  const Key& to = keys_[next];
  const float span = to.time - from.time;
  const float t = (time - from.time) / span;
  if (!smooth_) return Lerp(from.value, to.value, t);
  // The smooth step is level at both keys. The added term is 0 at both and gives the curve its
  // slope there.
  return SmoothStep(from.value, to.value, t) + span * t * (1 - t) * ((1 - t) * SlopeAt(next - 1) - t * SlopeAt(next));
}

float Curve::SlopeAt(size_t index) const {
  if (index == 0 || index + 1 == keys_.size()) return 0;
  const auto slope = [](const Key& a, const Key& b) {
    return a.time == b.time ? 0 : (b.value - a.value) / (b.time - a.time);
  };
  // Slopes of 1 and 3 give 1.5. Where the sides rise and fall, or one is level, the result is 0,
  // so a peak stays at its key.
  const float before = slope(keys_[index - 1], keys_[index]);
  const float after = slope(keys_[index], keys_[index + 1]);
  // The harmonic mean is what keeps the spline from overshooting.
  return before * after > 0 ? 2 * before * after / (before + after) : 0;
}

void Curve::Load(const Data& data, Loader& loader) {
  smooth_ = data.Size() == 1 && data.Has("smooth");
  LoadKeys(keys_, &Key::value, smooth_ ? data["smooth"] : data, loader);
}

Color Gradient::Evaluate(float time) const {
  if (keys_.empty()) return kWhite;
  const size_t next = KeyAfter(keys_, time);
  const Key& from = keys_[next == 0 ? 0 : next - 1];
  const Key& to = keys_[std::min(next, keys_.size() - 1)];
  return Lerp(from.color, to.color, InverseLerp(from.time, to.time, time));
}

void Gradient::Load(const Data& data, Loader& loader) { LoadKeys(keys_, &Key::color, data, loader); }

}  // namespace kv
