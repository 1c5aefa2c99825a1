/*
 * Flies the catalogue's aircraft, or the one asked for, at both payloads and prints one line of
 * results for each entry. The flights run in separate processes, which hand over their cards as
 * files in a temporary folder. The parent then reads the files back and joins them to the entries,
 * so entries that share a model show the same figures.
 */
#include <algorithm>

#include "bake/aircraft/fleet.h"
#include "common/processes.h"
#include "engine/core/log.h"
#include "kvtool/command.h"
#include "kvtool/fleet/flight_card.h"

namespace kv::tool {
namespace {

/// By payload, from 0 to 1.
constexpr const char* kLoads[] = {"least_payload", "most_payload"};

bool FlyFleet(const Command::Arguments& arguments) {
  const std::string& only = arguments.at("id");
  std::vector<bake::CatalogueEntry> entries = bake::ReadCatalogue();
  std::erase_if(entries, [&only](const auto& entry) { return !only.empty() && entry.id != only; });
  if (entries.empty()) throw HarnessError("the catalogue has no aircraft \"" + only + "\"");

  // A freighter is its passenger version in other paint, so the two share a card.
  std::vector<std::string> models;
  for (const auto& entry : entries) {
    if (std::ranges::count(models, entry.Model()) == 0) models.push_back(entry.Model());
  }
  const TemporaryFolder cards;
  const auto fileOf = [&cards](const std::string& model, const char* load) {
    return fmt::format("{}/{}.{}", cards.Path(), model, load);
  };
  // Each model takes two indices: index / 2 picks the model and index % 2 both the load's name and
  // the payload, so 5 is models[2] at most_payload.
  RunInProcesses(2 * static_cast<int>(models.size()), 0, [&](int index) {
    const std::string& model = models[index / 2];
    return WriteFile(fileOf(model, kLoads[index % 2]), FlightCard(model, static_cast<float>(index % 2)).Fly().Dump());
  });

  bool allPassed = true;
  for (const auto& entry : entries) {
    Data line = Data::Map({{"id", entry.id}, {"family", entry.family}, {"passed", true}});
    for (const char* load : kLoads) {
      // A flight that left no file gets a fault of its own, so it counts as failed.
      line[load] =
          Data::Parse(ReadFile(fileOf(entry.Model(), load)).value_or(R"({"faults": ["the card was not finished"]})"));
      if (line[load]["faults"].Size() > 0) line["passed"] = allPassed = false;
    }
    PrintLine(line);
  }
  return allPassed;
}

const Command kFleet{"fleet", "Flies every aircraft through its flight card", {{"id", "Only this aircraft"}}, FlyFleet};
KV_COMMAND(kFleet);

}  // namespace
}  // namespace kv::tool
