/*
 * Binds command line options straight to the fields of a GameOptions, so the object must outlive
 * the parsing, and an option that isn't given leaves its field as it was. The size is the
 * exception: one text sets two fields, through ParseSize.
 */
#include "app/game_options.h"

#include <CLI/CLI.hpp>

#include "engine/core/text.h"

namespace kv {
namespace {

constexpr double kSmallestSide = 240;
constexpr double kLargestSide = 8192;

void ParseSize(const std::string& text, GameOptions& options) {
  const std::vector<std::string> sides = Split(text, 'x');
  const auto side = [&](size_t index) {
    // A wrong number of sides or a text that is no number becomes 0, which is below the smallest
    // side, so every bad size ends in the same error. "1280x100" fails too, as 100 is under 240.
    const double pixels = sides.size() == 2 ? ParseNumber(sides[index]).value_or(0) : 0;
    if (pixels < kSmallestSide || pixels > kLargestSide) throw CLI::ValidationError("--size", "give it like 1280x720");
    return static_cast<int>(pixels);
  };
  options.width = side(0);
  options.height = side(1);
}

}  // namespace

void AddGameOptions(CLI::App& app, GameOptions& options) {
  OnlineSettings& online = options.online;
  app.add_option_function<std::string>(
         "--size", [&options](const std::string& text) { ParseSize(text, options); }, "The window's size in pixels")
      ->type_name("WxH");
  app.add_flag("--fullscreen", options.fullscreen, "Fill the screen");
  app.add_option("--profile", online.profileFolder, "The folder for settings and progress")->type_name("DIR");
  app.add_option("--data", options.engine.dataFolder, "The folder of the baked data")->type_name("DIR");
  // The text is parsed here only to check it and is stored as typed; to CLI11, an empty result
  // from a check means that the value is accepted.
  app.add_option("--server", online.server, "The server for rooms and scores")
      ->type_name("HOST[:PORT]")
      ->check(
          [](const std::string& text) { return ServerAddress::Parse(text) ? "" : "give it like example.org:47810"; });
  app.add_option("--server-certificate", online.serverCertificate, "A self-signed certificate of the server to trust")
      ->type_name("FILE");
  app.add_option("--content-server", online.contentServer, "The static host of our own ads")->type_name("URL");
  app.add_option("--name", online.playerName, "The name that other players see")->type_name("NAME");
  app.failure_message(CLI::FailureMessage::help);
}

}  // namespace kv
