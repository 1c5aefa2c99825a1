#pragma once

#include <memory>
#include <set>

#include "kvtool/load/attacks.h"
#include "kvtool/load/attacks_players.h"

namespace kv::tool {

/// What an attack is given, and what it says about the clients it brought.
struct AttackContext {
  uint16_t port = 0;
  pid_t server = 0;
  ServerWatch& watch;
  JoinProbe& probe;
  const AttackScale& scale;

  /// Must be dropped: clients by name, and sockets of no client by address ("127.0.0.1:PORT").
  std::set<std::string> offenders{};
  std::set<std::string> offenderAddresses{};
  /// May be dropped.
  std::set<std::string> attackers{};
  /// "NAME: cause" for a client of the attack that behaved and lost its connection by its own account.
  std::vector<std::string> othersLost{};
  /// Clients that stay connected after the attack, until the figures are taken.
  std::vector<std::shared_ptr<void>> kept{};
};

/// Runs the attack for the scale's time, then releases every client and socket it opened.
void RunAttackClients(Attack attack, AttackContext& context);

}  // namespace kv::tool
