/*
 * Serves the score service over HTTP, or over TLS when a certificate and key are given. Start
 * builds the server, binds it and runs the accept loop on its own thread. Requests with an encoded
 * body are turned away before routing, and the three POST paths lead to Answer, which passes path,
 * token and body to the service and copies back its status and JSON.
 */
#include "server/score_server.h"

#include <fmt/format.h>

#include "server/bounded_stream.h"
#include "server/score_service.h"

namespace kv {
namespace {

using TlsContext = std::unique_ptr<SSL_CTX, void (*)(SSL_CTX*)>;

// A null context means plain HTTP, and takes both paths being empty. With just one given, loading
// the other fails and this throws instead of falling back to plain HTTP.
TlsContext MakeTlsContext(const ScoreServerSettings& settings) {
  if (settings.certificateFile.empty() && settings.keyFile.empty()) return {nullptr, SSL_CTX_free};
  TlsContext context(SSL_CTX_new(TLS_server_method()), SSL_CTX_free);
  const bool usable = context && SSL_CTX_set_min_proto_version(context.get(), TLS1_2_VERSION) == 1 &&
                      SSL_CTX_use_certificate_chain_file(context.get(), settings.certificateFile.c_str()) == 1 &&
                      SSL_CTX_use_PrivateKey_file(context.get(), settings.keyFile.c_str(), SSL_FILETYPE_PEM) == 1 &&
                      SSL_CTX_check_private_key(context.get()) == 1;
  if (!usable) {
    throw std::runtime_error(
        fmt::format("can't use the certificate {} with the key {}", settings.certificateFile, settings.keyFile));
  }
  return context;
}

// The match is exact, case and space included: "Bearer abc" gives "abc", while "bearer abc" or a
// missing header gives an empty string.
std::string BearerToken(const httplib::Request& request) {
  constexpr std::string_view kPrefix = "Bearer ";
  const std::string header = request.get_header_value("Authorization");
  return header.starts_with(kPrefix) ? header.substr(kPrefix.size()) : "";
}

class HttpScoreServer final : public ScoreServer, private httplib::Server {
 public:
  HttpScoreServer(const ScoreServerSettings& settings, const ServerLog& log)
      : log_(log), tls_(MakeTlsContext(settings)), service_(settings.databaseFile, log) {
    // IPv4 only, so the address to bind must be one too.
    set_address_family(AF_INET);
    set_tcp_nodelay(true);
    set_payload_max_length(kMaxScoreRequestBytes);
    // The library's default would let a second server share the port unnoticed.
    set_socket_options([](socket_t socket) {
      // SO_REUSEADDR still lets a restarted server bind while old connections linger in TIME_WAIT.
      const int on = 1;
      setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    });
    set_pre_routing_handler(&RefuseCompressedBody);
    for (const char* path : {kSignInPath, kScorePath, kLeaderboardPath}) {
      Post(path, [this](const httplib::Request& request, httplib::Response& response) { Answer(request, response); });
    }
  }

  // Ends the accept loop. Without it the join in thread_'s destructor would wait forever, since
  // the loop ignores the jthread's stop token.
  ~HttpScoreServer() override { stop(); }

  bool Listen(const std::string& address, uint16_t port) {
    // Both ways end in the bound port or -1: port 0 gives the one the system picked, 8080 gives
    // 8080 or -1.
    const int bound = port == 0 ? bind_to_any_port(address) : bind_to_port(address, port) ? port : -1;
    if (bound < 0) return false;
    // Set before the thread starts and not changed after, so Port needs no lock.
    port_ = static_cast<uint16_t>(bound);
    thread_ = std::jthread([this] { listen_after_bind(); });
    // A stop that came before the server runs would be lost.
    while (!is_running()) std::this_thread::yield();
    return true;
  }

  uint16_t Port() const override { return port_; }

 private:
  // A compressed body could unpack to any size.
  static HandlerResponse RefuseCompressedBody(const httplib::Request& request, httplib::Response& response) {
    constexpr int kUnsupportedMediaType = 415;
    // The header's presence is enough, whatever its value. Handled ends the request here, so
    // Answer never sees it.
    if (!request.has_header("Content-Encoding")) return HandlerResponse::Unhandled;
    response.status = kUnsupportedMediaType;
    return HandlerResponse::Handled;
  }

  bool process_and_close_socket(socket_t socket) override {
    BoundedStream stream(socket, tls_.get());
    // The true below closes the connection after one request. The callback runs once the library
    // has parsed the headers, so it can still drop the ranges.
    bool closed = false;
    // Ranges are of no use here, and a list of them would multiply the answer.
    return process_request(stream, true, closed, [](httplib::Request& request) { request.ranges.clear(); });
  }

  void Answer(const httplib::Request& request, httplib::Response& response) {
    const ScoreAnswer answer = service_.Handle({request.path, BearerToken(request), request.body});
    if (answer.status != 200)
      log_(fmt::format("refused {} from {}: {}", request.path, request.remote_addr, answer.body));
    response.status = answer.status;
    response.set_content(answer.body, "application/json");
  }

  ServerLog log_;
  TlsContext tls_;
  ScoreService service_;
  uint16_t port_ = 0;
  // Declared last so that it is destroyed, and joined, first: the loop has ended before the
  // service, the TLS context and the log go.
  std::jthread thread_;
};

}  // namespace

std::unique_ptr<ScoreServer> ScoreServer::Start(const ScoreServerSettings& settings, const ServerLog& log) {
  auto server = std::make_unique<HttpScoreServer>(settings, log);
  if (!server->Listen(settings.address, settings.port)) return nullptr;
  return server;
}

}  // namespace kv
