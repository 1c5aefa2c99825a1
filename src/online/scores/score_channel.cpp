/*
 * Builds a channel that posts each request with the player's token and passes on the answer,
 * trying plain HTTP first only for a loopback server without a certificate file.
 */
#include "online/scores/score_channel.h"

#include "engine/platform/web.h"

namespace kv {
namespace {

constexpr float kTimeoutSeconds = 8;
constexpr size_t kMaxAnswerBytes = 32 * 1024;

WebRequest MakeWebRequest(const std::string& origin, const std::string& certificateFile, const ScoreRequest& request) {
  WebRequest web;
  web.url = origin + request.path;
  web.method = WebRequest::Method::Post;
  web.headers = {{"Authorization", "Bearer " + request.token}, {"Content-Type", "application/json"}};
  web.body = request.body;
  web.timeoutSeconds = kTimeoutSeconds;
  web.maxBytes = kMaxAnswerBytes;
  // No redirect is followed, so the token is not sent on to another address.
  web.maxRedirects = 0;
  web.certificateFile = certificateFile;
  return web;
}

}  // namespace

ScoreChannel RemoteScoreChannel(const ServerAddress& server, const std::string& certificateFile) {
  return [server, certificateFile](const ScoreRequest& request, const std::function<void(const ScoreAnswer&)>& done) {
    const auto deliver = [done](const WebResponse& response) {
      // Status 0 brings no HTTP body, so its error text is wrapped as JSON and readers find it
      // where a service error would be.
      done(response.status == 0 ? ScoreAnswer::Failure(0, response.error)
                                : ScoreAnswer{response.status, response.body});
    };
    const WebRequest secure = MakeWebRequest("https://" + server.ToString(), certificateFile, request);
    // A remote host never gets the token in the clear, and a certificate file demands TLS even on
    // this machine.
    if (!IsLoopbackHost(server.host) || !certificateFile.empty()) {
      Web::Send(secure, deliver);
      return;
    }
    // A TLS server hangs up on plain HTTP at once, whereas a plain one would keep a TLS greeting waiting.
    Web::Send(MakeWebRequest("http://" + server.ToString(), "", request),
              [secure, deliver](const WebResponse& response) {
                // An HTTP answer, even an error, is final; only a failed exchange is tried again
                // over TLS.
                if (response.status != 0) return deliver(response);
                Web::Send(secure, deliver);
              });
  };
}

}  // namespace kv
