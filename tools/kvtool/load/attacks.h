#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/data.h"

namespace kv::tool {

/// Ways of misbehaving inside the room protocol, each within the per-client limits that the server checks.
enum class Attack {
  SilentReaders,  ///< Clients that stop servicing their connection while others send to everyone.
  Stall,          ///< The server is stopped for a while; a client just under the rate limit goes on sending.
  ReorderGap,     ///< Reliable commands behind a sequence gap that is never filled, then duplicates of them.
  FanIn,          ///< Many clients each send a burst just under the burst limit, all at one player.
  HalfOpen,       ///< Connection handshakes that are never finished.
};
inline constexpr std::array kAllAttacks = {Attack::SilentReaders, Attack::Stall, Attack::ReorderGap, Attack::FanIn,
                                           Attack::HalfOpen};
/// "silent readers", "stall", ... as the JSON lines name them.
std::string_view AttackName(Attack attack);
std::optional<Attack> AttackNamed(std::string_view name);

/// How long each attack lasts and how many clients it takes.
struct AttackScale {
  double seconds = 30;
  /// After the attack, the well-behaved players and the newcomers go on alone for this long.
  double settleSeconds = 5;
  int silentReaders = 10;
  int loudSenders = 10;
  int gapClients = 20;
  /// In all, spread over the gap clients.
  int duplicateDatagrams = 150;
  int burstSenders = 80;
  int halfOpenConnects = 1100;

  /// A few seconds and a handful of clients each, for the tests.
  static AttackScale Short();
};

/// What one attack did to the server and to the players who behaved.
struct AttackOutcome {
  std::string attack;
  double seconds = 0;
  /// The slowest newcomer from connecting to being in a room, during and after the attack.
  int joinMs = 0;
  int worstStateGapMs = 0;
  /// Calls between the well-behaved pair that never came, or came out of order.
  int64_t lostCalls = 0;
  /// Those who must be dropped: clients by name, raw sockets by address.
  int offenders = 0;
  int offendersDropped = 0;
  /// From the attack's start to the last offender's drop; -1 when one was never dropped.
  int offenderDropMs = -1;
  /// Attackers whom the server may drop or carry.
  int attackers = 0;
  int attackersDropped = 0;
  /// Clients who behaved and lost their connection anyway.
  std::vector<std::string> othersDropped;
  /// Each distinct cause that the server logged for an offender.
  std::vector<std::string> causes;
  /// "NAME: cause" for each client who behaved and was dropped.
  std::vector<std::string> otherCauses;
  /// Resident memory, in MB, when the attack began and at its highest from then until the figures were taken.
  double serverStartMegabytes = 0;
  double serverPeakMegabytes = 0;

  bool Passed() const;
  /// The failed conditions, in words; empty when it passed.
  std::vector<std::string> Failures() const;
  Data ToData() const;
};

/// A kvflight-server on loopback with two well-behaved players flying in one room, a newcomer who joins once a second,
/// and a watch on the server's log and memory. Attacks run against it one after another.
class AttackRange {
 public:
  AttackRange();
  ~AttackRange();

  /// Runs the attack, lets the server settle, and releases every client and socket that the attack opened.
  AttackOutcome Run(Attack attack, const AttackScale& scale);

  class Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace kv::tool
