/*
 * Decides from the address alone whether it is public. IPv4 is checked against a list of reserved
 * networks, and IPv6 must be global unicast unless it carries an IPv4 address, which is then
 * judged by the same list.
 */
#include "engine/platform/network_address.h"

#include <netinet/in.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace kv {
namespace {

struct Network {
  std::uint32_t first;
  // From 1 to 32; with 0 the shift below would be by 32 bits, which is undefined.
  int prefixBits;
};

constexpr std::array<Network, 10> kReservedNetworks = {{
    {0x00000000, 8},   // this machine
    {0x0A000000, 8},   // private
    {0x64400000, 10},  // behind a carrier's translator
    {0x7F000000, 8},   // loopback
    {0xA9FE0000, 16},  // link-local
    {0xAC100000, 12},  // private
    {0xC0000000, 24},  // protocol assignments
    {0xC0A80000, 16},  // private
    {0xC6120000, 15},  // benchmarking
    {0xE0000000, 3},   // multicast, reserved and broadcast
}};

bool IsPublicVersion4(const void* bytes) {
  std::uint32_t address = 0;
  std::memcpy(&address, bytes, sizeof address);
  return std::ranges::none_of(kReservedNetworks, [host = ntohl(address)](const Network& network) {
    // Equal bits cancel out. 0xAC140001 against 0xAC100000 leaves 0x00040001, and shifting by 20
    // gives 0: inside the network.
    return (host ^ network.first) >> (32 - network.prefixBits) == 0;
  });
}

bool IsPublicVersion6(const in6_addr& address) {
  // The other eight bytes are zero and must match too; the IPv4 address follows in the last four.
  constexpr std::array<std::uint8_t, 12> kTranslated = {0x00, 0x64, 0xff, 0x9b};
  const std::uint8_t* bytes = address.s6_addr;
  if (IN6_IS_ADDR_V4MAPPED(&address) || std::equal(kTranslated.begin(), kTranslated.end(), bytes)) {
    return IsPublicVersion4(bytes + 12);
  }
  const bool isGlobalUnicast = (bytes[0] & 0xE0) == 0x20;
  return isGlobalUnicast;
}

}  // namespace

bool IsPublicAddress(const sockaddr& address) {
  if (address.sa_family == AF_INET) return IsPublicVersion4(&reinterpret_cast<const sockaddr_in&>(address).sin_addr);
  return address.sa_family == AF_INET6 && IsPublicVersion6(reinterpret_cast<const sockaddr_in6&>(address).sin6_addr);
}

}  // namespace kv
