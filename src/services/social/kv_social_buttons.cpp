/*
 * Fills the player's avatar, name and score at the start, then keeps them current through the
 * events of `KVSocial`. The subclasses differ only in how `ShowOwnScore` words the rank.
 */
#include "services/social/kv_social_buttons.h"

#include "engine/core/text.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/kv_tools.h"

namespace kv {

void KVSocialDisplay::OnStart() {
  KVSocial* social = KVTools::Social();
  userAvatar->texture = social->GetUserAvatar();
  // Markup characters in a player's name are shown as typed.
  userName->richText = false;
  userName->text = social->GetUserName();
  userScore->text.clear();
  social->onUpdatedSocialInformation.Subscribe(this, &KVSocialDisplay::OnSocialInformation);
  social->onUpdatedLeaderboardInformation.Subscribe(this, &KVSocialDisplay::OnLeaderboardInformation);
}

void KVSocialDisplay::OnSocialInformation(const Asset<Texture>& avatar, const std::string& name) {
  if (avatar) userAvatar->texture = avatar;
  if (!Trim(userName->text).empty()) userName->text = name;
}

void KVSocialDisplay::OnLeaderboardInformation() {
  // Without a row of the player's own this passes an unranked one, which both versions of
  // `ShowOwnScore` handle.
  ShowOwnScore(KVTools::Social()->GetUserHighScore(KVLeaderBoardID::DEFAULT_HIGH_SCORE));
  std::string lines;
  for (const KVSocialScore& row : KVTools::Social()->GetScores(KVLeaderBoardID::DEFAULT_HIGH_SCORE)) {
    lines += fmt::format("#{} {} = {}\n", row.rank, row.userName, row.score_formatted);
  }
  LogInfo("SCORES:\n{}", lines);
}

void KVSocialDisplay::ShowLeaderboard() {
  KVTools::Social()->LoadScoreTable();
  KVTools::Social()->ShowLeaderboard(KVLeaderBoardID::DEFAULT_HIGH_SCORE, true);
}

void KVSocialButton::ShowOwnScore(const KVSocialScore& score) {
  // Unranked, the label keeps its text, which `OnStart` left empty.
  if (score.rank != KVSocialScore::kUnranked) userScore->Format("Score: {} #{}", score.score_formatted, score.rank);
}

void KVMenuButtonSocial::ShowOwnScore(const KVSocialScore& score) {
  // Unlike `KVSocialButton`, this writes the label in both cases.
  userScore->text = score.rank == KVSocialScore::kUnranked ? "UNRANKED" : fmt::format("RANKED AT #{}", score.rank);
}

}  // namespace kv
