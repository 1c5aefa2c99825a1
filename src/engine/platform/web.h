#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kv {

/// An HTTP or HTTPS request. Certificates are always checked, and a redirect never leads from HTTPS to HTTP.
struct WebRequest {
  enum class Method { Get, Post };

  std::string url{};
  Method method = Method::Get;
  /// Sent to the first host only, never on to another that it redirects to.
  std::vector<std::pair<std::string, std::string>> headers{};
  std::string body{};
  float timeoutSeconds = 15;  ///< real time, for the whole request
  std::size_t maxBytes = 4 << 20;
  int maxRedirects = 4;
  /// When set, it is asked on the worker about the first address and each redirect. An IPv6 host keeps its brackets.
  std::function<bool(std::string_view scheme, std::string_view host)> allows{};
  /// When set, the certificates to trust in place of the system's.
  std::string certificateFile{};
};

struct WebResponse {
  int status = 0;  ///< the HTTP status; 0 when no whole answer came
  std::string body;
  std::string error;  ///< empty exactly when the status is 2xx

  bool Ok() const { return error.empty(); }
};

/// A request under way. A routine keeps it and waits for `done`.
struct WebCall {
  bool done = false;
  WebResponse response;
};

/// Web requests. They run on worker threads; results arrive on the main loop, at the start of a frame.
class Web {
 public:
  using Callback = std::function<void(const WebResponse&)>;

  /// `onDone` runs exactly once and never inside `Send`, or not at all if the program ends first.
  /// It outlives components: capture a `Ref` or a weak pointer, not `this`.
  static std::shared_ptr<const WebCall> Send(WebRequest request, Callback onDone = {});

  /// Requests whose result has not been delivered. A virtual clock should wait for them in real time.
  static int PendingCount();

  /// Delivers finished requests. `PlatformSystem` calls it each frame; a test without one calls it itself.
  static void Deliver();

  /// Abandons all requests, without their callbacks and without waiting for the network.
  static void CancelAll();
};

}  // namespace kv
