#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "engine/core/data.h"

namespace kv::tool {

/// What the players who join a full room last do in it, beside the well-behaved ones who fill it.
enum class CrowdRow {
  Baseline,   ///< Nothing.
  OneTarget,  ///< Calls to one player, within the limit for one player, then past it.
  AllSmall,   ///< Small calls to all, within the limit for each receiver.
  AllLarge,   ///< Calls to all of nearly the largest packet, within every limit for one packet and one receiver.
  Deaf,       ///< Half stop reading, some of them still saying they are there; the other half call all, large.
  Objects,    ///< Each keeps two objects and destroys and re-creates one, fast.
  Outsiders,  ///< Many others ask to join the full room, again and again.
  AtBudget,   ///< Calls to all, as many as the budget of what one player may make the server send allows.
};
inline constexpr std::array kAllCrowdRows = {CrowdRow::Baseline,  CrowdRow::OneTarget, CrowdRow::AllSmall,
                                             CrowdRow::AllLarge,  CrowdRow::Deaf,      CrowdRow::Objects,
                                             CrowdRow::Outsiders, CrowdRow::AtBudget};
/// "baseline", "one target", ... as the JSON lines name them.
std::string_view CrowdRowName(CrowdRow row);
std::optional<CrowdRow> CrowdRowNamed(std::string_view name);

struct CrowdScale {
  /// The well-behaved players, and those who do the row's thing: 255 in all fill a room.
  int calm = 235;
  int crowd = 20;
  int outsiders = 200;
  double seconds = 30;

  /// A small room and a few seconds, for the tests.
  static CrowdScale Small();
};

/// Fills a room of a fresh server on loopback with well-behaved players, brings in the crowd to do the row's thing,
/// and says what the well-behaved players, newcomers to another room and to the full room, and the server saw. Its
/// "passed" says whether every bound held.
Data RunCrowdRow(CrowdRow row, const CrowdScale& scale);

}  // namespace kv::tool
