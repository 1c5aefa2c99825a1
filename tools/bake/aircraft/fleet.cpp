/*
 * Reads the list of aircraft and what belongs to each: its description, its liveries and the files
 * its model is built from. Catalogue entries are reduced to model ids, and those ids name the JSON
 * files that the other functions open.
 */
#include "bake/aircraft/fleet.h"

#include <algorithm>

#include <fmt/core.h>

#include "bake/content.h"
#include "engine/core/text.h"

namespace kv::bake {

std::vector<CatalogueEntry> ReadCatalogue() {
  std::vector<CatalogueEntry> entries;
  for (const std::string& line : Split(Trim(ReadContentFile("aircraft/catalogue.txt")), '\n')) {
    const std::vector<std::string> fields = Split(line, ',');
    // A blank line between entries fails here too; fields after the second are ignored.
    if (fields.size() < 2)
      throw ContentError("aircraft/catalogue.txt: expected \"family, aircraft\", found \"" + line + "\"");
    entries.push_back({std::string(Trim(fields[0])), std::string(Trim(fields[1]))});
  }
  return entries;
}

std::vector<std::string> ListAircraft() {
  std::vector<std::string> ids;
  for (const CatalogueEntry& entry : ReadCatalogue()) {
    // A freighter and its passenger version give the same id, which is kept once, where it first
    // appears.
    if (std::ranges::find(ids, entry.Model()) == ids.end()) ids.push_back(entry.Model());
  }
  return ids;
}

// Takes a model id, as ListAircraft gives it, since the id is also the file's name.
AircraftDescription ReadAircraft(const std::string& id) {
  return ParseAircraftDescription(id, ReadContent("aircraft/" + id + ".json"));
}

std::vector<Livery> ReadLiveries(const AircraftDescription& aircraft) {
  const std::string file = "aircraft/liveries.json";
  const auto all = LoadRecord<std::map<std::string, Livery>>(ReadContent(file), file);
  std::vector<Livery> liveries;
  for (const std::string& name : aircraft.liveries) {
    // Checked first so that the error names the aircraft whose list is wrong.
    if (!all.contains(name))
      throw ContentError(fmt::format("aircraft/{}.json: liveries: \"{}\" is not in {}", aircraft.id, name, file));
    liveries.push_back(all.at(name));
  }
  return liveries;
}

std::vector<std::string> ModelInputs(const std::string& id) {
  std::vector<std::string> inputs = {"content/aircraft/liveries.json",
                                     "tools/bake/geometry",
                                     "tools/bake/aircraft/model",
                                     "tools/bake/aircraft/paint",
                                     "tools/bake/aircraft/description_reader.cpp",
                                     "tools/bake/aircraft/body_shape.cpp",
                                     "tools/bake/aircraft/aircraft_step.cpp"};
  // Follows the chain of includes, listing each file on the way, until one has an empty include.
  // An include is written relative to content and without its extension.
  for (std::string file = "aircraft/" + id; !file.empty();) {
    inputs.push_back(fmt::format("content/{}.json", file));
    file = Data::Parse(ReadContentFile(fmt::format("{}.json", file)), file)["include"].AsText();
  }
  return inputs;
}

}  // namespace kv::bake
