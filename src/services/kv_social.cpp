/*
 * Signs the player in and keeps the name, id and avatar that the game shows, with placeholders
 * until the real ones arrive. `AwakeCustom` must run first, since it creates the services; it may
 * also schedule a `Login`. A successful login starts three polls, and each stops once its value
 * has arrived. A real name or avatar also goes through `OnUserKnown`, which tells the subscribers.
 * Reported scores and the leaderboard screen go to the services, while `allScores` starts with
 * just a local row.
 */
#include "services/kv_social.h"

#include <algorithm>

#include "engine/core/text.h"
#include "engine/platform/application.h"
#include "engine/platform/preferences.h"
#include "engine/render/texture.h"
#include "online/online_settings.h"
#include "online/scores/game_services.h"
#include "server/local_score_channel.h"
#include "services/social/kv_leader_board_config.h"

namespace kv {
namespace {

constexpr std::string_view kStopAutoLoginKey = "KVSOCIAL_STOP_ASK_AUTO_LOGIN";
constexpr const char* kUnknownPlayer = "Player";
constexpr float kLoginDelay = 0.5f;
constexpr float kFirstPollDelay = 2;
constexpr float kPollPeriod = 5;

// A server setting that does not parse as an address selects the local score database in the
// profile.
ScoreChannel OpenScoreChannel() {
  const OnlineSettings& settings = OnlineSettings::Current();
  if (const auto server = ServerAddress::Parse(settings.server)) {
    return RemoteScoreChannel(*server, settings.serverCertificate);
  }
  return LocalScoreChannel(settings.ProfileFile("scores.sqlite"));
}

/// A picture of one colour is a placeholder for one that is still loading.
bool IsLoadedPicture(const ImageData& picture) {
  constexpr size_t kBytesPerPixel = 4;
  const std::vector<uint8_t>& bytes = picture.pixels;
  // Compares each byte with the one four places before it, so equality means that every pixel
  // repeats the first. Two pixels 9,9,9,255 and 9,9,9,255 are a placeholder. So is a picture of
  // one pixel or none.
  return bytes.size() > kBytesPerPixel && !std::equal(bytes.begin() + kBytesPerPixel, bytes.end(), bytes.begin());
}

void LogStatistics(const PlayerStatistics& statistics) {
  LogInfo("[PlayerStats] SpendProbability: {}", statistics.spendProbability);
  LogInfo("[PlayerStats] SpendPercentile: {}", statistics.spendPercentile);
  LogInfo("[PlayerStats] ChurnProbability: {}", statistics.churnProbability);
  LogInfo("[PlayerStats] HighSpenderProbability: {}", statistics.highSpenderProbability);
  LogInfo("[PlayerStats] TotalSpendNext28Days: {}", statistics.totalSpendNext28Days);
}

}  // namespace

void KVSocial::Describe(Fields& fields) {
  KV_FIELDS(defaultAvatar);
  KV_OPERATIONS(Login);
}

void KVSocial::AwakeCustom() {
  allUsers.clear();
  // On the first call this runs before `services_` exists, so the row is built as for a signed-out
  // player.
  allScores = {{KVLeaderBoardID::DEFAULT_HIGH_SCORE, {GetEmptyUser()}}};
  services_ = std::make_shared<GameServices>(OpenScoreChannel(), Application::IsDebugBuild());
  // `OnLoginEnded` sets this key after a failure and saves it, so later starts wait for an
  // explicit `Login`.
  if (Preferences::GetInt(kStopAutoLoginKey) == 0) CallAfter(kLoginDelay, [this] { Login(); });
}

bool KVSocial::IsSignedIn() const { return services_ && services_->IsAuthenticated(); }

void KVSocial::Login() {
  if (services_ && !IsSignedIn()) services_->Authenticate(std::bind_front(&KVSocial::OnLoginEnded, this));
}

void KVSocial::OnLoginEnded(bool success, const std::string& error) {
  if (!success) {
    LogError("[KVSOCIAL] Login Failed: {}", error);
    Preferences::SetInt(kStopAutoLoginKey, 1);
    Preferences::Save();
    return;
  }
  // The tries come 2, 7, 12 and so on seconds after the login, until the function called cancels
  // its own poll.
  avatarPoll_ = CallRepeating(kFirstPollDelay, kPollPeriod, [this] { TryGetUserAvatar(); });
  namePoll_ = CallRepeating(kFirstPollDelay, kPollPeriod, [this] { TryGetUserName(); });
  idPoll_ = CallRepeating(kFirstPollDelay, kPollPeriod, [this] { TryGetUserID(); });
}

// A stored "Player" counts as a name here, so after the first call it is the poll that brings the
// real one.
std::string KVSocial::GetUserName() { return userName.empty() ? TryGetUserName() : userName; }

std::string KVSocial::GetUserID() { return safeUserID.empty() ? TryGetUserID() : safeUserID; }

Asset<Texture> KVSocial::GetUserAvatar() { return userAvatar ? userAvatar : TryGetUserAvatar(); }

std::string KVSocial::TryGetUserName() {
  userName = kUnknownPlayer;
  if (IsSignedIn() && !Trim(services_->User().name).empty()) {
    userName = Trim(services_->User().name);
    CancelCall(namePoll_);
    OnUserKnown();
  }
  return userName;
}

std::string KVSocial::TryGetUserID() {
  safeUserID = kUnknownPlayer;
  if (IsSignedIn() && !Trim(services_->User().id).empty()) {
    // An id such as "a:12" becomes "a_12".
    safeUserID = ReplaceAll(services_->User().id, ":", "_");
    CancelCall(idPoll_);
  }
  return safeUserID;
}

Asset<Texture> KVSocial::TryGetUserAvatar() {
  if (!IsSignedIn() || services_->UserImage().width == 0) {
    // A one-colour picture matches neither branch: `userAvatar` stays as it is and the poll goes
    // on.
    userAvatar = defaultAvatar;
  } else if (IsLoadedPicture(services_->UserImage())) {
    userAvatar = std::make_shared<Texture>(services_->UserImage());
    CancelCall(avatarPoll_);
    OnUserKnown();
  }
  return userAvatar;
}

// The name and the avatar each lead here when they arrive, in either order, so the event can carry
// one real value and one placeholder.
void KVSocial::OnUserKnown() {
  LogStatistics(services_->Statistics());
  userIsLoggedIn = true;
  if (!onUpdatedSocialInformation.HasSubscribers()) return;
  if (!userAvatar) userAvatar = defaultAvatar;
  onUpdatedSocialInformation.Raise(userAvatar, userName);
}

void KVSocial::ReportScore(int64_t score, KVLeaderBoardID leaderBoardID) {
  if (!IsSignedIn()) return;
  const std::string board = KVLeaderBoardConfig::BoardId(leaderBoardID);
  // A board without an id drops the score silently.
  if (!board.empty()) services_->ReportScore(board, score);
}

void KVSocial::ShowLeaderboard(KVLeaderBoardID leaderBoardID, bool showAllLeaderboards) {
  // The board does not open by itself after this login; the player has to ask again.
  if (!IsSignedIn()) return Login();
  // The game has one board, so that is all of them.
  const KVLeaderBoardID shown = showAllLeaderboards ? KVLeaderBoardID::DEFAULT_HIGH_SCORE : leaderBoardID;
  services_->ShowLeaderboardScreen(KVLeaderBoardConfig::BoardId(shown));
}

KVSocialScore KVSocial::GetUserHighScore(KVLeaderBoardID leaderBoardID) {
  for (const KVSocialScore& row : GetScores(leaderBoardID)) {
    if (row.mySelf) return row;
  }
  // With no row of the player's own, the result is a placeholder whose rank stays `kUnranked`.
  return GetEmptyUser();
}

std::vector<KVSocialScore> KVSocial::GetScores(KVLeaderBoardID leaderBoardID) const {
  const auto found = allScores.find(leaderBoardID);
  return found == allScores.end() ? std::vector<KVSocialScore>() : found->second;
}

KVSocialScore KVSocial::GetEmptyUser() {
  KVSocialScore row;
  row.score_formatted = "Loading...";
  row.date = std::chrono::system_clock::now();
  row.userID = row.userName = GetUserName();
  row.userImage = GetUserAvatar();
  row.mySelf = true;
  return row;
}

}  // namespace kv
