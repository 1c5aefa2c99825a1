#pragma once

#include "engine/scene/component.h"
#include "online/scores/leaderboard.h"

namespace kv {

class Image;
class ScrollList;
class Template;
class Text;

/// One line of the leaderboard screen.
class LeaderboardLine : public Component {
 public:
  Ref<Text> rank;
  Ref<Text> playerName;
  Ref<Text> flightTime;
  Ref<Image> avatar;
  /// Behind the rank of the first few, in `medalColors`.
  Ref<Image> medal;
  std::vector<Color> medalColors;
  /// The colour of a rank that stands on a medal.
  Color medalTextColor;
  /// Marks the player's own line.
  Ref<Object> ownMark;

  void Show(const LeaderboardRow& row, bool own);
  void Describe(Fields& fields) override {
    KV_REQUIRED(rank, playerName, flightTime, avatar, medal, medalColors, medalTextColor, ownMark);
  }
};

/// The leaderboard of flight time. It opens on a waiting message, over whatever scene is showing.
class LeaderboardScreen : public Component {
 public:
  Ref<ScrollList> list;
  Asset<Template> lineTemplate;
  Ref<Text> message;

  static LeaderboardScreen* Open();
  void ShowRows(const std::vector<LeaderboardRow>& rows, const std::string& ownId);
  void ShowFailure();
  void Close() { Destroy(Owner()); }

  void Describe(Fields& fields) override {
    KV_REQUIRED(list, lineTemplate, message);
    KV_OPERATIONS(Close);
  }
};

}  // namespace kv
