/*
 * Fills the leaderboard: Open makes the screen, and then either ShowRows adds one line for each
 * row or ShowFailure replaces the message.
 */
#include "online/scores/leaderboard_screen.h"

#include "engine/scene/template.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/text.h"
#include "online/scores/avatar.h"

namespace kv {

void LeaderboardLine::Show(const LeaderboardRow& row, bool own) {
  constexpr int kAvatarPixels = 64;
  rank->Format("{}", row.rank);
  playerName->text = row.player.name;
  // 3725 seconds read as 1h 02m 05s.
  flightTime->Format("{}h {:02}m {:02}s", row.score / 3600, row.score / 60 % 60, row.score % 60);
  avatar->sprite = Sprite(std::make_shared<ImageData>(DrawAvatar(row.player.id, kAvatarPixels)));
  ownMark->SetActive(own);

  const bool hasMedal = row.rank >= 1 && row.rank <= std::ssize(medalColors);
  medal->SetEnabled(hasMedal);
  // A rank without a medal keeps the text colour it has.
  if (!hasMedal) return;
  medal->color = medalColors[row.rank - 1];
  rank->color = medalTextColor;
}

LeaderboardScreen* LeaderboardScreen::Open() {
  const Object* screen = Instantiate("services/Leaderboard");
  return screen ? screen->Get<LeaderboardScreen>() : nullptr;
}

void LeaderboardScreen::ShowRows(const std::vector<LeaderboardRow>& rows, const std::string& ownId) {
  message->text = rows.empty() ? "No flight time yet. Finish a flight to take the first place." : "";
  constexpr int kLinesInView = 7;
  const Object* ownLine = nullptr;
  for (const LeaderboardRow& row : rows) {
    const Object* line = Instantiate(lineTemplate, list->content->Owner());
    line->Get<LeaderboardLine>()->Show(row, row.player.id == ownId);
    // The first seven lines are in view from the start, so only a lower one needs scrolling to.
    if (row.player.id == ownId && row.rank > kLinesInView) ownLine = line;
  }
  // The new lines have no final places until they are arranged, and CenterOn needs the place of
  // the player's line.
  list->content->Get<LayoutGroup>()->Arrange();
  if (ownLine) list->CenterOn(ownLine);
}

void LeaderboardScreen::ShowFailure() { message->text = "The leaderboard can't be reached right now."; }

}  // namespace kv
