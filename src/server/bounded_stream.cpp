/*
 * Serves one socket under a limit of bytes read and a deadline, both set in the constructor and
 * never renewed. Reads and writes go through Complete, which tries, waits in poll for no longer
 * than the time left, and tries again. The TLS handshake has no step of its own: it runs inside
 * the first read or write and so falls under the same deadline.
 */
#include "server/bounded_stream.h"

#include <fcntl.h>
#include <poll.h>

namespace kv {
namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t kMaxBytesRead = 8 * 1024;
constexpr std::chrono::seconds kTimeLimit{5};

}  // namespace

BoundedStream::BoundedStream(socket_t socket, SSL_CTX* tls)
    : socket_(socket),
      tls_(tls ? SSL_new(tls) : nullptr, SSL_free),
      deadline_(Clock::now() + kTimeLimit),
      bytesLeft_(kMaxBytesRead) {
  // A blocking call could outlast the deadline; a non-blocking one returns and leaves the waiting
  // to poll.
  fcntl(socket_, F_SETFL, O_NONBLOCK);
  if (tls_) {
    SSL_set_fd(tls_.get(), socket_);
    SSL_set_accept_state(tls_.get());
  } else if (tls) {
    deadline_ = {};  // Never fall back to the clear.
  }
}

BoundedStream::~BoundedStream() {
  if (tls_ && SSL_is_init_finished(tls_.get())) SSL_shutdown(tls_.get());
  // OpenSSL's error queue belongs to the thread, and leftovers would mislead SSL_get_error for the
  // next connection.
  ERR_clear_error();
  ::shutdown(socket_, SHUT_RDWR);
  ::close(socket_);
}

template <class Attempt>
ssize_t BoundedStream::Complete(short plainEvent, Attempt attempt) {
  for (auto now = Clock::now(); now < deadline_; now = Clock::now()) {
    const ssize_t result = attempt();
    if (result > 0) return result;

    pollfd wanted{socket_, plainEvent, 0};
    if (tls_) {
      const int error = SSL_get_error(tls_.get(), static_cast<int>(result));
      if (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE) break;
      // A TLS read may have to write and a write may have to read, so OpenSSL names the event
      // here.
      wanted.events = error == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT;
    } else if (result == 0 || (errno != EAGAIN && errno != EINTR)) {
      return result;
    }
    // Rounding down would turn the last part of a millisecond into a busy loop.
    poll(&wanted, 1, static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(deadline_ - now).count()));
  }
  return -1;
}

ssize_t BoundedStream::read(char* buffer, size_t size) {
  // Once the 8192 bytes are used up, each read fails, even if more is waiting.
  size = std::min(size, bytesLeft_);
  if (size == 0) return -1;
  const ssize_t count = Complete(POLLIN, [&]() -> ssize_t {
    return tls_ ? SSL_read(tls_.get(), buffer, static_cast<int>(size)) : recv(socket_, buffer, size, 0);
  });
  if (count > 0) bytesLeft_ -= static_cast<size_t>(count);
  return count;
}

ssize_t BoundedStream::write(const char* buffer, size_t size) {
  return Complete(POLLOUT, [&]() -> ssize_t {
    return tls_ ? SSL_write(tls_.get(), buffer, static_cast<int>(size)) : send(socket_, buffer, size, MSG_NOSIGNAL);
  });
}

void BoundedStream::get_remote_ip_and_port(std::string& ip, int& port) const {
  sockaddr_in address{};
  socklen_t length = sizeof address;
  std::array<char, INET_ADDRSTRLEN> text{};
  if (getpeername(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0) return;
  ip = inet_ntop(AF_INET, &address.sin_addr, text.data(), text.size());
  port = ntohs(address.sin_port);
}

}  // namespace kv
