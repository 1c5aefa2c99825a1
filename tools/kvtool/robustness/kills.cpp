// Kills real game processes at random moments of flights, scene changes and saves, and checks what their profile
// kept each time.

#include <csignal>
#include <set>
#include <thread>

#include "common/child_process.h"
#include "common/temporary_folder.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/text.h"
#include "kvtool/command.h"
#include "kvtool/harness/harness.h"
#include "kvtool/robustness/progress_ledger.h"

namespace kv::tool {
namespace {

/// Real seconds that any one request may take, loading a city included.
constexpr int kLongestAnswer = 180;
/// The longest that a kill waits for after a request is sent; most requests end sooner, some don't.
constexpr float kLongestDelay = 1.5f;  // s
/// A flight is flown in stretches of up to this long, on the game's clock, so that some cross an autosave.
constexpr float kLongestStretch = 75;  // s
/// After each stretch of a flight, the chance that it goes on rather than ending, so that some last for minutes.
constexpr float kChanceToFlyOn = 0.85f;
/// Of the requests that take time.
constexpr int kMostStepsInALife = 20;

const std::array kFlights{
    FlightChoice{},
    FlightChoice{.aircraft = "jet_viper", .city = "newyork", .airport = "KJFK", .spawn = "Runway 31L"},
    FlightChoice{.aircraft = "boeing_747", .city = "saintmartin", .airport = "TNCM", .spawn = "Runway 28"},
    FlightChoice{.aircraft = "air_grob", .city = "nepal", .airport = "VNLK", .spawn = "Runway 24"},
};

/// One life of the game on the shared profile, from its start to the kill.
class Life {
 public:
  Life(const std::string& profile, uint64_t seed, ProgressLedger& ledger, Generator& random)
      : game_("kvtool", {"drive", "--profile", profile, "--seed", std::to_string(seed)}, profile + "/log.txt"),
        ledger_(ledger),
        random_(random),
        killAt_(random.Integer(1, kMostStepsInALife)) {}

  /// Plays until the kill, and says what it was doing then.
  std::string PlayUntilKilled() {
    try {
      ReachMenu();
      while (true) inFlight_ ? FlightStep() : MenuStep();
    } catch (const Killed&) {
      return doing_;
    }
  }

 private:
  /// Thrown where the game was killed.
  struct Killed {};

  Data Ask(std::initializer_list<Data::Member> request) {
    const Data line = Data::Map(request);
    // Only what takes time counts towards the kill, so that it lands in flights, scene changes and saves.
    const bool lasts = std::set<std::string>{"run", "until", "load", "tap"}.contains(line["do"].AsText());
    const bool killNow = lasts && ++step_ >= killAt_;
    doing_ = line["do"].AsText();
    for (const char* detail : {"scene", "what", "path", "key"}) {
      if (line.Has(detail)) doing_ += " " + line[detail].AsText();
    }
    game_.WriteLine(line.Dump());
    if (killNow) {
      std::this_thread::sleep_for(std::chrono::duration<float>(random_.Range(0, kLongestDelay)));
      game_.Stop(SIGKILL);
      throw Killed{};
    }
    Data answer = Data::Parse(game_.ReadLine(kLongestAnswer).value_or("{}"));
    if (!answer["ok"].AsBool()) {
      game_.WriteLine(R"({"do":"state"})");
      throw HarnessError(
          fmt::format("{} gave {} in {}", line.Dump(), answer.Dump(), game_.ReadLine(kLongestAnswer).value_or("")));
    }
    return answer;
  }

  void Store(const std::string& key, const Data& value) {
    Ask({{"do", "pref"}, {"key", key}, {"value", value}});
    ledger_.Expect(key, value);
  }

  /// An ad that may greet the player stops the clock until it is closed, as a player would.
  void ReachMenu() {
    Ask({{"do", "until"}, {"what", "menu"}, {"limit", 60}});
    if (!Ask({{"do", "state"}})["paused"].AsBool()) return;
    Ask({{"do", "run"}, {"seconds", 10}});
    Ask({{"do", "tap"}, {"path", "Close"}});
  }

