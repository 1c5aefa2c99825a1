#pragma once

#include <string>
#include <vector>

#include "bake/aircraft/aircraft_description.h"
#include "bake/aircraft/paint/livery.h"

namespace kv::bake {

/// A line of content/aircraft/catalogue.txt.
struct CatalogueEntry {
  std::string family;
  std::string id;

  bool IsFreighter() const { return id.ends_with("_f"); }
  /// A freighter shares the description and the template of its passenger version.
  std::string Model() const { return IsFreighter() ? id.substr(0, id.size() - 2) : id; }
};

std::vector<CatalogueEntry> ReadCatalogue();
/// The id of every description that the catalogue uses.
std::vector<std::string> ListAircraft();
AircraftDescription ReadAircraft(const std::string& id);
/// In the description's order.
std::vector<Livery> ReadLiveries(const AircraftDescription& aircraft);
/// What a job that builds a model depends on: its description, any that it includes, and the code.
std::vector<std::string> ModelInputs(const std::string& id);

}  // namespace kv::bake
