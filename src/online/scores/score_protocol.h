#pragma once

#include <cstdint>
#include <string>

// The score service's requests and answers, the same over HTTP and inside the game. See docs/server.md.
namespace kv {

inline constexpr size_t kMaxScoreRequestBytes = 1024;
inline constexpr int kLeaderboardLength = 50;
/// Far beyond any pilot's seconds of flight, and still exact as a JSON number.
inline constexpr int64_t kMaxScore = 1'000'000'000'000;

inline constexpr const char* kSignInPath = "/v1/sign-in";
inline constexpr const char* kScorePath = "/v1/score";
inline constexpr const char* kLeaderboardPath = "/v1/leaderboard";

/// A call of the score service.
struct ScoreRequest {
  std::string path;
  std::string token;
  std::string body;  ///< JSON
};

/// The score service's answer.
struct ScoreAnswer {
  int status = 0;    ///< As in HTTP; 0 when the service was not reached.
  std::string body;  ///< JSON; {"error": text} unless the status is 200.

  static ScoreAnswer Failure(int status, const std::string& error);
};

}  // namespace kv