  void MenuStep() {
    const FlightChoice& flight = kFlights[static_cast<size_t>(random_.Integer(0, static_cast<int>(kFlights.size())))];
    Store("GAME_MODE", "FREEFLIGHT");
    Store("MENU_FREE_FLIGHT_LAST_AIRCRAFT_SELECTED", flight.aircraft);
    Store("MENU_FREE_FLIGHT_LAST_LIVERY_OF_" + flight.aircraft, random_.Integer(0, 2));
    Store("FREEFLIGHT_CITY", flight.city);
    Store("FREEFLIGHT_AIRPORT", flight.airport);
    Store("DESIRED_SPAWNPOINT", flight.spawn);
    Ask({{"do", "load"}, {"scene", "GameScene"}});
    Ask({{"do", "until"}, {"what", "flight"}, {"limit", 120}});
    // The scene change saved the choices.
    ledger_.Saved();
    Ask({{"do", "controls"}, {"throttle", random_.Range(0, 1)}});
    inFlight_ = true;
  }

  void TapIfShown(std::string_view path) {
    for (const Data& widget : Ask({{"do", "ui"}})["widgets"].Items()) {
      if (widget["interactable"].AsBool() && widget["path"].AsText().ends_with(path)) {
        Ask({{"do", "tap"}, {"path", path}});
        return;
      }
    }
  }

  void FlightStep() {
    if (!wrecked_ && random_.Value() < kChanceToFlyOn) {
      const double seconds = std::round(random_.Range(1, kLongestStretch));
      Ask({{"do", "run"}, {"seconds", seconds}});
      // A wreck's clock stands still, from a moment that this doesn't know.
      wrecked_ = Ask({{"do", "state"}})["destroyed"].AsBool();
      if (!wrecked_) ledger_.Flew(seconds);
      return;
    }
    // As a player leaves, which credits the flight.
    Ask({{"do", "pref"}, {"key", "SKIP_NEXT_MENU_INTERSTITIAL"}, {"value", 1}});
    if (wrecked_) {
      Ask({{"do", "run"}, {"seconds", 4}});
      TapIfShown("Give Up");
      Ask({{"do", "run"}, {"seconds", 1}});
      Ask({{"do", "tap"}, {"path", "Crashed/Menu"}});
    } else {
      for (const char* control : {"Buttons/Pause", "End Flight", "Quit", "Finished/Menu"}) {
        Ask({{"do", "tap"}, {"path", control}});
      }
    }
    ReachMenu();
    wrecked_ = false;
    ledger_.Credited();
    inFlight_ = false;
  }

  ChildProcess game_;
  ProgressLedger& ledger_;
  Generator& random_;
  int killAt_;
  int step_ = 0;
  bool inFlight_ = false;
  bool wrecked_ = false;
  std::string doing_;
};

bool RunKills(const Command::Arguments& arguments) {
  const std::optional<double> count = ParseNumber(arguments.at("--count"));
  const std::optional<double> seed = ParseNumber(arguments.at("--seed"));
  if (!count || !seed || *count < 1) throw HarnessError("--count and --seed take numbers");
  Generator random(static_cast<uint64_t>(std::abs(*seed)));
  std::optional<TemporaryFolder> fresh;
  const std::string profile = arguments.at("--profile").empty() ? fresh.emplace().Path() : arguments.at("--profile");
  ProgressLedger ledger;
  int losses = 0;
  double mostLost = 0;
  for (int kill = 1; kill <= static_cast<int>(*count); ++kill) {
    const std::string doing = Life(profile, random.Bits(), ledger, random).PlayUntilKilled();
    const std::vector<std::string> lost = ledger.Check(profile + "/preferences.db");
    for (const std::string& line : lost) LogError("After kill {}, during \"{}\": {}", kill, doing, line);
    losses += lost.empty() ? 0 : 1;
    mostLost = std::max(mostLost, ledger.SecondsLost());
    PrintLine(Data::Map({{"kill", kill},
                         {"during", doing},
                         {"flight_hours_s", std::round(ledger.Hours())},
                         {"flight_seconds_lost", std::round(ledger.SecondsLost())},
                         {"lost", Data(lost)}}));
  }
  PrintLine(Data::Map({{"kills", static_cast<int>(*count)},
                       {"losses", losses},
                       {"most_flight_seconds_lost", std::round(mostLost)},
                       {"flight_hours_s", std::round(ledger.Hours())}}));
  return losses == 0;
}

const Command kKills{"kills",
                     "Kills the game at random moments and checks that its profile kept what it had saved",
                     {{"--count", "How many times it is killed", "20"},
                      {"--seed", "Of the moments and the choices", "1"},
                      {"--profile", "The folder of the profile, which stays for a look; else a fresh one"}},
                     RunKills};
KV_COMMAND(kKills);

}  // namespace
}  // namespace kv::tool
