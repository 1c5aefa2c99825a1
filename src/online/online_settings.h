#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kv {

/// Rooms use this port over UDP, scores the same number over TCP.
inline constexpr uint16_t kDefaultServerPort = 47810;

/// Where a server is.
struct ServerAddress {
  std::string host;
  uint16_t port = kDefaultServerPort;

  /// Reads "HOST" or "HOST:PORT"; nothing when the text is neither.
  static std::optional<ServerAddress> Parse(std::string_view text);
  std::string ToString() const;
};

/// True for "localhost" and the numeric loopback addresses: traffic to them never leaves the machine.
bool IsLoopbackHost(std::string_view host);

/// The game's online options. The application fills `Current()` before it loads the first scene.
struct OnlineSettings {
  std::string server;             ///< "HOST[:PORT]"; empty runs rooms and scores inside the game.
  std::string serverCertificate;  ///< PEM file to trust for a server whose certificate is self-signed.
  std::string playerName;         ///< Empty gives "Pilot" and four digits.
  std::string profileFolder;      ///< The writable folder: token, local scores, analytics, cached pictures.
  /// The static host of our own ads, ending in "/". Empty, as shipped, makes no request.
  std::string contentServer;
  /// The loopback port that copies of the game on one machine share when no server is set; 0 takes a private one.
  uint16_t localRoomPort = kDefaultServerPort;

  static OnlineSettings& Current();
  std::string ProfileFile(std::string_view name) const;
};

}  // namespace kv
