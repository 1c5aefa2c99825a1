#pragma once

#include "engine/scene/component.h"

namespace kv {

/// Opens the maker's pages.
class KVMoreGames : public Component {
 public:
  static void ShowMoreGames();
  static void OpenPrivacyPolicy();
};

/// The same, for buttons.
class KVOpenLinks : public Component {
 public:
  static void ShowMoreGames() { KVMoreGames::ShowMoreGames(); }
  static void OpenPrivacyPolicy() { KVMoreGames::OpenPrivacyPolicy(); }

  void Describe(Fields& fields) override { KV_OPERATIONS(ShowMoreGames, OpenPrivacyPolicy); }
};

/// Opens the store's page of the game, or a mail to support whose subject names this build.
class KVRateApp : public Component {
 public:
  static void StartRateApp();
  static void SendEmail(std::string_view subject);
  static void SendBugReport() { SendEmail("[BUG] "); }
  static std::string MyEscapeURL(std::string_view url);
};

}  // namespace kv
