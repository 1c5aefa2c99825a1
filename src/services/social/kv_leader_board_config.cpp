/*
 * Builds the leaderboard table from the build configuration on each call and looks up a board's id
 * in it.
 */
#include "services/social/kv_leader_board_config.h"

#include "framework/kv_build_config.h"
#include "framework/kv_tools.h"

namespace kv {

std::vector<KVLeaderBoardData> KVLeaderBoardConfig::LEADERBOARDS() {
  constexpr int kMaxLoadedScores = 5;
  const KVBuildConfig& build = *KVTools::Instance()->buildConfig;
  return {{KVLeaderBoardID::DEFAULT_HIGH_SCORE, build.iOS.BUNDLE_ID, build.MacOS.BUNDLE_ID,
           build.GooglePlay.LEADERBOARD, build.Steam.LEADERBOARD, kMaxLoadedScores}};
}

std::string KVLeaderBoardConfig::BoardId(KVLeaderBoardID leaderBoardID) {
  std::string id;
  for (const KVLeaderBoardData& board : LEADERBOARDS()) {
    // The Google Play id is used on every platform; an unlisted board leaves `id` empty.
    if (board.leaderBoardID == leaderBoardID) id = board.gPlayLeaderBoard;
  }
  return id;
}

}  // namespace kv
