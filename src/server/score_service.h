#pragma once

#include <mutex>

#include "online/scores/score_protocol.h"
#include "server/score_store.h"
#include "server/server_log.h"

namespace kv {

class Data;

/// Sign-in and leaderboards, apart from how requests arrive. Safe from several threads.
class ScoreService {
 public:
  /// Throws std::runtime_error when the database can't be opened.
  ScoreService(const std::string& databaseFile, ServerLog log) : store_(databaseFile), log_(std::move(log)) {}

  ScoreAnswer Handle(const ScoreRequest& request);

 private:
  ScoreAnswer Route(const ScoreRequest& request);
  ScoreAnswer SignIn(const std::string& tokenHash, const Data& body);
  ScoreAnswer ReportScore(const PlayerProfile& player, const Data& body);
  ScoreAnswer Leaderboard(const PlayerProfile& player, const Data& body);

  std::mutex mutex_;
  ScoreStore store_;
  ServerLog log_;
};

}  // namespace kv
