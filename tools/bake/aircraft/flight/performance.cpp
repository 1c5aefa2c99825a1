/*
 * Reads an aircraft's flight block into a Performance in SI units. Block mirrors the written
 * fields and checks that they agree with each other, and Read then converts knots to m/s and
 * attaches the Handling row of the named class. The class table serves both steps: the check
 * counts matches in it, and Read looks the row up again.
 */
#include "bake/aircraft/flight/performance.h"

#include <algorithm>

#include "aircraft/kv_conversions.h"
#include "engine/core/fields.h"

namespace kv::bake {
namespace {

// clang-format off
constexpr Handling kClasses[] = {
    // class       roll pitch pull  time  stability levelling flaps  roll on the card
    {"trainer",     65,  20,  2.8f, 0.10f, 0.18f, 0.15f, 0.55f,  40, 100},
    {"light",       50,  17,  2.3f, 0.12f, 0.17f, 0.14f, 0.55f,  30,  80},
    {"aerobatic",  190,  42,  6.5f, 0.06f, 0.10f, 0.05f, 0.40f, 150, 420},
    {"racer",      180,  42,  7.0f, 0.06f, 0.10f, 0.05f, 0.40f, 150, 420},
    {"biplane",     70,  28,  3.2f, 0.10f, 0.18f, 0.12f, 0.40f,  40, 120},
    {"warbird",    100,  26,  5.0f, 0.09f, 0.15f, 0.10f, 0.55f,  70, 140},
    {"turboprop",   55,  15,  2.5f, 0.12f, 0.15f, 0.10f, 0.60f,  30,  90},
    {"bizjet",      50,  11,  2.3f, 0.12f, 0.10f, 0.06f, 0.60f,  25,  70},
    {"airliner",    23,   7,  1.7f, 0.16f, 0.08f, 0.03f, 0.65f,   8,  25},
    {"heavy",       21,   6,  1.5f, 0.18f, 0.08f, 0.03f, 0.65f,   8,  25},
    {"fighter",    170,  26,  7.5f, 0.05f, 0.06f, 0.06f, 0.45f, 120, 300},
    {"drone",       40,  13,  2.0f, 0.12f, 0.15f, 0.10f, 0.50f,  20,  60},
    {"shuttle",     35,   9,  2.2f, 0.15f, 0.08f, 0.04f, 0.40f,  15,  50},
    {"helicopter"},
};
// clang-format on

/// The block as it is written.
struct Block {
  std::string className;
  float emptyMassKg = 0;
  float maxMassKg = 0;
  float fuelKg = 0;
  // Stall speed and takeoff distance aren't required fields, since a helicopter may leave them at
  // 0; OnLoaded demands them of other classes.
  float stallKnots = 0;
  float cruiseKnots = 0;
  float maxKnots = 0;
  float takeoffMetres = 0;

  void Describe(Fields& fields) {
    fields.Add("class", className, true);
    KV_REQUIRED(emptyMassKg, maxMassKg, fuelKg, cruiseKnots, maxKnots);
    KV_FIELDS(stallKnots, takeoffMetres);
  }

  // The mass check also rules out a maximum of zero or less. With maxKnots at 200, cruise may be
  // at most 190, and a stall at 50 needs a cruise of at least 70.
  void OnLoaded(Loader& loader) const {
    if (std::ranges::count(kClasses, className, &Handling::name) == 0) loader.Fail("unknown class " + className);
    if (emptyMassKg <= 0 || emptyMassKg > maxMassKg) loader.Fail("emptyMassKg must lie between 0 and maxMassKg");
    if (cruiseKnots <= 0 || cruiseKnots > 0.95f * maxKnots)
      loader.Fail("cruiseKnots must lie between 0 and 95% of maxKnots");
    if (className == "helicopter") return;
    if (stallKnots <= 0 || cruiseKnots < 1.4f * stallKnots)
      loader.Fail("stallKnots must lie between 0 and cruiseKnots / 1.4");
    if (takeoffMetres <= 0) loader.Fail("an aeroplane needs takeoffMetres");
  }
};

}  // namespace

Performance Performance::Read(const Data& block, std::string_view id) {
  const auto written = LoadRecord<Block>(block, "aircraft/" + std::string(id) + ".json: flight");
  constexpr float kKnot = 1 / KVConversions::MetersPerSecondToKnots;
  // The search result is dereferenced unchecked, which relies on OnLoaded turning down unknown
  // classes. Values are matched by position, so their order must follow the fields of Performance.
  return {*std::ranges::find(kClasses, written.className, &Handling::name),
          written.emptyMassKg,
          written.maxMassKg,
          written.fuelKg,
          written.stallKnots * kKnot,
          written.cruiseKnots * kKnot,
          written.maxKnots * kKnot,
          written.takeoffMetres};
}

// Keeps the simulated body from getting much lighter than its maximum: with a maximum of 1000 kg,
// an empty mass of 500 gives 720 and one of 800 stays 800.
float Performance::LeastMass() const { return std::max(emptyMass, 0.72f * maxMass); }

}  // namespace kv::bake
