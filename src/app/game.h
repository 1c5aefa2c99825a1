#pragma once

#include "app/game_options.h"

namespace kv {

/// The engine with all of the game's systems and component types, and no scene yet.
class Game : public Engine {
 public:
  static constexpr const char* kProductName = "Korvale Flight";

  /// Throws, with a line fit for the player, when there is no display or no data.
  explicit Game(const GameOptions& options);

  /// Asks for the first scene, which leads to the menu.
  static void Start();
  /// Runs and draws frames by the wall clock until the application quits.
  void Play();
};

}  // namespace kv
