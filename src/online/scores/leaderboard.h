#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kv {

/// A player as everybody may know them.
struct PlayerProfile {
  std::string id;
  std::string name;
};

/// One line of a leaderboard.
struct LeaderboardRow {
  int rank = 0;  ///< From 1.
  PlayerProfile player;
  int64_t score = 0;
};

}  // namespace kv
