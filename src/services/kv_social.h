#pragma once

#include <chrono>
#include <limits>

#include "engine/scene/component.h"

namespace kv {

class GameServices;
class Texture;

enum class KVLeaderBoardID { DEFAULT_HIGH_SCORE };

/// One row of a leaderboard.
struct KVSocialScore {
  static constexpr int kUnranked = std::numeric_limits<int>::max();

  std::string userID;
  std::string safeUserID;
  Asset<Texture> userImage;
  std::string userName;
  KVLeaderBoardID leaderBoardID = KVLeaderBoardID::DEFAULT_HIGH_SCORE;
  std::string score_formatted = "0";
  int64_t score_number = 0;
  int rank = kUnranked;
  std::chrono::system_clock::time_point date;
  /// The row is the local player's.
  bool mySelf = false;
};

/// The player's sign-in, name and avatar, and the leaderboard. Signed out, or before `AwakeCustom`, the player is
/// "Player" with the default avatar, and scores are dropped.
class KVSocial : public Component {
 public:
  Asset<Texture> userAvatar;
  std::string userName;
  /// The id with ":" replaced by "_".
  std::string safeUserID;
  Asset<Texture> defaultAvatar;
  bool userIsLoggedIn = false;
  /// The player's avatar or name became known.
  Event<const Asset<Texture>&, const std::string&> onUpdatedSocialInformation;
  Event<> onUpdatedLeaderboardInformation;
  std::map<KVLeaderBoardID, std::vector<KVSocialScore>> allScores;
  std::vector<std::string> allUsers;

  void AwakeCustom();
  void Login();
  std::string GetUserName();
  std::string GetUserID();
  Asset<Texture> GetUserAvatar();

  void ReportScore(int64_t score, KVLeaderBoardID leaderBoardID);
  /// Signed out, it signs in instead.
  void ShowLeaderboard(KVLeaderBoardID leaderBoardID, bool showAllLeaderboards);
  KVSocialScore GetUserHighScore(KVLeaderBoardID leaderBoardID);
  std::vector<KVSocialScore> GetScores(KVLeaderBoardID leaderBoardID) const;
  KVSocialScore GetEmptyUser();
  /// Does nothing: the leaderboard screen fetches its own rows, and the lists here keep only the local one.
  void LoadScoreTable() {}

  void Describe(Fields& fields) override;

 private:
  bool IsSignedIn() const;
  void OnLoginEnded(bool success, const std::string& error);
  std::string TryGetUserName();
  std::string TryGetUserID();
  Asset<Texture> TryGetUserAvatar();
  void OnUserKnown();

  std::shared_ptr<GameServices> services_;
  TaskId avatarPoll_{};
  TaskId namePoll_{};
  TaskId idPoll_{};
};

}  // namespace kv
