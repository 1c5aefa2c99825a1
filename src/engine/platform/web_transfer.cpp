/*
 * Carries out a web request with libcurl, one exchange per address. `Transfer` checks the address,
 * runs an `Exchange`, and for a redirect changes its own copy of the request and goes round again,
 * so each new address meets the same checks and shares one deadline. An `Exchange` gathers the
 * body through a curl callback and is woken by a stop request. Failures come back as a response
 * with status 0 and a message.
 */
#include "engine/platform/web_transfer.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>

namespace kv {
namespace {

using Clock = std::chrono::steady_clock;

template <auto Release>
struct Releaser {
  void operator()(auto* handle) const { Release(handle); }
};

// Two addresses share an origin when scheme, host and port all match. This decides whether headers
// may follow a redirect.
struct Origin {
  std::string scheme;
  std::string host;
  std::string port;

  bool operator==(const Origin&) const = default;
};

/// Empty for what is no address.
Origin OriginOf(const std::string& url) {
  const std::unique_ptr<CURLU, Releaser<curl_url_cleanup>> parsed(curl_url());
  // A zero byte would cut the text short for curl, and only the part before it would be judged.
  if (url.find('\0') != std::string::npos || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0)) return {};
  const auto part = [&parsed](CURLUPart which) {
    char* text = nullptr;
    // The default port is filled in, so an HTTPS address without a port equals the same one with
    // port 443.
    curl_url_get(parsed.get(), which, &text, CURLU_DEFAULT_PORT);
    const std::unique_ptr<char, Releaser<curl_free>> owner(text);
    return std::string(text ? text : "");
  };
  return {part(CURLUPART_SCHEME), part(CURLUPART_HOST), part(CURLUPART_PORT)};
}

WebResponse Failure(std::string error) { return {0, {}, std::move(error)}; }

/// One request and its answer. Redirects are followed by the caller, so that each passes the same checks.
class Exchange {
 public:
  Exchange(const WebRequest& request, Clock::duration timeLeft) : request_(request) {
    const long milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(timeLeft).count();
    Set(CURLOPT_URL, request.url.c_str());
    Set(CURLOPT_PROTOCOLS_STR, "http,https");
    Set(CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    Set(CURLOPT_NOSIGNAL, 1L);
    Set(CURLOPT_QUICK_EXIT, 1L);  // never wait for a name lookup that hangs
    // To curl, zero means no limit, so a deadline that has already passed becomes 1 ms.
    Set(CURLOPT_TIMEOUT_MS, std::max(milliseconds, 1L));
    Set(CURLOPT_WRITEFUNCTION, &Exchange::Receive);
    Set(CURLOPT_WRITEDATA, this);
    if (!request.certificateFile.empty()) Set(CURLOPT_CAINFO, request.certificateFile.c_str());
    SetHeadersAndBody();
  }

  WebResponse Run(const std::stop_token& stop) {
    const CURLcode result = Perform(stop);
    if (result != CURLE_OK) return Failure(tooLarge_ ? "The answer is too large" : curl_easy_strerror(result));
    long status = 0;
    curl_easy_getinfo(easy_.get(), CURLINFO_RESPONSE_CODE, &status);
    // A 404 keeps its body and gets the error `HTTP status 404`; a 204 gets no error.
    return {static_cast<int>(status), std::move(body_),
            status / 100 == 2 ? "" : "HTTP status " + std::to_string(status)};
  }

  /// Empty unless the answer was a redirect.
  std::string RedirectUrl() const {
    const char* url = nullptr;
    curl_easy_getinfo(easy_.get(), CURLINFO_REDIRECT_URL, &url);
    return url ? url : "";
  }

 private:
  void Set(CURLoption option, auto value) { curl_easy_setopt(easy_.get(), option, value); }

  void SetHeadersAndBody() {
    for (const auto& [name, value] : request_.headers) {
      headers_.reset(curl_slist_append(headers_.release(), (name + ": " + value).c_str()));
    }
    Set(CURLOPT_HTTPHEADER, headers_.get());
    if (request_.method != WebRequest::Method::Post) return;
    Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request_.body.size()));
    // curl does not copy the body here, so the request must outlive the exchange. The size set
    // above lets the body hold zero bytes.
    Set(CURLOPT_POSTFIELDS, request_.body.data());
  }

