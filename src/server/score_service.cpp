/*
 * Answers sign-ins, score reports and leaderboard requests with a status and a JSON body. Handle
 * admits one request at a time and turns exceptions into answers, while Route checks size, token
 * and board before passing the request on. Sign-in saves the player under the hash of its token,
 * and the other calls find it by that hash, so a client has to sign in first.
 */
#include "server/score_service.h"

#include <fmt/format.h>

#include "engine/core/data.h"
#include "engine/core/random.h"
#include "engine/core/text.h"
#include "online/plain_text.h"
#include "online/scores/player_token.h"

namespace kv {
namespace {

constexpr int kOk = 200;
constexpr int kBadRequest = 400;
constexpr int kUnauthorized = 401;
constexpr int kForbidden = 403;
constexpr int kNotFound = 404;
constexpr int kTooLarge = 413;
constexpr int kServerError = 500;

constexpr size_t kPlayerIdCharacters = 16;

// An id passes only if PlainText returns it unchanged, so an unfit one is refused, not altered
// into the name of another board.
bool IsBoardId(std::string_view id) {
  constexpr size_t kMaxBoardIdCharacters = 64;
  return !id.empty() && id == PlainText(id, kMaxBoardIdCharacters);
}

// A remainder of 42 gives "Pilot0042". The same id gives the same name, but two players can share
// one.
std::string DefaultName(const std::string& playerId) { return fmt::format("Pilot{:04}", StableHash(playerId) % 10000); }

}  // namespace

ScoreAnswer ScoreService::Handle(const ScoreRequest& request) {
  const std::scoped_lock lock(mutex_);
  try {
    return Route(request);
  } catch (const ContentError&) {
    return ScoreAnswer::Failure(kBadRequest, "the body is not JSON");
  } catch (const std::exception& failure) {
    // The details go to the log alone; the client gets a fixed text.
    log_(failure.what());
    return ScoreAnswer::Failure(kServerError, "the scores are unavailable");
  }
}

ScoreAnswer ScoreService::Route(const ScoreRequest& request) {
  if (request.body.size() > kMaxScoreRequestBytes) return ScoreAnswer::Failure(kTooLarge, "the request is too large");
  if (!IsPlayerToken(request.token)) return ScoreAnswer::Failure(kUnauthorized, "no valid token");
  const std::string tokenHash = HashPlayerToken(request.token);
  const Data body = Data::Parse(request.body);
  // Sign-in comes before the lookup because it is what makes a player known, and it needs no
  // board.
  if (request.path == kSignInPath) return SignIn(tokenHash, body);

  const std::optional<PlayerProfile> player = store_.FindPlayer(tokenHash);
  if (!player) return ScoreAnswer::Failure(kUnauthorized, "unknown token");
  // Checked before the path, so an unknown path without a valid board gets 400, not 404.
  if (!IsBoardId(body["board"].AsText())) return ScoreAnswer::Failure(kBadRequest, "no valid board");
  if (request.path == kScorePath) return ReportScore(*player, body);
  if (request.path == kLeaderboardPath) return Leaderboard(*player, body);
  return ScoreAnswer::Failure(kNotFound, "no such call");
}

ScoreAnswer ScoreService::SignIn(const std::string& tokenHash, const Data& body) {
  // The id is the start of the token's hash, so the same token keeps its id under a new name. The
  // name is trimmed again because cutting it to length can leave a space at its end.
  PlayerProfile player{tokenHash.substr(0, kPlayerIdCharacters),
                       std::string(Trim(PlainText(Trim(body["name"].AsText()), kMaxPlayerNameCharacters)))};
  if (player.name.empty()) player.name = DefaultName(player.id);
  store_.SavePlayer(player, tokenHash);
  log_(fmt::format("\"{}\" signed in as {}", player.name, player.id));
  return {kOk, Data::Map({{"id", player.id}, {"name", player.name}}).Dump()};
}

ScoreAnswer ScoreService::ReportScore(const PlayerProfile& player, const Data& body) {
  if (body["player"].AsText() != player.id) return ScoreAnswer::Failure(kForbidden, "the token is another player's");
  const double score = body["score"].AsDouble(-1);
  // A missing score reads as -1 and fails here, as do 12.5 and NaN, which equals nothing. What
  // passes is a whole number within range, so the cast below loses nothing.
  if (score < 0 || score > kMaxScore || score != std::floor(score)) {
    return ScoreAnswer::Failure(kBadRequest, "no valid score");
  }
  const int64_t best = store_.RaiseScore(body["board"].AsText(), player.id, static_cast<int64_t>(score));
  return {kOk, Data::Map({{"score", best}}).Dump()};
}

ScoreAnswer ScoreService::Leaderboard(const PlayerProfile& player, const Data& body) {
  Data rows = Data::List();
  for (const LeaderboardRow& row : store_.Ranking(body["board"].AsText(), kLeaderboardLength, player.id)) {
    rows.Push(Data::Map({{"rank", row.rank}, {"id", row.player.id}, {"name", row.player.name}, {"score", row.score}}));
  }
  // An empty ranking still answers 200, with an empty list of rows.
  return {kOk, Data::Map({{"rows", rows}}).Dump()};
}

}  // namespace kv
