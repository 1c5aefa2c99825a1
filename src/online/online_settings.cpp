/*
 * Reads and prints server addresses, recognises loopback hosts, and builds the paths of profile
 * files from one shared OnlineSettings object.
 */
#include "online/online_settings.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>
#include <charconv>

namespace kv {

std::optional<ServerAddress> ServerAddress::Parse(std::string_view text) {
  const size_t colon = text.find(':');
  ServerAddress address{std::string(text.substr(0, colon))};
  const auto isHostCharacter = [](unsigned char c) { return std::isalnum(c) || c == '.' || c == '-' || c == '_'; };
  if (address.host.empty() || !std::ranges::all_of(address.host, isHostCharacter)) return std::nullopt;
  if (colon == std::string_view::npos) return address;

  const char* end = text.data() + text.size();
  // What follows the colon must be a whole number from 1 to 65535: "70000" doesn't fit the port's
  // type, "80x" stops before the end, and an empty port has no digits.
  const auto [stop, error] = std::from_chars(text.data() + colon + 1, end, address.port);
  if (error != std::errc() || stop != end || address.port == 0) return std::nullopt;
  return address;
}

std::string ServerAddress::ToString() const { return host + ":" + std::to_string(port); }

bool IsLoopbackHost(std::string_view host) {
  constexpr uint32_t kLoopbackNetwork = 127;
  if (host == "localhost" || host == "[::1]") return true;
  in_addr address{};
  // The top byte in host order decides, so every address that starts with 127 counts: 0x7F000001
  // >> 24 is 127.
  return inet_pton(AF_INET, std::string(host).c_str(), &address) == 1 &&
         ntohl(address.s_addr) >> 24 == kLoopbackNetwork;
}

OnlineSettings& OnlineSettings::Current() {
  static OnlineSettings settings;
  return settings;
}

std::string OnlineSettings::ProfileFile(std::string_view name) const {
  return (profileFolder.empty() ? "." : profileFolder) + "/" + std::string(name);
}

}  // namespace kv
