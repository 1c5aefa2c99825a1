#pragma once

#include <string>

#include "engine/scene/engine.h"
#include "online/online_settings.h"

namespace CLI {
class App;
}

namespace kv {

/// How one run of the game is set up.
struct GameOptions {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  /// No window, no sound device and none of the machine's input devices.
  bool headless = false;
  /// Without a data folder, the one beside the program is used.
  EngineSettings engine;
  /// Without a profile folder, the preferences last only for the run.
  OnlineSettings online;
};

/// Adds the options that the game and `kvtool drive` share.
void AddGameOptions(CLI::App& app, GameOptions& options);

}  // namespace kv
