/*
 * Turns a city's JSON, and the shorelines file it may name, into a checked CityDescription with
 * coordinates in metres around the city's origin. ReadCity parses the files and ParseCity loads
 * the fields through a CityLoader, which carries the origin down to every GeoPoint and GeoLine.
 * The OnLoaded methods check rules that span several fields. Faults gather in the loader and are
 * thrown together at the end.
 */
#include "bake/city/city_description.h"

#include <algorithm>

#include "bake/city/plane.h"
#include "bake/content.h"

namespace kv::bake {
namespace {

/// Reads a description, and knows how to project its coordinates.
class CityLoader : public Loader {
 public:
  CityLoader(std::string_view file, const Data& origin)
      : Loader(file), latitude_(origin[0].AsDouble()), longitude_(origin[1].AsDouble()) {}

  // Treats the surroundings of the origin as flat, with one scale for each axis. At latitude 0 a
  // degree is 110573.10 m north and 111319.34 m east, so 0.01 degrees east become about 1113 m.
  // The differences are taken in double: near 100 degrees a float could only step by about 0.85 m.
  Vec2 Project(const Data& latitude, const Data& longitude) const {
    // The length of a degree on the WGS 84 ellipsoid, at the origin.
    const double radians = latitude_ * static_cast<double>(kDegreesToRadians);
    const double north = 111132.92 - 559.82 * std::cos(2 * radians);
    const double east = 111412.84 * std::cos(radians) - 93.5 * std::cos(3 * radians);
    return {(longitude.AsDouble() - longitude_) * east, (latitude.AsDouble() - latitude_) * north};
  }

 private:
  double latitude_;
  double longitude_;
};

bool IsListOfNumbers(const Data& data) { return data.IsList() && std::ranges::all_of(data.Items(), &Data::IsNumber); }

std::string FolderOf(const std::string& id) { return "cities/" + id + "/"; }

}  // namespace

void GeoPoint::Load(const Data& data, Loader& loader) {
  const bool sound = IsListOfNumbers(data) && (data.Size() == 2 || data.Size() == 3);
  if (!loader.Expect(sound, "a latitude and a longitude", data)) return;
  // The cast throws std::bad_cast for any other loader, so these types can only be read by way of
  // ParseCity.
  at = dynamic_cast<CityLoader&>(loader).Project(data[0], data[1]);
  value = data[2].AsFloat();
}

void GeoLine::Load(const Data& data, Loader& loader) {
  // An empty list passes and leaves the line without points.
  if (!loader.Expect(IsListOfNumbers(data) && data.Size() % 2 == 0, "pairs of latitude and longitude", data)) return;
  for (size_t index = 0; index < data.Size(); index += 2) {
    points.push_back(dynamic_cast<CityLoader&>(loader).Project(data[index], data[index + 1]));
  }
}

std::vector<Vec2> AreaDescription::Course() const {
  return path.points.empty() ? path.points : Rounded(Rounded(path.points, false), false);
}

void AreaDescription::OnLoaded(Loader& loader) const {
  // Three corners of outline are enough by themselves; otherwise both a path of two points and a
  // positive width are needed.
  if (outline.points.size() < 3 && (path.points.size() < 2 || widthMetres <= 0)) {
    loader.Fail("needs an outline, or a path and a width");
  }
}

void ReliefDescription::OnLoaded(Loader& loader) const {
  if (points.empty() || radiusMetres <= 0) loader.Fail("needs a point and a radius");
}

void RunwayDescription::OnLoaded(Loader& loader) const {
  constexpr float kShortest = 200;
  // The level stretch comes on top of the shortest length: with 300 m level, the ends must be at
  // least 500 m apart.
  if (Distance(ends[0].at, ends[1].at) < kShortest + levelMetres) loader.Fail("the runway is too short");
}

void AirportDescription::OnLoaded(Loader& loader) const {
  // True when both are missing and when both are given, so exactly one of them is accepted.
  if (runways.empty() == !at) loader.Fail("needs either runways or a place");
  if (aprons.empty()) loader.Fail("needs an apron");
}

void CityDescription::OnLoaded(Loader& loader) const {
  if (tilesAcross < 1 || flyableHalfSizeMetres > HalfSize()) loader.Fail("the tiles must cover the flyable area");
  if (lowlands.empty() && valleys.empty()) loader.Fail("needs lowlands or valleys");
}

CityDescription ParseCity(const std::string& id, const Data& description, const Data& shorelines) {
  const std::string file = FolderOf(id) + "city.json";
  CityLoader loader(file, description["origin"]);
  CityDescription city;
  city.id = id;
  LoadField(city, description, loader);
  // Null shorelines leave the land empty, which HasSea reads as a city without sea.
  if (!shorelines.IsNull()) {
    const Loader::Step step(loader, "shorelines");
    LoadField(city.land, shorelines, loader);
  }
  loader.ThrowFaults();
  return city;
}

CityDescription ReadCity(const std::string& id) {
  const auto read = [&id](const std::string& file) {
    return Data::Parse(ReadContentFile(FolderOf(id) + file), FolderOf(id) + file);
  };
  const Data description = read("city.json");
  // The name is taken from the raw data, since the shorelines must be at hand before ParseCity
  // loads any field.
  const std::string& shorelines = description["shorelines"].AsText();
  return ParseCity(id, description, shorelines.empty() ? Data() : read(shorelines));
}

}  // namespace kv::bake
