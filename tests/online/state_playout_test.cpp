#include "online/rooms/state_playout.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(StatePlayout, MovesEvenlyThroughLateAndLostStatesAndStopsWhenTheyEnd) {
  // The sender's clock is about to wrap round. It sends its own time, so an even playout rises by one each millisecond.
  constexpr uint32_t kSenderStart = 0xFFFFFE00;
  constexpr int kLost = -1;
  constexpr int kDelays[] = {150, 150, 190, 150, kLost, 175, kLost, kLost, kLost, 150, 230, 150};
  StatePlayout playout;
  EXPECT_EQ(playout.At(0).count, 0u);

  for (int now = 0; now < 1400; ++now) {
    for (int index = 0; index < std::ssize(kDelays); ++index) {
      const auto sent = static_cast<float>(index * 100);
      if (kDelays[index] != kLost && now == index * 100 + kDelays[index])
        playout.Add(kSenderStart + index * 100, now, {&sent, 1});
    }
    if (now >= 250) {
      ASSERT_NEAR(playout.At(now).values[0], now - 250, 2) << now;
    }
  }
  EXPECT_EQ(playout.At(60'000).values[0], 1100 + 400);
}

}  // namespace
}  // namespace kv
