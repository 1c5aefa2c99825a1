/*
 * Sends real HTTP requests through Web to a small server that runs in the same process on a free
 * loopback port. The server answers on its own threads, while the test thread polls and calls
 * Web::Deliver until the response is in. Its routes echo, redirect, loop, stream without end or
 * stay silent, so each failure can be provoked without a network.
 */
#include "engine/platform/web.h"

#include <httplib.h>

#include <atomic>

#include "support/network_support.h"
#include "support/test_support.h"

namespace kv {
namespace {

using httplib::Request;
using httplib::Response;
using testing::HasSubstr;

class WebTest : public testing::Test {
 protected:
  WebTest() {
    const auto echo = [](const Request& request, Response& response) {
      response.set_content(request.method + " " + request.get_header_value("Token") + " " + request.body, "text/plain");
    };
    server_.Get("/echo", echo).Post("/echo", echo);
    server_.Get("/go", [](const Request& request, Response& response) {
      response.set_redirect(request.get_param_value("to"));
    });
    server_.Get("/circle", [](const Request&, Response& response) { response.set_redirect("/circle"); });
    server_.Get("/endless", [](const Request&, Response& response) {
      response.set_chunked_content_provider(
          "text/plain", [](size_t, httplib::DataSink& sink) { return sink.write("0123456789", 10); });
    });
    server_.Get("/silent", [this](const Request&, Response&) {
      reached = true;
      // Keeps the request open until the destructor sets `finished_`; otherwise stopping the
      // server would have to wait for this handler.
      PollUntil([this] { return finished_.load(); }, 600);
    });
    // The port is bound before the thread starts, so `base` is complete by the time a test uses
    // it.
    port = std::to_string(server_.bind_to_any_port("127.0.0.1"));
    base = "http://127.0.0.1:" + port;
    thread_ = std::jthread([this] { server_.listen_after_bind(); });
    PollUntil([this] { return server_.is_running(); });
  }

  ~WebTest() override {
    finished_ = true;
    server_.stop();
  }

  static WebResponse Fetch(WebRequest request) {
    int calls = 0;
    const auto call = Web::Send(std::move(request), [&calls](const WebResponse&) { ++calls; });
    // Deliver is called within the polling condition because waiting alone would not bring the
    // result to this thread.
    EXPECT_TRUE(PollUntil([&] { return Web::Deliver(), call->done; }));
    EXPECT_EQ(calls, 1);
    return call->response;
  }

  std::string port;
  std::string base;
  std::atomic<bool> reached = false;

 private:
  // Members are destroyed in reverse, so the thread is joined first, while the server and this
  // flag that its handlers read still exist.
  std::atomic<bool> finished_ = false;
  httplib::Server server_;
  std::jthread thread_;
};

TEST_F(WebTest, SendsHeadersAndBodyButNoHeaderOnToAnotherHost) {
  WebRequest request{.url = base + "/go?to=/echo", .headers = {{"Token", "secret"}}};
  EXPECT_EQ(Fetch(request).body, "GET secret ");
  // Both names reach the same server, but the host differs as text, so the redirect counts as
  // leaving it. The echo then has an empty token between its two spaces.
  request.url = base + "/go?to=http://localhost:" + port + "/echo";
  EXPECT_EQ(Fetch(request).body, "GET  ");

  request.url = base + "/echo";
  request.method = WebRequest::Method::Post;
  request.body = std::string("a\0b", 3);
  EXPECT_EQ(Fetch(request).body, "POST secret " + request.body);
}

TEST_F(WebTest, EveryFailureIsReportedAsOne) {
  // Allows the first address but not the redirect to localhost, so the filter must be asked again
  // for each new host.
  const auto onlyByNumber = [](std::string_view, std::string_view host) { return host == "127.0.0.1"; };
  const std::pair<WebRequest, const char*> cases[] = {
      {{.url = base + "/missing"}, "404"},
      {{.url = base + "/endless", .maxBytes = 1000}, "too large"},
      {{.url = base + "/silent", .timeoutSeconds = 0.1f}, "Timeout"},
      {{.url = base + "/circle"}, "redirects"},
      {{.url = "file:///etc/passwd"}, "Not a web address"},
      {{.url = base + "/go?to=file:///etc/passwd"}, "Not a web address"},
      {{.url = base + "/go?to=http://localhost:" + port + "/echo", .allows = onlyByNumber}, "not allowed"},
      {{.url = base + "/echo", .headers = {{"Token", "a\r\nOther: b"}}}, "line break"},
  };
  for (const auto& [request, error] : cases) EXPECT_THAT(Fetch(request).error, HasSubstr(error)) << request.url;
}

TEST_F(WebTest, ShuttingDownAbandonsRequestsThatHang) {
  for (int count = 0; count < 10; ++count) {
    // The callback fails the test if it ever runs: cancelled requests must stay silent, even
    // through the Deliver below. The long timeout rules out that they end by themselves.
    Web::Send({.url = base + "/silent", .timeoutSeconds = 3600}, [](const WebResponse&) { ADD_FAILURE(); });
  }
  // Waits until a request is inside the silent handler, so that cancelling meets one under way and
  // not just queued ones.
  ASSERT_TRUE(PollUntil([this] { return reached.load(); }));
  Web::CancelAll();
  Web::Deliver();
  EXPECT_EQ(Web::PendingCount(), 0);
}

}  // namespace
}  // namespace kv
