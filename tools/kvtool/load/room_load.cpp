/*
 * Measures how a room server bears a full room: it starts a server process, connects many clients
 * from this process, lets them stream and call for a while, and compares losses, latency, CPU and
 * memory with fixed targets. A few threads step the clients, while the calling thread directs the
 * run through the shared atomics of Progress. Each client keeps its own plain counters, which are
 * added up only after the threads have been joined. Sending starts once each client has seen
 * everyone's object, so the cost of joining stays out of the figures.
 */
#include "kvtool/load/room_load.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <functional>
#include <numeric>
#include <thread>

#include "common/child_process.h"
#include "common/temporary_folder.h"
#include "online/rooms/room_client.h"

namespace kv::tool {
namespace {

constexpr uint8_t kPlayerLimit = 255;
constexpr std::string_view kRoom = "load";
constexpr size_t kThreads = 3;
constexpr std::chrono::milliseconds kPollInterval{8};
constexpr uint32_t kCallIntervalMs = 2000;
constexpr double kSettleLimitSeconds = 20;

constexpr int kMaxP99Ms = 100;
constexpr double kMaxServerCores = 1;
constexpr double kMaxServerMegabytes = 100;

/// How many messages took each whole number of milliseconds; the last entry holds all that took longer.
using Latencies = std::array<int64_t, 2000>;

/// What the clients have done, all together.
struct Progress {
  // Set and cleared by RunRoomLoad; clients stay connected and keep polling while it is false.
  std::atomic<bool> sending = false;
  // Clients that have counted as many objects as the room has players.
  std::atomic<int> settled = 0;
  std::atomic<int64_t> callsSent = 0;
  std::atomic<int64_t> callsReceived = 0;
};

/// A player who sends what a flying one does: the stream ten times a second, and a call now and then.
class LoadClient : private RoomListener, private RoomObjectListener {
 public:
  LoadClient(const ServerAddress& server, int index, int roomSize, Progress& progress)
      : index_(index), roomSize_(roomSize), progress_(progress) {
    client_.SetPlayerName("load " + std::to_string(index));
    client_.Connect(server, "load");
  }

  void Step() {
    if (progress_.sending && object_) Send(RoomClient::StreamClock());
    client_.Poll();
  }

  Latencies latencies{};
  int64_t statesSent = 0;
  int64_t statesReceived = 0;
  std::atomic<bool> refusedAsFull = false;

 private:
  // Sends at most one state and one call per step. Both schedules advance by whole intervals
  // rather than from `now`, so a late step shifts nothing and a backlog is worked off one step at
  // a time.
  void Send(uint32_t now) {
    constexpr auto kStateIntervalMs = static_cast<uint32_t>(kStateSendInterval.count());
    // The first send spreads the clients evenly over the interval, so that they don't all send at
    // once. Client 25 of 100 makes its first call 2000 * 25 / 100 = 500 ms after it starts.
    if (statesSent == 0 && nextState_ == 0) {
      nextState_ = now + kStateIntervalMs * index_ / roomSize_;
      nextCall_ = now + kCallIntervalMs * index_ / roomSize_;
    }
    if (now >= nextState_) {
      constexpr std::array<float, 11> kAircraftState{};
      // Only a state that the client accepted counts as due at the others.
      statesSent += client_.SendState(*object_, kAircraftState) ? 1 : 0;
      nextState_ += kStateIntervalMs;
    }
    if (now >= nextCall_) {
      // The send time gives the receiver the latency, and the running number lets it notice a gap
      // or a repeat.
      const std::array<CallArgument, 2> arguments{static_cast<int32_t>(now), callsSent_++};
      // Counted before the call goes out, so that no receipt can be counted ahead of its call.
      ++progress_.callsSent;
      client_.Call(*object_, kAllPlayers, "GearStateChanged", arguments);
      nextCall_ += kCallIntervalMs;
    }
  }

  void Record(uint32_t sentAt) {
    // Sender and receiver share this process's clock, so the difference needs no correction. A
    // message that took 37 ms adds one to entry 37, and one that took 5 s adds one to entry 1999.
    ++latencies[std::min<size_t>(RoomClient::StreamClock() - sentAt, latencies.size() - 1)];
  }
  void CountObject() {
    // Comparing for equality makes a client settle just once. In a room of 5 that happens at its
    // own object and four others.
    if (++objectCount_ == roomSize_) ++progress_.settled;
  }

  // Each client first tries to join. If that fails for any reason but a full room it creates the
  // room, and if another client was quicker to create it, it joins again. RoomFull ends the
  // exchange.
  void OnServerReached() override { client_.JoinRoom(kRoom); }
  void OnCreateRefused(RoomRefusal /*refusal*/) override { client_.JoinRoom(kRoom); }
  void OnJoinRefused(RoomRefusal refusal) override {
    refusedAsFull = refusal == RoomRefusal::RoomFull;
    if (!refusedAsFull) client_.CreateRoom(kRoom, kPlayerLimit);
  }
  void OnRoomEntered(bool /*created*/) override {
    object_ = client_.CreateObject({std::string(kNetworkedPlayerTemplate)});
    CountObject();
  }
  void OnObjectCreated(NetworkObjectId /*object*/, const NetworkObjectSpawn& /*spawn*/) override { CountObject(); }
  void OnCall(NetworkObjectId object, std::string_view /*name*/, std::span<const CallArgument> arguments) override {
    // One that comes twice or out of turn doesn't count, and so shows as lost.
    if (std::get<int32_t>(arguments[1]) != callsFrom_[object.owner]++) return;
    Record(static_cast<uint32_t>(std::get<int32_t>(arguments[0])));
    ++progress_.callsReceived;
  }
  void OnState(NetworkObjectId /*object*/, uint32_t sentAt, std::span<const float> /*values*/) override {
    Record(sentAt);
    ++statesReceived;
  }

