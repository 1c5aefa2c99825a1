/*
 * Starts the online services and writes analytics events to a local file. `Initialize` checks the
 * server setting in a posted job and adds the shared `AnalyticsState`, without which analytics is
 * unavailable. Events are kept only after `StartDataCollection` as well.
 */
#include "online/online_services.h"

#include <ctime>
#include <fstream>

#include "engine/core/jobs.h"
#include "engine/core/log.h"
#include "engine/scene/engine.h"
#include "online/online_settings.h"

namespace kv {
namespace {

/// Present in the engine from the moment the online services have started.
struct AnalyticsState : System {
  std::string environment;
  bool collecting = false;
};

AnalyticsState* FindState() { return Engine::Current() ? Engine::Current()->Find<AnalyticsState>() : nullptr; }

}  // namespace

void OnlineServices::Initialize(std::string environment, std::function<void(const std::string&)> done) {
  Jobs::Post([environment = std::move(environment), done = std::move(done)] {
    const std::string& server = OnlineSettings::Current().server;
    // Returning here adds no state, so after a bad address on the first start analytics stays
    // unavailable. A repeated start reuses the state: it changes the environment but keeps
    // `collecting`.
    if (!server.empty() && !ServerAddress::Parse(server)) return done("\"" + server + "\" is not HOST[:PORT]");
    (FindState() ? *FindState() : Engine::Current()->Add<AnalyticsState>()).environment = environment;
    done("");
  });
}

bool Analytics::IsAvailable() { return FindState() != nullptr; }

void Analytics::StartDataCollection() {
  if (AnalyticsState* state = FindState()) state->collecting = true;
}

void Analytics::SendEvent(std::string_view name, const Data& parameters) {
  const AnalyticsState* state = FindState();
  // Events sent too early are dropped, not queued.
  if (!state || !state->collecting) return;
  const Data event = Data::Map(
      {{"event", name}, {"time", std::time(nullptr)}, {"environment", state->environment}, {"parameters", parameters}});
  const std::string path = OnlineSettings::Current().ProfileFile("analytics.jsonl");
  // Appends one line per event; `std::endl` flushes, so a failed write shows in this test.
  if (!(std::ofstream(path, std::ios::app) << event.Dump() << std::endl))
    LogWarning("[Analytics] can't write {}", path);
}

}  // namespace kv
