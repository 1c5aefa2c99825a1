#pragma once

#include <string>

#include "engine/core/event.h"

namespace kv {

/// The running program as the operating system sees it.
class Application {
 public:
  static const std::string& ProductName();
  static bool IsDebugBuild();

  /// The writable folder, without a trailing slash: preferences and downloads live here.
  static const std::string& ProfileFolder();

  /// $XDG_DATA_HOME/<name>, or ~/.local/share/<name>, where <name> is the product's in lower case with hyphens.
  static std::string DefaultProfileFolder(const std::string& productName);

  /// Asks the main loop to end after this frame. Closing the window, SIGTERM and SIGINT do the same.
  static void Quit();
  static bool IsQuitting();

  static bool HasFocus();
  static void SetFocus(bool focused);
  static Event<bool>& FocusChanged();
  static Event<>& LowMemory();

 private:
  friend class PlatformSystem;
  static void Begin(std::string productName, std::string profileFolder);
  static void CatchTerminationSignals();
};

}  // namespace kv
