/*
 * Add keeps the last two states and an estimate of the clock offset, and At uses them to place a
 * frame between those states or a little past the newer one.
 */
#include "online/rooms/state_playout.h"

#include <algorithm>

namespace kv {

void StatePlayout::Add(uint32_t sentAt, uint32_t now, std::span<const float> values) {
  // The offset creeps up with each state, so that it follows a route that has become slower.
  constexpr uint32_t kCreepMilliseconds = 1;
  const uint32_t offset = now - sentAt;
  // A smaller offset means a quicker arrival and is taken at once; a larger one moves the estimate
  // by only 1 ms.
  clockOffset_ = clockOffset_ && IsLaterStamp(offset, *clockOffset_) ? *clockOffset_ + kCreepMilliseconds : offset;

  older_ = newer_;
  olderSentAt_ = std::exchange(newerSentAt_, sentAt);
  newer_.count = std::min(values.size(), kMaxStateValues);
  std::copy_n(values.begin(), newer_.count, newer_.values.begin());
}

StateValues StatePlayout::At(uint32_t now) const {
  constexpr auto kDelay = static_cast<uint32_t>(kStateSendInterval.count());
  constexpr float kMaxIntervalsAhead = 4;
  // Equal stamps would divide by zero below.
  if (older_.count != newer_.count || olderSentAt_ == newerSentAt_) return newer_;

  const auto interval = static_cast<float>(newerSentAt_ - olderSentAt_);
  // For states sent at 1000 and 1100, an offset of 50 and a delay of 100, now = 1200 gives -50, so
  // the share is -0.5, halfway between them.
  const auto ahead = static_cast<float>(static_cast<int32_t>(now - clockOffset_.value_or(0) - kDelay - newerSentAt_));
  const float share = std::clamp(ahead, -interval, kMaxIntervalsAhead * std::min<float>(interval, kDelay)) / interval;
  StateValues state = newer_;
  for (size_t index = 0; index < state.count; ++index) {
    state.values[index] += (newer_.values[index] - older_.values[index]) * share;
  }
  return state;
}

}  // namespace kv
