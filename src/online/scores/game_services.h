#pragma once

#include "engine/assets/image_data.h"
#include "engine/core/ref.h"
#include "online/scores/leaderboard.h"
#include "online/scores/score_channel.h"

namespace kv {

class Data;
class LeaderboardScreen;

/// What the game services predict of a player. Nothing is sold and nobody is profiled, so all stay unknown.
struct PlayerStatistics {
  static constexpr float kUnknown = -1;

  float spendProbability = kUnknown;
  float spendPercentile = kUnknown;
  float churnProbability = kUnknown;
  float highSpenderProbability = kUnknown;
  float totalSpendNext28Days = kUnknown;
};

/// The client of the score service: sign-in, score reports and the leaderboard screen. No call waits for the
/// service. Callbacks come on the main loop, and none after this is destroyed.
class GameServices : public Tracked {
 public:
  using Rows = std::optional<std::vector<LeaderboardRow>>;

  GameServices(ScoreChannel channel, bool debugLog) : channel_(std::move(channel)), debugLog_(debugLog) {}

  /// Signs in with the profile's token and the name of the online settings. Ignored while an attempt is under way.
  void Authenticate(std::function<void(bool success, const std::string& error)> done);
  bool IsAuthenticated() const { return !user_.id.empty(); }
  const PlayerProfile& User() const { return user_; }
  const ImageData& UserImage() const { return userImage_; }
  PlayerStatistics Statistics() const { return {}; }

  void ReportScore(const std::string& board, int64_t score, std::function<void(bool success)> done = {});
  /// Gives nothing when the service fails.
  void LoadLeaderboard(const std::string& board, std::function<void(const Rows&)> done);
  void ShowLeaderboardScreen(const std::string& board);

 private:
  /// The error is empty on success.
  using Reply = std::function<void(const Data& answer, const std::string& error)>;
  void Send(const char* path, const Data& body, Reply reply);

  ScoreChannel channel_;
  bool debugLog_;
  bool authenticating_ = false;
  std::string token_;
  PlayerProfile user_;
  ImageData userImage_;
  Ref<LeaderboardScreen> screen_;
};

}  // namespace kv
