#pragma once

#include <string>

#include "engine/core/data.h"

namespace kv::bake {

enum class Units { Imperial, Metric };

/// Writes out every "{300 m}", "{100 km/h}" and "{5 km}", rounded to a figure that is easy to fly by.
std::string InUnits(std::string_view text, Units units);
/// As it is to be spoken: without tags, and with units and signs as words.
std::string ForSpeech(std::string_view text);
/// The fields of an `InputModule` for a condition such as "Airspeed > 100 km/h" or "Heading between 80 100".
Data ConditionFields(std::string_view condition);

}  // namespace kv::bake
