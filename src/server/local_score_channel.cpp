/*
 * Answers score requests in process: a job fills in a shared answer, which a second callback then
 * hands to the caller.
 */
#include "server/local_score_channel.h"

#include "engine/core/jobs.h"
#include "engine/core/log.h"
#include "server/score_service.h"

namespace kv {
namespace {

/// Opens its database at the first request, and so off the main thread.
class LocalScores {
 public:
  explicit LocalScores(std::string databaseFile) : databaseFile_(std::move(databaseFile)) {}

  ScoreAnswer Handle(const ScoreRequest& request) {
    const std::scoped_lock lock(mutex_);
    try {
      // If opening throws, service_ stays empty, so the next request tries again. The lock keeps
      // two jobs from opening it twice.
      if (!service_) service_.emplace(databaseFile_, [](std::string_view line) { LogInfo("[Scores] {}", line); });
      return service_->Handle(request);
    } catch (const std::runtime_error& failure) {
      return ScoreAnswer::Failure(0, failure.what());
    }
  }

 private:
  std::string databaseFile_;
  std::mutex mutex_;
  std::optional<ScoreService> service_;
};

}  // namespace

ScoreChannel LocalScoreChannel(std::string databaseFile) {
  const auto scores = std::make_shared<LocalScores>(std::move(databaseFile));
  return [scores](const ScoreRequest& request, const std::function<void(const ScoreAnswer&)>& done) {
    const auto answer = std::make_shared<ScoreAnswer>();
    // The captures keep the service and the answer alive after the channel or the caller's request
    // has gone.
    Jobs::Run([scores, request, answer] { *answer = scores->Handle(request); }, [answer, done] { done(*answer); });
  };
}

}  // namespace kv
