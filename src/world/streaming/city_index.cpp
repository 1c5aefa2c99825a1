/*
 * Reads city records from the resource store and looks up their airports and landmarks by exact
 * name.
 */
#include "world/streaming/city_index.h"

#include <algorithm>

#include "engine/assets/resources.h"

namespace kv {
namespace {

constexpr std::string_view kFolder = "cities/";

}  // namespace

// The result points into airports, so it is valid only while that vector stays unchanged. Of
// duplicates, the first is found.
const CityIndex::Airport* CityIndex::FindAirport(std::string_view airportId) const {
  const auto found = std::ranges::find(airports, airportId, &Airport::id);
  return found == airports.end() ? nullptr : &*found;
}

const CityIndex::Place* CityIndex::FindLandmark(std::string_view name) const {
  const auto found = std::ranges::find(landmarks, name, &Place::name);
  return found == landmarks.end() ? nullptr : &*found;
}

std::vector<CityIndex> CityIndex::LoadAll() {
  std::vector<CityIndex> cities;
  for (const std::string& name : Resources::Store().List(kFolder)) {
    // Load puts the folder in front again, as in "cities/saintmartin", so it gets the bare name.
    // An entry without a result is left out.
    if (auto city = Load(FileName(name))) cities.push_back(std::move(*city));
  }
  return cities;
}

std::optional<CityIndex> CityIndex::Load(std::string_view cityId) {
  const std::string name = std::string(kFolder).append(cityId);
  const auto file = Resources::Load<TextAsset>(name);
  if (!file) return std::nullopt;
  return LoadRecord<CityIndex>(Data::Parse(file->text, name), name);
}

}  // namespace kv
