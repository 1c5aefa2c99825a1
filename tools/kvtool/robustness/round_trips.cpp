// Flights from the menu and back, again and again, watching the process's resident memory for what stays behind.

#include <unistd.h>

#include <fstream>
#include <numeric>
#include <span>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/platform/preferences.h"
#include "kvtool/command.h"
#include "kvtool/harness/harness.h"

namespace kv::tool {
namespace {

/// One round's memory varies by a few percent with how the freed pages happen to lie, so each end of the run is
/// the mean of this many rounds: those from the baseline on, and the last ones.
constexpr int kRoundsInMean = 5;
/// How much the resident memory may grow from the baseline to the last rounds.
constexpr double kMostGrowth = 0.05;
constexpr double kSecondsInFlight = 8;
/// Past the moment when the menu has settled and hands back what its loading freed.
constexpr double kSecondsInMenu = 8;
constexpr double kBytesInMegabyte = 1024.0 * 1024.0;

/// Each round flies from the next of these, so that a cache kept per city shows as well as one kept per flight.
const std::array kFlights{
    FlightChoice{},
    FlightChoice{.aircraft = "jet_viper", .city = "newyork", .airport = "KJFK", .spawn = "Runway 31L"},
    FlightChoice{.aircraft = "air_grob", .city = "nepal", .airport = "VNLK", .spawn = "Runway 24"},
};

/// The real resident memory of this process, in MB; 0 when the system doesn't say.
double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long long pages = 0;
  long long resident = 0;
  if (!(statm >> pages >> resident)) return 0;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / kBytesInMegabyte;
}

/// One round: the flight, looked at, and the menu, looked at, as a player would see both.
void RoundTrip(Harness& game, const FlightChoice& flight) {
  game.StartFlight(flight);
  game.controls.throttle = 1;
  game.Run(kSecondsInFlight);
  game.TheGame().Draw();
  game.controls = {};
  // The ad that may greet a returning player would stop the clock.
  Preferences::SetInt("SKIP_NEXT_MENU_INTERSTITIAL", 1);
  game.Load("MenuScene");
  game.UntilMenu();
  game.Run(kSecondsInMenu);
  game.TheGame().Draw();
}

double Mean(std::span<const double> values) {
  return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

double Rounded(double megabytes) { return std::round(megabytes * 10) / 10; }

bool RunRoundTrips(const Command::Arguments& arguments) {
  const std::optional<double> count = ParseNumber(arguments.at("--count"));
  const std::optional<double> from = ParseNumber(arguments.at("--from"));
  if (!from || *from < 1 || *from != std::floor(*from)) throw HarnessError("--from takes a round's number");
  const int baselineRound = static_cast<int>(*from);
  const int fewest = baselineRound + 2 * kRoundsInMean - 1;
  if (!count || *count < fewest || *count != std::floor(*count))
    throw HarnessError(fmt::format("--count takes a whole number from {}", fewest));
  Harness game;
  game.UntilMenu();
  std::vector<double> resident;
  for (int round = 1; round <= static_cast<int>(*count); ++round) {
    RoundTrip(game, kFlights[static_cast<size_t>(round - 1) % kFlights.size()]);
    resident.push_back(ResidentMegabytes());
    PrintLine(Data::Map({{"round", round}, {"rss_mb", Rounded(resident.back())}}));
  }
  const std::span<const double> rounds(resident);
  const double baseline = Mean(rounds.subspan(baselineRound - 1, kRoundsInMean));
  const double last = Mean(rounds.last(kRoundsInMean));
  const double growth = baseline > 0 ? last / baseline - 1 : 0;
  const bool met = baseline > 0 && growth <= kMostGrowth;
  PrintLine(Data::Map({{"rounds", static_cast<int>(*count)},
                       {"from", baselineRound},
                       {"rss_mb_after_from", Rounded(resident[baselineRound - 1])},
                       {"rss_mb_after_last", Rounded(resident.back())},
                       {"mean_mb_from", Rounded(baseline)},
                       {"mean_mb_of_last", Rounded(last)},
                       {"growth_percent", std::round(growth * 1000) / 10},
                       {"target_percent", kMostGrowth * 100},
                       {"met", met},
                       {"errors", game.Errors()}}));
  return met && game.Errors() == 0;
}

const Command kRoundTrips{
    "roundtrips",
    "Flies from the menu and back; fails when memory grows by more than 5% from a round to the last",
    {{"--count", "How many round trips", "50"},
     {"--from", "The round whose memory is the baseline, once the caches that last have filled", "5"}},
    RunRoundTrips};
KV_COMMAND(kRoundTrips);

}  // namespace
}  // namespace kv::tool
