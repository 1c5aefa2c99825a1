#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace kv::fuzz {

/// Takes a fuzzer's bytes apart from the front. Past the end it gives zeros and empty runs.
class FuzzInput {
 public:
  FuzzInput(const uint8_t* data, size_t size) : rest_(data, size) {}

  bool Empty() const { return rest_.empty(); }
  uint8_t Byte() {
    if (rest_.empty()) return 0;
    const uint8_t value = rest_.front();
    rest_ = rest_.subspan(1);
    return value;
  }
  /// Two bytes, low one first.
  uint16_t Word() { return static_cast<uint16_t>(Byte() | Byte() << 8); }
  std::span<const uint8_t> Bytes(size_t count) {
    const std::span<const uint8_t> taken = rest_.first(std::min(count, rest_.size()));
    rest_ = rest_.subspan(taken.size());
    return taken;
  }
  std::span<const uint8_t> Rest() { return Bytes(rest_.size()); }
  std::string_view Text(std::span<const uint8_t> bytes) const {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
  }

 private:
  std::span<const uint8_t> rest_;
};

}  // namespace kv::fuzz
