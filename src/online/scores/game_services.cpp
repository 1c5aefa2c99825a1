/*
 * Turns calls into JSON requests on the score channel and the answers into plain results for the
 * callbacks. Every request passes through Send, which replies either with data and an empty error
 * or with null data and an error text. Authenticate has to come first, since it loads the token
 * that Send attaches and the player id that score reports and the leaderboard's own line use.
 * Names, ids and scores from the service are held to fixed limits as they are read.
 */
#include "online/scores/game_services.h"

#include <algorithm>

#include "engine/core/data.h"
#include "engine/core/log.h"
#include "online/plain_text.h"
#include "online/scores/avatar.h"
#include "online/scores/leaderboard_screen.h"
#include "online/scores/player_token.h"

namespace kv {
namespace {

constexpr int kOk = 200;
constexpr size_t kMaxIdCharacters = 64;
constexpr size_t kMaxErrorCharacters = 200;
constexpr int kAvatarPixels = 128;

/// Null unless the text is JSON.
Data ParseAnswer(const std::string& json) {
  try {
    return Data::Parse(json);
  } catch (const ContentError&) {
    return {};
  }
}

PlayerProfile ReadPlayer(const Data& data) {
  return {PlainText(data["id"].AsText(), kMaxIdCharacters), PlainText(data["name"].AsText(), kMaxPlayerNameCharacters)};
}

std::vector<LeaderboardRow> ReadRows(const Data& list) {
  std::vector<LeaderboardRow> rows;
  // The player's own row may follow a full board.
  for (size_t index = 0; index < list.Items().size() && index <= kLeaderboardLength; ++index) {
    const Data& row = list[index];
    // Clamping comes before the cast, because converting a double beyond the range of int64_t is
    // undefined.
    const double score = std::clamp<double>(row["score"].AsDouble(), 0, kMaxScore);
    rows.push_back({row["rank"].AsInt(), ReadPlayer(row), static_cast<int64_t>(score)});
  }
  return rows;
}

}  // namespace

void GameServices::Send(const char* path, const Data& body, Reply reply) {
  // The request can outlive this object. The reference then tests false and the reply is dropped,
  // which is what lets the callers below capture a bare this.
  const Ref<GameServices> self = this;
  channel_({path, token_, body.Dump()}, [self, path, reply = std::move(reply)](const ScoreAnswer& answer) {
    if (!self) return;
    if (self->debugLog_) LogInfo("[GameServices] {}: status {}", path, answer.status);
    const Data data = ParseAnswer(answer.body);
    if (answer.status == kOk && data.IsMap()) return reply(data, "");
    const std::string error = PlainText(data["error"].AsText(), kMaxErrorCharacters);
    reply({}, error.empty() ? fmt::format("unexpected answer, status {}", answer.status) : error);
  });
}

void GameServices::Authenticate(std::function<void(bool, const std::string&)> done) {
  // The callback of an ignored call is never run.
  if (authenticating_) return;
  const std::string tokenFile = OnlineSettings::Current().ProfileFile("player.token");
  token_ = LoadOrCreatePlayerToken(tokenFile).value_or("");
  // This failure is reported before Authenticate returns, without a request.
  if (token_.empty()) return done(false, "no usable token in " + tokenFile);

  authenticating_ = true;
  const Data body = Data::Map({{"name", PlainText(OnlineSettings::Current().playerName, kMaxPlayerNameCharacters)}});
  Send(kSignInPath, body, [this, done = std::move(done)](const Data& answer, const std::string& error) {
    authenticating_ = false;
    user_ = ReadPlayer(answer);
    // Success is judged by the id, so an answer with status 200 but no id still fails.
    if (!IsAuthenticated()) return done(false, error.empty() ? "the answer names no player" : error);
    userImage_ = DrawAvatar(user_.id, kAvatarPixels);
    done(true, "");
  });
}

void GameServices::ReportScore(const std::string& board, int64_t score, std::function<void(bool)> done) {
  const Data body = Data::Map({{"board", board}, {"player", user_.id}, {"score", score}});
  Send(kScorePath, body, [done = std::move(done)](const Data& /*answer*/, const std::string& error) {
    if (!error.empty()) LogWarning("[GameServices] the score was not recorded: {}", error);
    if (done) done(error.empty());
  });
}

void GameServices::LoadLeaderboard(const std::string& board, std::function<void(const Rows&)> done) {
  Send(kLeaderboardPath, Data::Map({{"board", board}}),
       [done = std::move(done)](const Data& answer, const std::string& error) {
         done(error.empty() ? Rows(ReadRows(answer["rows"])) : std::nullopt);
       });
}

void GameServices::ShowLeaderboardScreen(const std::string& board) {
  if (screen_) return;
  screen_ = LeaderboardScreen::Open();
  // The screen is held by a reference of its own, so closing it while the answer is under way
  // leaves nothing to fill.
  LoadLeaderboard(board, [this, screen = screen_](const Rows& rows) {
    if (screen) rows ? screen->ShowRows(*rows, user_.id) : screen->ShowFailure();
  });
}

}  // namespace kv
