/*
 * Runs the room and score servers in one process until SIGTERM or SIGINT. The options fill one
 * settings object, from which the room server is started first; the port it really got is then
 * given to the score server. The main thread only waits for a signal, and leaving that wait
 * destroys both servers before the stop is logged. A failure to start ends the process with status
 * 1.
 */
#include <fmt/chrono.h>

#include <CLI/CLI.hpp>
#include <csignal>
#include <filesystem>

#include "online/online_settings.h"
#include "server/room_server.h"
#include "server/score_server.h"

namespace kv {
namespace {

void WriteLog(std::string_view line) { fmt::print(stderr, "{:%F %T} {}\n", fmt::gmtime(std::time(nullptr)), line); }

/// Both services, on one port number.
struct Servers {
  std::unique_ptr<RoomServer> rooms;
  std::unique_ptr<ScoreServer> scores;
};

Servers StartServers(const ScoreServerSettings& wanted) {
  // A port that is free for UDP may be taken for TCP, so finding any free one can take a few tries.
  constexpr int kTriesForAnyPort = 10;
  // With port 0, a taken TCP port costs one try: the room server is destroyed with `servers` and
  // the next pass gets a new port. A fixed port gets a single try.
  for (int tries = wanted.port == 0 ? kTriesForAnyPort : 1; tries > 0; --tries) {
    Servers servers{RoomServer::Start(wanted.address, wanted.port, WriteLog), nullptr};
    if (!servers.rooms) break;
    ScoreServerSettings settings = wanted;
    settings.port = servers.rooms->Port();
    servers.scores = ScoreServer::Start(settings, WriteLog);
    if (servers.scores) return servers;
  }
  throw std::runtime_error(fmt::format("can't listen on {}:{}", wanted.address, wanted.port));
}

void Serve(const ScoreServerSettings& settings) {
  // Blocked before any thread starts, so that only the wait below receives them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  const Servers servers = StartServers(settings);
  if (settings.certificateFile.empty() && !IsLoopbackHost(settings.address)) {
    WriteLog("no --certificate: players on other machines can join rooms, but will not sign in to the scores");
  }
  // Printed once both servers listen, with the real port even if 0 was asked for. The flush lets a
  // program reading through a pipe see it at once.
  fmt::print("listening on {}:{}\n", settings.address, servers.rooms->Port());
  std::fflush(stdout);

  int signal = 0;
  sigwait(&stopSignals, &signal);
}

}  // namespace
}  // namespace kv

int main(int argc, char** argv) {
  kv::ScoreServerSettings settings;
  settings.port = kv::kDefaultServerPort;
  std::string stateFolder = "kvflight-server-state";

  CLI::App app("The Korvale Flight server: rooms over UDP and scores over TCP, on one port number.");
  // Defaults are captured as each option is added, so the settings must hold theirs before this.
  app.option_defaults()->always_capture_default();
  app.add_option("--listen", settings.address, "The IPv4 address to listen on; 0.0.0.0 for all");
  app.add_option("--port", settings.port, "The port; 0 takes a free one");
  app.add_option("--state", stateFolder, "The folder that keeps the scores");
  auto* certificate = app.add_option("--certificate", settings.certificateFile, "PEM certificate, for scores over TLS");
  // Each of the two options requires the other, so a certificate without its key is a usage error.
  certificate->needs(app.add_option("--key", settings.keyFile, "The certificate's private key")->needs(certificate));
  CLI11_PARSE(app, argc, argv);

  try {
    std::filesystem::create_directories(stateFolder);
    settings.databaseFile = stateFolder + "/scores.sqlite";
    kv::Serve(settings);
  } catch (const std::exception& failure) {
    kv::WriteLog(failure.what());
    return 1;
  }
  kv::WriteLog("stopped");
  return 0;
}
