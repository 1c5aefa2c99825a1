#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/platform/window.h"
#include "engine/scene/engine.h"

namespace kv {

struct PlatformSettings {
  std::string productName = "Game";
  /// Made if need be. When empty, the preferences live in memory only.
  std::string profileFolder{};
  /// None for a run that never draws.
  std::optional<WindowOptions> window{};
};

/// Owns the window, opens and saves the preferences, and delivers web requests. Add it first, so that it goes last.
/// With a real window it also turns SIGTERM, SIGINT and SIGHUP into `Application::Quit`.
class PlatformSystem : public System {
 public:
  /// Throws what `Window` throws.
  explicit PlatformSystem(PlatformSettings settings = {});
  ~PlatformSystem() override;

  void BeginFrame() override;

 private:
  std::unique_ptr<Window> window_;
};

}  // namespace kv
