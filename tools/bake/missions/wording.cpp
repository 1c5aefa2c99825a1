/*
 * Rewrites the texts and conditions of mission steps. Measures in braces are written out in one
 * system of units, texts are made ready for the voice, and conditions are split into the fields of
 * a component. `InUnits` has to come before `ForSpeech`, which knows nothing of braces but speaks
 * the units that the first one writes. Input that can't be read is a `ContentError`.
 */
#include "bake/missions/wording.h"

#include <fmt/format.h>

#include <map>

#include "aircraft/kv_conversions.h"
#include "engine/core/text.h"

namespace kv::bake {
namespace {

/// How a metric unit of the files is shown.
struct Unit {
  std::string_view metric;
  std::string_view imperial;
  // Metric times this is imperial. Kilometres share the factor of km/h, since km to miles is the
  // same ratio as km/h to mph.
  double factor;
  /// Imperial figures are rounded to this, and to `coarseStep` from twenty of those on.
  double step;
  double coarseStep;
};

const Unit& FindUnit(const std::string& name) {
  static const std::map<std::string, Unit> units = {{"m", {"m", "ft", KVConversions::MetersToFeet, 10, 50}},
                                                    {"km", {"km", "miles", KVConversions::KmhToMph, 0.5, 1}},
                                                    {"km/h", {"km/h", "mph", KVConversions::KmhToMph, 5, 10}}};
  const auto found = units.find(name);
  if (found == units.end()) throw ContentError("\"" + name + "\" is not m, km or km/h");
  return found->second;
}

double RequireNumber(const std::string& text) {
  const std::optional<double> number = ParseNumber(text);
  if (!number) throw ContentError("\"" + text + "\" is no number");
  return *number;
}

// Metric amounts stay as written; only imperial ones are rounded. {300 m} is 984.3 ft, below 20 *
// 50 = 1000, so it goes to the nearest 10: "980 ft". {400 m} is 1312.3 ft and goes to the nearest
// 50: "1300 ft".
std::string Measure(std::string_view measure, Units units) {
  const std::vector<std::string> words = Split(measure, ' ');
  if (words.size() != 2) throw ContentError(fmt::format("expected a number and a unit in {{{}}}", measure));
  const double amount = RequireNumber(words[0]);
  const Unit& unit = FindUnit(words[1]);
  if (units == Units::Metric) return fmt::format("{} {}", amount, unit.metric);
  const double converted = amount * unit.factor;
  const double step = converted >= 20 * unit.coarseStep ? unit.coarseStep : unit.step;
  return fmt::format("{} {}", std::round(converted / step) * step, unit.imperial);
}

/// Replaces each stretch from `open` to `close` by what `replace` makes of its inside.
template <class Replace>
std::string ReplaceEnclosed(std::string_view text, char open, char close, const Replace& replace) {
  std::string result;
  for (size_t from = text.find(open); from != std::string_view::npos; from = text.find(open)) {
    const size_t to = text.find(close, from);
    // An opening mark that is never closed ends the search, and the rest is kept as it stands.
    if (to == std::string_view::npos) break;
    result.append(text.substr(0, from)).append(replace(text.substr(from + 1, to - from - 1)));
    // Drops what is done with, so the next search starts behind the closing mark and never looks
    // into a replacement.
    text.remove_prefix(to + 1);
  }
  return result.append(text);
}

}  // namespace

std::string InUnits(std::string_view text, Units units) {
  return ReplaceEnclosed(text, '{', '}', [units](std::string_view measure) { return Measure(measure, units); });
}

std::string ForSpeech(std::string_view text) {
  static const std::map<std::string, std::string> spoken = {{"m", "meters"},
                                                            {"ft", "feet"},
                                                            {"km", "kilometers"},
                                                            {"km/h", "kilometers per hour"},
                                                            {"mph", "miles per hour"}};
  const std::string plain = ReplaceEnclosed(text, '<', '>', [](std::string_view) { return std::string(); });
  std::string speech;
  for (std::string word : Split(ReplaceAll(ReplaceAll(plain, "°", " degrees"), "\n", " "), ' ')) {
    // Trailing punctuation is set aside for the lookup and kept in the result, so "m." becomes
    // "meters.". For an empty word, or one of punctuation only, nothing is found and the sum wraps
    // to 0.
    const size_t length = word.find_last_not_of(".,:;!?") + 1;
    // Still the word as written after the replacement below, so the test for capitals sees the
    // original. Up to three characters stay in capitals, such as "ILS".
    const std::string bare = word.substr(0, length);
    if (const auto found = spoken.find(bare); found != spoken.end()) word.replace(0, length, found->second);
    // A control's label is in capitals, which would be spelled out.
    if (length > 3 && bare == ToUpper(bare)) word = ToLower(word);
    speech.append(word).append(" ");
  }
  return std::string(Trim(speech));
}

Data ConditionFields(std::string_view condition) {
  static const std::map<std::string, std::string> operators = {
      {">", "Greater"}, {">=", "GreaterOrEqual"}, {"<", "Less"},         {"<=", "LessOrEqual"},
      {"=", "Equal"},   {"!=", "NotEqual"},       {"between", "Between"}};
  const std::vector<std::string> words = Split(condition, ' ');
  // With fewer than three words there is no operator to look up, and it counts as unknown.
  const auto comparison = words.size() >= 3 ? operators.find(words[1]) : operators.end();
  // The words without the unit, which may follow as one more: "Heading between 80 100" has four,
  // "Airspeed > 100 km/h" three and a unit.
  const size_t count = comparison != operators.end() && comparison->first == "between" ? 4 : 3;
  if (comparison == operators.end() || words.size() < count || words.size() > count + 1) {
    throw ContentError(fmt::format("\"{}\" is no condition", condition));
  }
  // With a unit the value is converted to imperial but not rounded, unlike in the texts: 100 km/h
  // gives about 62.14. Without one the number is taken as it is.
  const double factor = words.size() > count ? FindUnit(words.back()).factor : 1;
  Data fields = Data::Map({{"input", words[0]}, {"conditionalOperator", comparison->second}});
  fields[count == 4 ? "minValue" : "value"] = RequireNumber(words[2]) * factor;
  if (count == 4) fields["maxValue"] = RequireNumber(words[3]) * factor;
  return fields;
}

}  // namespace kv::bake
