/*
 * Looks up named places in a city's baked index and turns written positions into world positions
 * with a heading. The index is read once, on construction, and must have been baked by then. Every
 * position ends in a lookup by name: its own place, or the frame if it has only numbers.
 */
#include "bake/missions/places.h"

#include <algorithm>

#include "bake/content.h"
#include "engine/core/files.h"

namespace kv::bake {

Places::Places(const std::string& city, std::string frame) : frame_(std::move(frame)) {
  const std::optional<Bytes> index = ReadFile(BakeFolders().data + "/resources/cities/" + city + ".txt");
  if (!index) throw ContentError("there is no city " + city);
  city_ = LoadRecord<CityIndex>(Data::Parse(*index, city), city);
}

// The result points into `city_`, so it is valid only as long as this object.
const CityIndex::Runway* Places::FindRunway(std::string_view name) const {
  for (const CityIndex::Airport& airport : city_.airports) {
    for (const CityIndex::Runway& runway : airport.runways) {
      if (name == airport.id + "/" + runway.name) return &runway;
    }
  }
  return nullptr;
}

// The first match wins, in the order written here. A runway stands for its start, and an airport's
// own position has heading 0.
Place Places::Find(const std::string& name) const {
  if (name == "world") return {};
  if (const CityIndex::Runway* runway = FindRunway(name)) return {runway->start, runway->heading};
  for (const CityIndex::Airport& airport : city_.airports) {
    if (name == airport.id) return {airport.position};
    for (const CityIndex::Place& spawn : airport.spawnPoints) {
      if (name == airport.id + "/" + spawn.name) return {spawn.position, spawn.heading};
    }
  }
  for (const CityIndex::Place& landmark : city_.landmarks) {
    if (name == landmark.name) return {landmark.position, landmark.heading};
  }
  throw ContentError("there is no place \"" + name + "\" in " + city_.id);
}

Place Places::Resolve(const Data& position) const {
  if (position.IsText()) return Find(position.AsText());
  const std::vector<Data>& items = position.Items();
  // The index of the first number: 1 for ["TNCM/10", 0, 5, 300], 0 for [0, 5, 300]. Exactly three
  // numbers must follow.
  const size_t first = !items.empty() && items.front().IsText() ? 1 : 0;
  if (items.size() != first + 3 || std::ranges::count_if(items, &Data::IsNumber) != 3) {
    throw ContentError("expected a position, found " + position.Dump());
  }
  const Place place = Find(first == 1 ? items.front().AsText() : frame_);
  return {place.Offset({items[first].AsFloat(), items[first + 1].AsFloat(), items[first + 2].AsFloat()}),
          place.heading};
}

}  // namespace kv::bake
