/*
 * Turns the catalogue text into families with their aircraft ids, and maps an id to the model it
 * flies. Whichever component first asks for the families triggers the parsing, so start order
 * doesn't matter.
 */
#include "menus/aircraft/airplanes_type_manager.h"

#include <algorithm>

#include "engine/core/text.h"
#include "engine/platform/preferences.h"

namespace kv {

void AirplanesTypeManager::parseFile() {
  lstFamilyAirplanes.clear();
  for (const std::string& line : Split(airplanesTxtFile->text, '\n')) {
    const std::vector<std::string> parts = Split(line, ',');
    if (parts.size() < 2) continue;
    const std::string name(Trim(parts[0]));
    auto family = std::ranges::find(lstFamilyAirplanes, name, &FamilyAndAircrafts::familyName);
    // insert returns the new family's place, so the line "trainer, air_grob" puts its aircraft
    // into the right family whether or not that family existed.
    if (family == lstFamilyAirplanes.end()) family = lstFamilyAirplanes.insert(family, {name, {}});
    family->lstAircrafts.emplace_back(Trim(parts[1]));
  }
  for (const FamilyAndAircrafts& family : lstFamilyAirplanes) {
    Preferences::SetInt("QT_" + family.familyName, static_cast<int>(family.lstAircrafts.size()));
  }
}

const std::vector<FamilyAndAircrafts>& AirplanesTypeManager::Families() {
  if (lstFamilyAirplanes.empty()) parseFile();
  return lstFamilyAirplanes;
}

std::string AirplanesTypeManager::ModelOf(std::string_view aircraftId) {
  // Two characters are the length of "_f": "x_f" gives "x", while "x" stays as it is.
  if (IsFreighter(aircraftId)) aircraftId.remove_suffix(2);
  return std::string(aircraftId);
}

}  // namespace kv
