#pragma once

#include <initializer_list>
#include <vector>

#include "engine/core/color.h"

namespace kv {

class Data;
class Loader;

/// A function given by keys, level beyond its ends. Content writes a constant, [[time, value], ...] for straight
/// segments, or {"smooth": [[time, value], ...]} for a spline that never overshoots its keys.
class Curve {
 public:
  struct Key {
    float time = 0;
    float value = 0;
  };

  Curve() = default;
  /// Keys in rising time.
  Curve(std::initializer_list<Key> keys) : keys_(keys) {}
  explicit Curve(std::vector<Key> keys, bool smooth = false) : keys_(std::move(keys)), smooth_(smooth) {}

  /// 0 without keys.
  float Evaluate(float time) const;
  const std::vector<Key>& Keys() const { return keys_; }
  bool IsEmpty() const { return keys_.empty(); }
  /// Adds a last key, or replaces the last one unless it is earlier.
  void Append(Key key) {
    if (!keys_.empty() && keys_.back().time >= key.time) keys_.pop_back();
    keys_.push_back(key);
  }
  void Reserve(size_t keyCount) { keys_.reserve(keyCount); }
  void Load(const Data& data, Loader& loader);

 private:
  float SlopeAt(size_t index) const;

  std::vector<Key> keys_;
  bool smooth_ = false;
};

/// Colours along a line. Content writes one colour or [[time, colour], ...].
class Gradient {
 public:
  struct Key {
    float time = 0;
    Color color;
  };

  Gradient() = default;
  Gradient(std::initializer_list<Key> keys) : keys_(keys) {}

  /// White without keys.
  Color Evaluate(float time) const;
  void Load(const Data& data, Loader& loader);

 private:
  std::vector<Key> keys_;
};

}  // namespace kv
