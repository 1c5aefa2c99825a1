#pragma once

#include "engine/assets/asset_types.h"
#include "engine/scene/component.h"

namespace kv {

/// A group of related aircraft.
struct FamilyAndAircrafts {
  std::string familyName;
  std::vector<std::string> lstAircrafts;
};

/// The catalogue of aircraft: one line "family, aircraft" for each.
class AirplanesTypeManager : public Component {
 public:
  Asset<TextAsset> airplanesTxtFile;
  /// In the order in which the text first names them.
  std::vector<FamilyAndAircrafts> lstFamilyAirplanes;

  void parseFile();
  /// Parses the catalogue if nobody has yet.
  const std::vector<FamilyAndAircrafts>& Families();

  static bool IsFreighter(std::string_view aircraftId) { return aircraftId.ends_with("_f"); }
  /// The template that an id flies: a freighter shares that of the passenger version.
  static std::string ModelOf(std::string_view aircraftId);

  void Describe(Fields& fields) override { KV_REQUIRED(airplanesTxtFile); }
  void OnStart() override { Families(); }
};

}  // namespace kv
