#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kv {

/// Hands addresses to the player's browser, mail program or store.
class UrlOpener {
 public:
  /// Takes only http, https, mailto and market addresses; any other is logged as a warning and gives false.
  /// Unless a real window is open, the address is added to `Recorded` and nothing is started.
  static bool Open(std::string_view url);

  static const std::vector<std::string>& Recorded();
  /// A new run of the application records afresh.
  static void ForgetRecorded();

  /// Percent-encodes text for use inside an address, such as a mail's subject.
  static std::string Escape(std::string_view text);
};

}  // namespace kv
