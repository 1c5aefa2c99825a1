/*
 * Sets the defaults, lets the command line override them, then runs the game and turns an
 * exception into a logged error and exit code 1.
 */
#include <CLI/CLI.hpp>
#include <random>

#include "app/game.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/scene/scene.h"

int main(int argc, char** argv) try {
  kv::GameOptions options;
  options.online.profileFolder = kv::Application::DefaultProfileFolder(kv::Game::kProductName);
  options.engine.seed = std::random_device()();
  options.engine.deterministic = false;
  CLI::App app("Korvale Flight, a flight simulator.", "kvflight");
  kv::AddGameOptions(app, options);
  CLI11_PARSE(app, argc, argv);

  kv::Game game(options);
  // Subscribed before Start, so that the first scene's load is logged too.
  kv::Scene::Loaded().SubscribeForever([](const std::string& scene) { kv::LogInfo("Scene loaded: {}", scene); });
  kv::Game::Start();
  game.Play();
  return 0;
} catch (const std::exception& failure) {
  kv::Log::Write(kv::LogLevel::Error, failure.what());
  return 1;
}
