#pragma once

#include <optional>

#include "online/rooms/packet.h"

namespace kv {

/// Turns a stream of ten states a second, some late and some lost, into one for every frame. It plays one interval
/// behind the sender, blending between the last two states and carrying on past them for a while when one is missing.
/// Times are the milliseconds of `RoomClient::StreamClock`, on the sender's machine or on this one.
class StatePlayout {
 public:
  void Add(uint32_t sentAt, uint32_t now, std::span<const float> values);
  /// Empty before the first state.
  StateValues At(uint32_t now) const;

 private:
  StateValues older_;
  StateValues newer_;
  uint32_t olderSentAt_ = 0;
  uint32_t newerSentAt_ = 0;
  /// This clock less the sender's, by the state that was quickest to arrive.
  std::optional<uint32_t> clockOffset_;
};

}  // namespace kv
