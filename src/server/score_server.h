#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "server/server_log.h"

namespace kv {

/// Where and how scores are served.
struct ScoreServerSettings {
  std::string address = "127.0.0.1";
  uint16_t port = 0;  ///< 0 takes a free one.
  std::string databaseFile;
  /// PEM files. With them the server speaks only TLS, without them only plain HTTP.
  std::string certificateFile{};
  std::string keyFile{};
};

/// Serves the score service over HTTP on threads of its own, until it is destroyed.
class ScoreServer {
 public:
  /// Empty when the address can't be bound. Throws std::runtime_error when one of the files can't be used.
  static std::unique_ptr<ScoreServer> Start(const ScoreServerSettings& settings, const ServerLog& log);

  virtual ~ScoreServer() = default;
  virtual uint16_t Port() const = 0;
};

}  // namespace kv
