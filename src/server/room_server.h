#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "server/server_log.h"

namespace kv {

/// Serves rooms over UDP on a thread of its own. Destroying it tells every client goodbye.
class RoomServer {
 public:
  /// Empty when the address can't be bound. Port 0 takes a free one.
  static std::unique_ptr<RoomServer> Start(const std::string& address, uint16_t port, const ServerLog& log);

  virtual ~RoomServer() = default;
  virtual uint16_t Port() const = 0;
};

}  // namespace kv