  int index_;
  int roomSize_;
  Progress& progress_;
  RoomClient client_{*this, *this, RoomLink::Upkeep::Caller};
  std::optional<NetworkObjectId> object_;
  int objectCount_ = 0;
  int32_t callsSent_ = 0;
  std::map<PlayerId, int32_t> callsFrom_;
  uint32_t nextState_ = 0;
  uint32_t nextCall_ = 0;
};

// Thread 0 steps clients 0, 3, 6 and so on, thread 1 steps 1, 4, 7, so no client is stepped by two
// threads. The deque must not change while they run.
std::vector<std::jthread> StepOnThreads(std::deque<LoadClient>& clients) {
  std::vector<std::jthread> threads;
  for (size_t first = 0; first < kThreads; ++first) {
    threads.emplace_back([&clients, first](const std::stop_token& stop) {
      while (!stop.stop_requested()) {
        const auto start = std::chrono::steady_clock::now();
        for (size_t index = first; index < clients.size(); index += kThreads) clients[index].Step();
        // A round that took longer than the interval is followed by the next without a pause.
        std::this_thread::sleep_until(start + kPollInterval);
      }
    });
  }
  return threads;
}

// Asks the condition at least twice, also after it has come true, so one with side effects must
// bear repeating.
bool WaitUntil(const std::function<bool()>& condition) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(kSettleLimitSeconds);
  while (!condition() && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(kPollInterval);
  return condition();
}

bool IsOneMoreRefused(const ServerAddress& server) {
  // Its own Progress keeps the extra client out of the run's counts.
  Progress progress;
  LoadClient extra(server, kPlayerLimit, kPlayerLimit, progress);
  return WaitUntil([&] {
    // No thread steps this client, so the waiting itself drives it.
    extra.Step();
    return extra.refusedAsFull.load();
  });
}

// Adds the histograms entry by entry, turns the sum into running totals and finds the first that
// reaches 99% of all messages. With 1000 messages, 985 of them within 12 ms and 6 more at 13 ms,
// the total first passes 990 at 13. With no messages it gives 0.
int Percentile99(const std::deque<LoadClient>& clients) {
  Latencies total{};
  for (const LoadClient& client : clients) std::ranges::transform(total, client.latencies, total.begin(), std::plus());
  std::partial_sum(total.begin(), total.end(), total.begin());
  return static_cast<int>(std::ranges::lower_bound(total, total.back() * 99 / 100) - total.begin());
}

double ShareOfStatesDelivered(const std::deque<LoadClient>& clients) {
  double due = 0;
  double received = 0;
  for (const LoadClient& client : clients) {
    // Each state is due at everyone but its sender: 50 clients with 100 states each make 50 * 100
    // * 49 = 245000.
    due += static_cast<double>(client.statesSent * (std::ssize(clients) - 1));
    received += static_cast<double>(client.statesReceived);
  }
  return due > 0 ? received / due : 1;
}

}  // namespace

Data RunRoomLoad(int clients, double seconds) {
  const TemporaryFolder state;
  const ServerProcess server(state.Path());
  const ServerAddress address{"127.0.0.1", server.Port()};

  Progress progress;
  std::deque<LoadClient> players;
  for (int index = 0; index < clients; ++index) players.emplace_back(address, index, clients, progress);
  // Declared after the players, so that an exception stops and joins the threads before the
  // clients go.
  std::vector<std::jthread> threads = StepOnThreads(players);
  if (!WaitUntil([&] { return progress.settled == clients; })) throw std::runtime_error("not every client got in");
  // Only a full room can refuse one more. Otherwise this stays empty, which AsBool(true) below
  // lets pass.
  const Data refused = clients == kPlayerLimit ? Data(IsOneMoreRefused(address)) : Data();

  const double cpuBefore = server.CpuSeconds();
  progress.sending = true;
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  progress.sending = false;
  const double cores = (server.CpuSeconds() - cpuBefore) / seconds;

  // A step that saw `sending` just before it was cleared may still send, so this lets the last
  // messages out and in.
  std::this_thread::sleep_for(2 * kStateSendInterval);
  // A call is expected back from every client, its sender included: 3 calls among 10 clients make
  // 30 receipts.
  const auto lostCalls = [&] { return progress.callsSent * clients - progress.callsReceived; };
  WaitUntil([&] { return lostCalls() == 0; });
  // Destroying a jthread stops and joins it; only then may this thread read the clients' plain
  // counters.
  threads.clear();

  const int p99 = Percentile99(players);
  // The share of states delivered is reported but doesn't decide whether the run passed.
  const bool passed = lostCalls() == 0 && p99 <= kMaxP99Ms && cores < kMaxServerCores &&
                      server.PeakMegabytes() < kMaxServerMegabytes && refused.AsBool(true);
  return Data::Map({{"clients", clients},
                    {"calls", progress.callsReceived.load()},
                    {"lost_calls", lostCalls()},
                    {"states_delivered", ShareOfStatesDelivered(players)},
                    {"p99_ms", p99},
                    {"server_cpu", cores},
                    {"server_mb", server.PeakMegabytes()},
                    {"one_more_refused", refused},
                    {"passed", passed}});
}

}  // namespace kv::tool
