#pragma once

#include "services/kv_social.h"

namespace kv {

class RawImage;
class Text;

/// Shows the player's avatar, name and place, and opens the leaderboard.
class KVSocialDisplay : public Component {
 public:
  Ref<Text> userName;
  Ref<Text> userScore;
  Ref<RawImage> userAvatar;

  void ShowLeaderboard();

  void Describe(Fields& fields) override {
    KV_REQUIRED(userName, userScore, userAvatar);
    KV_OPERATIONS(ShowLeaderboard);
  }
  void OnStart() override;

 private:
  virtual void ShowOwnScore(const KVSocialScore& score) = 0;
  void OnSocialInformation(const Asset<Texture>& avatar, const std::string& name);
  void OnLeaderboardInformation();
};

/// Gives the place as "Score: 120 #3".
class KVSocialButton : public KVSocialDisplay {
  void ShowOwnScore(const KVSocialScore& score) override;
};

/// Gives the place as "RANKED AT #3".
class KVMenuButtonSocial : public KVSocialDisplay {
  void ShowOwnScore(const KVSocialScore& score) override;
};

}  // namespace kv
