#pragma once

#include <httplib.h>

#include <chrono>
#include <memory>

namespace kv {

/// One accepted connection, plain or TLS, that fails once it has read too much or lasted too long.
/// The HTTP library by itself limits neither the number of headers, nor a chunked body, nor a trickling client.
class BoundedStream final : public httplib::Stream {
 public:
  /// Takes over the socket. `tls` may be null.
  BoundedStream(socket_t socket, SSL_CTX* tls);
  ~BoundedStream() override;

  bool is_readable() const override { return true; }
  bool is_writable() const override { return true; }
  ssize_t read(char* buffer, size_t size) override;
  ssize_t write(const char* buffer, size_t size) override;
  void get_remote_ip_and_port(std::string& ip, int& port) const override;
  void get_local_ip_and_port(std::string& /*ip*/, int& /*port*/) const override {}
  socket_t socket() const override { return socket_; }

 private:
  /// Repeats `attempt` whenever the socket is ready, until it gets somewhere or the time is up.
  template <class Attempt>
  ssize_t Complete(short plainEvent, Attempt attempt);

  socket_t socket_;
  std::unique_ptr<SSL, void (*)(SSL*)> tls_;
  std::chrono::steady_clock::time_point deadline_;
  size_t bytesLeft_;
};

}  // namespace kv
