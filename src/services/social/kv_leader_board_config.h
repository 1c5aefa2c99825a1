#pragma once

#include "services/kv_social.h"

namespace kv {

/// A leaderboard's id on each store platform.
struct KVLeaderBoardData {
  KVLeaderBoardID leaderBoardID = KVLeaderBoardID::DEFAULT_HIGH_SCORE;
  std::string iOSLeaderBoard;
  std::string macOSLeaderBoard;
  std::string gPlayLeaderBoard;
  std::string steamLeaderBoard;
  int maxLoadedScores = 0;
};

/// The game's leaderboards, from the build configuration.
class KVLeaderBoardConfig {
 public:
  static std::vector<KVLeaderBoardData> LEADERBOARDS();
  /// The id that the game services know the board by; empty when it has none.
  static std::string BoardId(KVLeaderBoardID leaderBoardID);
};

}  // namespace kv