  CURLcode Perform(const std::stop_token& stop) {
    constexpr int kPollMilliseconds = 500;
    const std::unique_ptr<CURLM, Releaser<curl_multi_cleanup>> multi(curl_multi_init());
    // Declared after `multi`, so it is unregistered before that handle goes. A wakeup also ends a
    // poll that begins just after it, so a stop does not wait out the 500 ms.
    const std::stop_callback wake(stop, [&multi] { curl_multi_wakeup(multi.get()); });
    curl_multi_add_handle(multi.get(), easy_.get());
    int count = 0;
    while (!stop.stop_requested() && curl_multi_perform(multi.get(), &count) == CURLM_OK && count > 0) {
      curl_multi_poll(multi.get(), nullptr, 0, kPollMilliseconds, nullptr);
    }
    const CURLMsg* message = curl_multi_info_read(multi.get(), &count);
    // No message means that the loop ended before the transfer did, as after a stop.
    const CURLcode result = message ? message->data.result : CURLE_ABORTED_BY_CALLBACK;
    curl_multi_remove_handle(multi.get(), easy_.get());
    return result;
  }

  static std::size_t Receive(char* data, std::size_t, std::size_t size, void* context) {
    auto& exchange = *static_cast<Exchange*>(context);
    // Taking fewer bytes than offered makes curl end the transfer, and the flag lets `Run` name
    // the reason. A body of exactly `maxBytes` still fits.
    if (exchange.body_.size() + size > exchange.request_.maxBytes) {
      exchange.tooLarge_ = true;
      return 0;
    }
    exchange.body_.append(data, size);
    return size;
  }

  const WebRequest& request_;
  std::unique_ptr<curl_slist, Releaser<curl_slist_free_all>> headers_;
  // Declared after `headers_`, so the handle is cleaned up before the list it points to.
  std::unique_ptr<CURL, Releaser<curl_easy_cleanup>> easy_{curl_easy_init()};
  std::string body_;
  bool tooLarge_ = false;
};

bool HasBrokenHeader(const WebRequest& request) {
  // A line break would end the header early and let the rest pass as another one.
  return std::ranges::any_of(request.headers, [](const auto& header) {
    return (header.first + header.second).find_first_of("\r\n") != std::string::npos;
  });
}

void Redirect(WebRequest& request, int status, const std::string& url) {
  constexpr int kTemporaryRedirect = 307;
  // 301, 302 and 303 turn a POST into a GET, which sends no body; 307 and 308 repeat the method
  // and the body.
  if (status < kTemporaryRedirect) request.method = WebRequest::Method::Get;
  if (OriginOf(url) != OriginOf(request.url)) request.headers.clear();
  request.url = url;
}

}  // namespace

WebResponse Transfer(const WebRequest& request, const std::stop_token& stop) {
  // A local static is initialised once even when several workers arrive together; the others wait
  // for it.
  [[maybe_unused]] static const CURLcode started = curl_global_init(CURL_GLOBAL_DEFAULT);
  if (HasBrokenHeader(request)) return Failure("A header holds a line break");

  const Clock::time_point deadline =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(request.timeoutSeconds));
  WebRequest current = request;
  // With `maxRedirects` 4 this makes up to five exchanges.
  for (int redirects = 0; redirects <= request.maxRedirects; ++redirects) {
    const Origin origin = OriginOf(current.url);
    if (origin.scheme != "http" && origin.scheme != "https") return Failure("Not a web address");
    if (request.allows && !request.allows(origin.scheme, origin.host)) return Failure("The address is not allowed");
    Exchange exchange(current, deadline - Clock::now());
    WebResponse response = exchange.Run(stop);
    const std::string next = exchange.RedirectUrl();
    if (response.status / 100 != 3 || next.empty()) return response;
    if (origin.scheme == "https" && OriginOf(next).scheme != "https") {
      return Failure("Redirected to an insecure address");
    }
    Redirect(current, response.status, next);
  }
  return Failure("Too many redirects");
}

}  // namespace kv
