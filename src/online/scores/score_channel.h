#pragma once

#include <functional>

#include "online/online_settings.h"
#include "online/scores/score_protocol.h"

namespace kv {

/// Carries a request to the score service. The answer comes in a later frame, on the main loop.
using ScoreChannel = std::function<void(const ScoreRequest&, std::function<void(const ScoreAnswer&)>)>;

/// To a kvflight-server. A request goes over TLS, or in the clear if the server is on this machine and has none.
ScoreChannel RemoteScoreChannel(const ServerAddress& server, const std::string& certificateFile);

}  // namespace kv
