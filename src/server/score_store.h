#pragma once

#include <memory>
#include <optional>

#include "online/scores/leaderboard.h"

struct sqlite3;

namespace kv {

/// The players and their best scores, in a SQLite file. Throws std::runtime_error when the file fails.
class ScoreStore {
 public:
  explicit ScoreStore(const std::string& file);

  /// Adds the player, or gives a known one their present name.
  void SavePlayer(const PlayerProfile& player, const std::string& tokenHash);
  std::optional<PlayerProfile> FindPlayer(const std::string& tokenHash);
  /// Keeps the higher of the old and the new score, and returns it.
  int64_t RaiseScore(const std::string& board, const std::string& playerId, int64_t score);
  /// The best `count` rows, followed by the player's own if it is further down. Of equal scores the older leads.
  std::vector<LeaderboardRow> Ranking(const std::string& board, int count, const std::string& playerId);

 private:
  std::unique_ptr<sqlite3, int (*)(sqlite3*)> database_;
};

}  // namespace kv
