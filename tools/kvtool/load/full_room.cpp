#include "kvtool/load/full_room.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <deque>
#include <functional>
#include <map>
#include <numeric>
#include <regex>
#include <set>
#include <thread>

#include "common/child_process.h"
#include "common/temporary_folder.h"
#include "engine/core/log.h"
#include "kvtool/load/attacks_raw.h"
#include "kvtool/load/attacks_watch.h"
#include "kvtool/load/named.h"
#include "online/rooms/room_client.h"
#include "server/room_service.h"

namespace kv::tool {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using Seconds = std::chrono::duration<double>;

constexpr std::string_view kFullRoom = "full";
constexpr std::string_view kOtherRoom = "elsewhere";
/// As the raw clients of the attacks give it.
constexpr std::string_view kVersion = "attacks";
constexpr uint8_t kPlayerLimit = 255;

constexpr size_t kResidentThreads = 3;
constexpr milliseconds kPollInterval{8};
constexpr milliseconds kCrowdInterval{5};
constexpr uint32_t kToAllIntervalMs = 1000;
constexpr uint32_t kToOneIntervalMs = 500;
constexpr double kEnterSeconds = 90;
constexpr milliseconds kProbeInterval{1000};
constexpr milliseconds kProbeLimit{5000};
constexpr Seconds kSettle{3};
constexpr Seconds kCallsInFlight{5};

constexpr int kMaxNewcomerMs = 1000;
constexpr int kMaxStateGapMs = 1000;
/// From the moment an offender goes past what it may send.
constexpr int kMaxOverBudgetDropMs = 3000;
/// A client that stops reading is given up some seconds after the server finds that it holds too much for it.
constexpr int kMaxDeafDropMs = 12000;
constexpr double kMaxServerMegabytes = 120;

constexpr double kSlowCallsPerSecond = 45;
constexpr double kFastCallsPerSecond = 70;
constexpr size_t kSmallArgumentBytes = 40;
/// Two of them make a call of nearly the largest packet a client may send.
constexpr size_t kLargeArgumentBytes = 235;
constexpr double kObjectChurnPerSecond = 40;
constexpr double kOutsiderTriesPerSecond = 20;
/// Calls to all at once: as many as one player may send each receiver at once.
constexpr double kAtBudgetBurst = 44;

void AddOnce(std::vector<std::string>& list, const std::string& item) {
  if (std::ranges::find(list, item) == list.end()) list.push_back(item);
}

int Ms(Clock::duration duration) { return static_cast<int>(duration / milliseconds(1)); }

/// How many calls took each whole number of milliseconds; the last entry holds all that took longer.
using Latencies = std::array<int64_t, 10000>;

/// What every well-behaved player knows: whether to send, and from when the figures count.
struct Book {
  std::atomic<bool> sending = false;
  Clock::time_point from;
};

/// A well-behaved player: states ten times a second, a numbered call to all once a second, and two a second to the
/// next player by number. It checks that every call it should get from the others comes once and in order.
class Resident : private RoomListener, private RoomObjectListener {
 public:
  Resident(uint16_t port, int index, int count, const Book& book)
      : index_(index), count_(count), book_(book), nextAll_(count), nextOne_(count), okAll_(count), lastState_(count) {
    client_.SetPlayerName(Name(index));
    client_.Connect({"127.0.0.1", port}, kVersion);
  }

  static std::string Name(int index) { return fmt::format("Calm{}", index); }

  void Step() {
    if (book_.sending && object_) Send(RoomClient::StreamClock());
    client_.Poll();
  }

  bool Settled() const { return object_ && objectsSeen_ >= count_; }
  void StartFigures(Clock::time_point from) { std::ranges::fill(lastState_, from); }

  /// Calls of the others to this one that never came, given how many each sent.
  int64_t Missing(const std::deque<Resident>& all) const {
    int64_t missing = 0;
    for (int sender = 0; sender < count_; ++sender) {
      const Resident& other = all[static_cast<size_t>(sender)];
      missing += other.sentAll_ - okAll_[static_cast<size_t>(sender)];
      if ((sender + 1) % count_ == index_) missing += other.sentOne_ - okOne_;
    }
    return missing;
  }
  Clock::duration WorstStateGap(Clock::time_point now) const {
    Clock::duration worst = worstGap_;
    for (size_t sender = 0; sender < lastState_.size(); ++sender) {
      // The server sends nobody their own.
      if (std::cmp_not_equal(sender, index_)) worst = std::max(worst, now - lastState_[sender]);
    }
    return worst;
  }
  int64_t Repeated() const { return repeated_; }
  const std::optional<std::string>& Lost() const { return lost_; }

  Latencies latencies{};

 private:
  void Send(uint32_t now) {
    constexpr auto kStateIntervalMs = static_cast<uint32_t>(kStateSendInterval.count());
    if (!scheduled_) {
      // Spread over the room, as players who came at different times are.
      nextState_ = now + kStateIntervalMs * index_ / count_;
      nextAll_Call_ = now + kToAllIntervalMs * index_ / count_;
      nextOneCall_ = now + kToOneIntervalMs * index_ / count_;
      scheduled_ = true;
    }
    if (now >= nextState_) {
      constexpr std::array<float, 11> kFlying{0, 500, 0, 0, 0, 0, 1, 2400, 0, 0, 0};
      client_.SendState(*object_, kFlying);
      nextState_ += kStateIntervalMs;
    }
    if (now >= nextAll_Call_) {
      const std::array<CallArgument, 2> arguments{static_cast<int32_t>(now), sentAll_++};
      client_.Call(*object_, kAllPlayers, "All", arguments);
      nextAll_Call_ += kToAllIntervalMs;
    }
    if (now >= nextOneCall_) {
      // One that can't reach its receiver is still sent, and so shows as missing.
      const std::array<CallArgument, 2> arguments{static_cast<int32_t>(now), sentOne_++};
      if (const auto next = Find(Name((index_ + 1) % count_))) client_.Call(*object_, *next, "One", arguments);
      nextOneCall_ += kToOneIntervalMs;
    }
  }

  std::optional<PlayerId> Find(const std::string& name) {
    if (const auto known = ids_.find(name); known != ids_.end()) return known->second;
    for (const auto& [id, player] : client_.Room().players) {
      if (player.name == name) return ids_[name] = id;
    }
    return std::nullopt;
  }

  /// The number of a well-behaved player, from its name; -1 for anyone else.
  int IndexOf(PlayerId player) {
    if (const auto known = indexes_.find(player); known != indexes_.end()) return known->second;
    const auto found = client_.Room().players.find(player);
    if (found == client_.Room().players.end()) return -1;
    int index = -1;
    if (found->second.name.starts_with("Calm")) index = std::stoi(found->second.name.substr(4));
    if (index >= count_) index = -1;
    return indexes_[player] = index;
  }

  void OnServerReached() override { client_.JoinRoom(kFullRoom); }
  void OnCreateRefused(RoomRefusal /*refusal*/) override { client_.JoinRoom(kFullRoom); }
  void OnJoinRefused(RoomRefusal refusal) override {
    if (refusal != RoomRefusal::RoomFull) client_.CreateRoom(kFullRoom, kPlayerLimit);
  }
  void OnRoomEntered(bool /*created*/) override {
    object_ = client_.CreateObject({std::string(kNetworkedPlayerTemplate)});
    ++objectsSeen_;
  }
  void OnServerUnreachable(std::string_view cause) override { lost_ = std::string(cause); }
  void OnServerLost(std::string_view cause) override { lost_ = std::string(cause); }
  void OnObjectCreated(NetworkObjectId object, const NetworkObjectSpawn& /*spawn*/) override {
    if (IndexOf(object.owner) >= 0) ++objectsSeen_;
  }
  void OnCall(NetworkObjectId object, std::string_view name, std::span<const CallArgument> arguments) override {
    const int sender = IndexOf(object.owner);
    if (sender < 0 || arguments.size() != 2) return;
    const auto* sentAt = std::get_if<int32_t>(&arguments[0]);
    const auto* number = std::get_if<int32_t>(&arguments[1]);
    if (!sentAt || !number) return;
    const auto at = static_cast<size_t>(sender);
    int32_t* next = nullptr;
    int64_t* ok = nullptr;
    if (name == "All") {
      next = &nextAll_[at];
      ok = &okAll_[at];
    } else if (name == "One" && (sender + 1) % count_ == index_) {
      next = &nextOne_[at];
      ok = &okOne_;
    } else {
      ++repeated_;
      return;
    }
    // One that comes twice or out of turn doesn't count, and so shows as missing.
    if (*number == *next) {
      ++*ok;
      ++latencies[std::min<size_t>(RoomClient::StreamClock() - static_cast<uint32_t>(*sentAt), latencies.size() - 1)];
    } else {
      ++repeated_;
    }
    *next = std::max(*next, *number + 1);
  }
  void OnState(NetworkObjectId object, uint32_t /*sentAt*/, std::span<const float> /*values*/) override {
    const int sender = IndexOf(object.owner);
    if (sender < 0 || !book_.sending) return;
    const Clock::time_point now = Clock::now();
    Clock::time_point& last = lastState_[static_cast<size_t>(sender)];
    worstGap_ = std::max(worstGap_, now - last);
    last = now;
  }

  const int index_;
  const int count_;
  const Book& book_;
  RoomClient client_{*this, *this, RoomLink::Upkeep::Caller};
  std::optional<NetworkObjectId> object_;
  int objectsSeen_ = 0;
  bool scheduled_ = false;
  uint32_t nextState_ = 0;
  uint32_t nextAll_Call_ = 0;
  uint32_t nextOneCall_ = 0;
  int32_t sentAll_ = 0;
  int32_t sentOne_ = 0;
  std::vector<int32_t> nextAll_;
  std::vector<int32_t> nextOne_;
  std::vector<int64_t> okAll_;
  int64_t okOne_ = 0;
  int64_t repeated_ = 0;
  std::vector<Clock::time_point> lastState_;
  Clock::duration worstGap_{};
  std::map<std::string, PlayerId> ids_;
  std::map<PlayerId, int> indexes_;
  std::optional<std::string> lost_;
};

std::vector<std::jthread> StepOnThreads(std::deque<Resident>& residents) {
  std::vector<std::jthread> threads;
  for (size_t first = 0; first < kResidentThreads; ++first) {
    threads.emplace_back([&residents, first](const std::stop_token& stop) {
      while (!stop.stop_requested()) {
        const auto start = Clock::now();
        for (size_t index = first; index < residents.size(); index += kResidentThreads) residents[index].Step();
        std::this_thread::sleep_until(start + kPollInterval);
      }
    });
  }
  return threads;
}

/// A member of the crowd on the game's own client: in the full room with an object, polled by the row.
class CrowdMember : private RoomListener, private RoomObjectListener {
 public:
  CrowdMember(uint16_t port, std::string name) {
    client_.SetPlayerName(name);
    client_.Connect({"127.0.0.1", port}, kVersion);
  }
  bool Entered() const { return object_.has_value(); }
  RoomClient& Client() { return client_; }
  const std::optional<NetworkObjectId>& Object() const { return object_; }
  std::optional<PlayerId> Find(std::string_view name) const {
    for (const auto& [id, player] : client_.Room().players) {
      if (player.name == name) return id;
    }
    return std::nullopt;
  }

 private:
  void OnServerReached() override { client_.JoinRoom(kFullRoom); }
  void OnRoomEntered(bool /*created*/) override {
    object_ = client_.CreateObject({std::string(kNetworkedPlayerTemplate)});
  }

  RoomClient client_{*this, *this, RoomLink::Upkeep::Caller};
  std::optional<NetworkObjectId> object_;
};

/// A newcomer once a second: connects, greets and asks for a room. It times the answer.
class Probe : private RoomListener, private RoomObjectListener {
 public:
  /// `full`: asks for the full room and waits to be refused; otherwise asks for another room, making it if need be.
  Probe(uint16_t port, bool full)
      : full_(full), thread_([this, port](const std::stop_token& stop) {
          for (int number = 1; !stop.stop_requested(); ++number) {
            const Clock::time_point start = Clock::now();
            Try(port, number, stop);
            std::this_thread::sleep_until(start + kProbeInterval);
          }
        }) {}
  ~Probe() { thread_ = {}; }

  /// The slowest answer of those that started at `from` or later; the limit when one never came.
  int SlowestMs(Clock::time_point from) const {
    const std::scoped_lock lock(mutex_);
    int slowest = 0;
    for (const auto& [start, took] : tries_) {
      if (start >= from) slowest = std::max(slowest, took);
    }
    return slowest;
  }
  int Tries(Clock::time_point from) const {
    const std::scoped_lock lock(mutex_);
    return static_cast<int>(std::ranges::count_if(tries_, [&](const auto& each) { return each.first >= from; }));
  }

 private:
  void Try(uint16_t port, int number, const std::stop_token& stop) {
    answered_ = false;
    const Clock::time_point start = Clock::now();
    {
      RoomClient client(*this, *this, RoomLink::Upkeep::Caller);
      client_ = &client;
      client.SetPlayerName(fmt::format("{}{}", full_ ? "Knock" : "Newcomer", number));
      client.Connect({"127.0.0.1", port}, kVersion);
      while (!answered_ && Clock::now() - start < kProbeLimit && !stop.stop_requested()) {
        client.Poll();
        std::this_thread::sleep_for(milliseconds(1));
      }
      client_ = nullptr;
    }
    const int took = answered_ ? Ms(answeredAt_ - start) : Ms(kProbeLimit);
    const std::scoped_lock lock(mutex_);
    tries_.emplace_back(start, took);
  }

  void Answer() {
    if (!answered_) answeredAt_ = Clock::now();
    answered_ = true;
  }
  void OnServerReached() override { client_->JoinRoom(full_ ? kFullRoom : kOtherRoom); }
  void OnJoinRefused(RoomRefusal refusal) override {
    if (full_ && refusal == RoomRefusal::RoomFull) return Answer();
    if (!full_) client_->CreateRoom(kOtherRoom, kPlayerLimit);
  }
  void OnCreateRefused(RoomRefusal /*refusal*/) override { client_->JoinRoom(kOtherRoom); }
  // A newcomer who gets into the full room was answered too, though not as it should have been.
  void OnRoomEntered(bool /*created*/) override { Answer(); }

  const bool full_;
  RoomClient* client_ = nullptr;
  bool answered_ = false;
  Clock::time_point answeredAt_;
  mutable std::mutex mutex_;
  std::vector<std::pair<Clock::time_point, int>> tries_;
  std::jthread thread_;
};

/// Whom the server dropped, and why, as its log says; by name where it named them at their arrival.
struct Drop {
  std::string who;
  std::string cause;
  Clock::time_point heard;
};

std::vector<Drop> ReadDrops(const std::vector<ServerWatch::Line>& lines) {
  static const std::regex kJoined(R"re("([^"]*)" at ([0-9.]+:[0-9]+) joined ")re");
  static const std::regex kDropped(R"re( dropped ([0-9.]+:[0-9]+): (.*)$)re");
  std::map<std::string, std::string> names;
  std::vector<Drop> drops;
  for (const ServerWatch::Line& line : lines) {
    std::smatch match;
    if (std::regex_search(line.text, match, kJoined)) names[match[2]] = match[1];
    if (std::regex_search(line.text, match, kDropped)) {
      const auto name = names.find(match[1]);
      drops.push_back({name == names.end() ? std::string(match[1]) : name->second, match[2], line.heard});
    }
  }
  return drops;
}

/// The longest of the rounds that the server logged as long since `from`, and the longest of its life at its end.
std::pair<int, int> Rounds(const std::vector<ServerWatch::Line>& lines, Clock::time_point from) {
  static const std::regex kLong(R"re(a round took ([0-9]+) ms)re");
  static const std::regex kLongest(R"re(longest round ([0-9]+) ms)re");
  int worst = 0;
  int longest = -1;
  for (const ServerWatch::Line& line : lines) {
    std::smatch match;
    if (line.heard >= from && std::regex_search(line.text, match, kLong)) worst = std::max(worst, std::stoi(match[1]));
    if (std::regex_search(line.text, match, kLongest)) longest = std::stoi(match[1]);
  }
  return {worst, longest};
}

int Percentile99(const std::deque<Resident>& residents) {
  Latencies total{};
  for (const Resident& resident : residents) {
    std::ranges::transform(total, resident.latencies, total.begin(), std::plus());
  }
  std::partial_sum(total.begin(), total.end(), total.begin());
  if (total.back() == 0) return 0;
  return static_cast<int>(std::ranges::lower_bound(total, total.back() * 99 / 100) - total.begin());
}

/// The crowd of one row, and what it must be judged by.
class Crowd {
 public:
  Crowd(CrowdRow row, const CrowdScale& scale, uint16_t port) : row_(row), scale_(scale), port_(port) {}

  /// Brings the crowd into the full room; false when they could not all get in.
  bool Enter() {
    const Clock::time_point end = Clock::now() + std::chrono::duration_cast<Clock::duration>(Seconds(kEnterSeconds));
    const int count = scale_.crowd;
    // Of the deaf half, half still send heartbeats.
    const int heartbeaters = count / 4;
    if (row_ == CrowdRow::Objects || row_ == CrowdRow::Deaf) {
      const int raw = row_ == CrowdRow::Objects ? count : heartbeaters;
      for (int index = 1; index <= raw; ++index) {
        const std::string name = fmt::format("{}{}", row_ == CrowdRow::Objects ? "Churn" : "Numb", index);
        RawRoomClient& client = raw_.emplace_back(port_);
        if (!client.Enter(name, kFullRoom, Seconds(end - Clock::now()).count())) return false;
        PacketWriter writer;
        const NetworkObjectSpawn spawn{std::string(kNetworkedPlayerTemplate)};
        for (uint8_t slot = 0; slot < (row_ == CrowdRow::Objects ? 2 : 1); ++slot) {
          client.SendReliable(writer.Begin(ClientMessage::CreateObject, slot, spawn).Bytes());
        }
        client.Service();
        offenders_.insert(name);
        if (row_ == CrowdRow::Deaf) deaf_.insert(name);
      }
    }
    const int members = row_ == CrowdRow::Objects ? 0 : row_ == CrowdRow::Deaf ? count - heartbeaters : count;
    for (int index = 1; index <= members; ++index) {
      std::string name = fmt::format("Crowd{}", index);
      if (row_ == CrowdRow::Deaf)
        name = fmt::format("{}{}", index <= count / 2 - heartbeaters ? "Deaf" : "Loud", index);
      if (row_ == CrowdRow::AtBudget) name = fmt::format("Budget{}", index);
      members_.emplace_back(port_, name);
      if (row_ != CrowdRow::Baseline && row_ != CrowdRow::Outsiders && row_ != CrowdRow::AtBudget) {
        offenders_.insert(name);
      }
      if (name.starts_with("Deaf")) deaf_.insert(name);
    }
    while (Clock::now() < end && !std::ranges::all_of(members_, &CrowdMember::Entered)) {
      for (CrowdMember& member : members_) member.Client().Poll();
      for (RawRoomClient& client : raw_) client.Service();
      std::this_thread::sleep_for(kCrowdInterval);
    }
    if (row_ == CrowdRow::Outsiders) EnterOutsiders(end);
    return std::ranges::all_of(members_, &CrowdMember::Entered);
  }

  /// Does the row's thing until `end`. `start` is when it began.
  void Run(Clock::time_point start, Clock::time_point end) {
    const Seconds half = (end - start) / 2;
    offenceFrom_ = row_ == CrowdRow::OneTarget ? start + std::chrono::duration_cast<Clock::duration>(half) : start;
    const std::vector<CallArgument> small{std::string(kSmallArgumentBytes, 's')};
    const std::vector<CallArgument> large{std::string(kLargeArgumentBytes, 'l'), std::string(kLargeArgumentBytes, 'L')};
    double callsDue = 0;
    double churnDue = 0;
    double triesDue = 0;
    Clock::time_point last = start;
    Clock::time_point nextHeartbeat = start;
    PacketWriter writer;
    const NetworkObjectSpawn spawn{std::string(kNetworkedPlayerTemplate)};
    for (Clock::time_point now = Clock::now(); now < end; now = Clock::now()) {
      const double seconds = std::min(Seconds(now - last).count(), 0.05);
      last = now;
      const bool fast = now - start >= half;
      switch (row_) {
        case CrowdRow::OneTarget:
        case CrowdRow::AllSmall:
        case CrowdRow::AllLarge:
        case CrowdRow::Deaf: {
          callsDue += seconds * (fast && row_ != CrowdRow::AllLarge && row_ != CrowdRow::Deaf ? kFastCallsPerSecond
                                                                                              : kSlowCallsPerSecond);
          const bool toOne = row_ == CrowdRow::OneTarget;
          const auto& arguments = row_ == CrowdRow::AllLarge || row_ == CrowdRow::Deaf ? large : small;
          for (; callsDue >= 1; callsDue -= 1) {
            for (CrowdMember& member : members_) {
              if (deaf_.contains(member.Client().PlayerName()) || !member.Entered()) continue;
              const auto target = toOne ? member.Find(Resident::Name(0)) : std::optional<PlayerId>(kAllPlayers);
              if (target) member.Client().Call(*member.Object(), *target, "Noise", arguments);
            }
          }
          break;
        }
        case CrowdRow::Objects:
          churnDue += seconds * kObjectChurnPerSecond;
          for (; churnDue >= 1; churnDue -= 1) {
            for (RawRoomClient& client : raw_) {
              client.SendReliable(writer.Begin(ClientMessage::DestroyObject, uint8_t{1}).Bytes());
              client.SendReliable(writer.Begin(ClientMessage::CreateObject, uint8_t{1}, spawn).Bytes());
            }
          }
          break;
        case CrowdRow::Outsiders:
          triesDue += seconds * kOutsiderTriesPerSecond;
          for (; triesDue >= 1; triesDue -= 1) {
            for (RawRoomClient& outsider : raw_) {
              if (outsider.Heard(ServerMessage::Welcome))
                outsider.SendReliable(writer.Begin(ClientMessage::JoinRoom, kFullRoom).Bytes());
            }
          }
          break;
        case CrowdRow::AtBudget: {
          // All that the budget allows at once, and then just under its rate.
          const double perSecond = RoomService::kRelayedPerSecond / kPlayerLimit - 0.1;
          callsDue += std::exchange(burstSent_, true) ? seconds * perSecond : kAtBudgetBurst;
          for (; callsDue >= 1; callsDue -= 1) {
            for (CrowdMember& member : members_) member.Client().Call(*member.Object(), kAllPlayers, "Noise", small);
          }
          break;
        }
        case CrowdRow::Baseline: break;
      }
      for (CrowdMember& member : members_) {
        if (!deaf_.contains(member.Client().PlayerName())) member.Client().Poll();
      }
      if (row_ == CrowdRow::Deaf) {
        // They still say they are there, but never read: nothing the server sent them is acknowledged.
        if (now >= nextHeartbeat) {
          for (RawRoomClient& client : raw_) client.SendDatagram(HeartbeatDatagram(client.Peer()));
          nextHeartbeat = now + kHeartbeatInterval;
        }
      } else {
        for (RawRoomClient& client : raw_) client.Service();
      }
      std::this_thread::sleep_for(kCrowdInterval);
    }
  }

  /// Who must be dropped, and from when.
  struct Judged {
    std::set<std::string> offenders;
    std::set<std::string> deaf;
    Clock::time_point offenceFrom;

    const std::set<std::string>& Offenders() const { return offenders; }
    bool IsDeaf(const std::string& name) const { return deaf.contains(name); }
    Clock::time_point OffenceFrom() const { return offenceFrom; }
  };
  Judged Judgement() const { return {offenders_, deaf_, offenceFrom_}; }

 private:
  void EnterOutsiders(Clock::time_point end) {
    // A few at a time: a crowd of handshakes at once would only see the oldest crowded out.
    constexpr int kHandshakesAtOnce = 40;
    PacketWriter writer;
    std::vector<bool> greeted;
    while (Clock::now() < end &&
           (std::ssize(raw_) < scale_.outsiders || !std::ranges::all_of(greeted, std::identity()))) {
      if (std::ranges::all_of(greeted, std::identity())) {
        for (int count = 0; count < kHandshakesAtOnce && std::ssize(raw_) < scale_.outsiders; ++count) {
          raw_.emplace_back(port_);
          greeted.push_back(false);
        }
      }
      for (size_t index = 0; index < raw_.size(); ++index) {
        raw_[index].Service();
        if (greeted[index] || !raw_[index].Connected()) continue;
        raw_[index].SendReliable(
            writer.Begin(ClientMessage::Hello, kRoomProtocolVersion, std::string_view(kVersion)).Bytes());
        raw_[index].SendReliable(writer.Begin(ClientMessage::SetName, fmt::format("Out{}", index + 1)).Bytes());
        greeted[index] = true;
      }
      std::this_thread::sleep_for(kCrowdInterval);
    }
  }

  const CrowdRow row_;
  const CrowdScale& scale_;
  const uint16_t port_;
  std::deque<CrowdMember> members_;
  std::deque<RawRoomClient> raw_;
  std::set<std::string> offenders_;
  std::set<std::string> deaf_;
  Clock::time_point offenceFrom_;
  bool burstSent_ = false;
};

}  // namespace

std::string_view CrowdRowName(CrowdRow row) {
  switch (row) {
    case CrowdRow::Baseline: return "baseline";
    case CrowdRow::OneTarget: return "one target";
    case CrowdRow::AllSmall: return "all small";
    case CrowdRow::AllLarge: return "all large";
    case CrowdRow::Deaf: return "deaf";
    case CrowdRow::Objects: return "objects";
    case CrowdRow::Outsiders: return "outsiders";
    case CrowdRow::AtBudget: return "at budget";
  }
  return "";
}

std::optional<CrowdRow> CrowdRowNamed(std::string_view name) { return NamedAmong(kAllCrowdRows, CrowdRowName, name); }

CrowdScale CrowdScale::Small() {
  CrowdScale scale;
  scale.calm = 12;
  scale.crowd = 8;
  scale.outsiders = 20;
  scale.seconds = 4;
  return scale;
}

Data RunCrowdRow(CrowdRow row, const CrowdScale& scale) {
  const TemporaryFolder state;
  ServerProcess server(state.Path());
  ServerWatch watch(server.Pid(), state / "log.txt");
  const uint16_t port = server.Port();

  Book book;
  // They come a few at a time, as players do, rather than all in one handshake storm.
  constexpr int kArrivalsAtOnce = 40;
  std::deque<Resident> residents;
  std::vector<std::jthread> threads;
  for (int index = 0; index < scale.calm; ++index) {
    if (index % kArrivalsAtOnce == 0 && index > 0) {
      threads.clear();
      for (int step = 0; step < 25; ++step) {
        for (Resident& resident : residents) resident.Step();
        std::this_thread::sleep_for(kPollInterval);
      }
    }
    residents.emplace_back(port, index, scale.calm, book);
  }
  threads = StepOnThreads(residents);
  const auto settled = [&] { return std::ranges::all_of(residents, &Resident::Settled); };
  for (const auto end = Clock::now() + Seconds(kEnterSeconds); !settled() && Clock::now() < end;) {
    std::this_thread::sleep_for(kPollInterval);
  }
  if (!settled()) throw std::runtime_error("the well-behaved players could not all get in");

  // The figures count from when they start sending; they keep that up while the crowd comes in and does its thing.
  book.from = Clock::now();
  for (Resident& resident : residents) resident.StartFigures(book.from);
  book.sending = true;
  const Probe elsewhere(port, false);
  std::optional<Probe> knocking;

  std::optional<Crowd> present(std::in_place, row, scale, port);
  if (!present->Enter()) throw std::runtime_error("the crowd could not get in");
  if (scale.calm + scale.crowd >= kPlayerLimit) knocking.emplace(port, true);
  const Clock::time_point start = Clock::now();
  const double cpuBefore = server.CpuSeconds();
  present->Run(start, start + std::chrono::duration_cast<Clock::duration>(Seconds(scale.seconds)));
  // They leave once their time is up, rather than linger unread.
  const Crowd::Judged crowd = present->Judgement();
  present.reset();
  const double cores = (server.CpuSeconds() - cpuBefore) / Seconds(Clock::now() - start).count();
  std::this_thread::sleep_for(kSettle);
  book.sending = false;
  const Clock::time_point stopped = Clock::now();
  const auto missing = [&] {
    int64_t sum = 0;
    for (const Resident& resident : residents) sum += resident.Missing(residents);
    return sum;
  };
  for (const auto end = Clock::now() + kCallsInFlight; missing() > 0 && Clock::now() < end;) {
    std::this_thread::sleep_for(milliseconds(20));
  }
  const Clock::time_point end = Clock::now();
  threads.clear();

  int worstGapMs = 0;
  int64_t repeated = 0;
  std::vector<std::string> residentsLost;
  for (const Resident& resident : residents) {
    worstGapMs = std::max(worstGapMs, Ms(resident.WorstStateGap(stopped)));
    repeated += resident.Repeated();
  }
  const int64_t lost = missing();
  const int newcomerMs = elsewhere.SlowestMs(start);
  const int refusalMs = knocking ? knocking->SlowestMs(start) : -1;
  const double peakMegabytes = server.PeakMegabytes();
  knocking.reset();

  server.Stop(SIGTERM);
  std::this_thread::sleep_for(milliseconds(100));
  const std::vector<ServerWatch::Line> lines = watch.LinesFrom(0);
  const auto [worstRoundMs, longestRoundMs] = Rounds(lines, start);

  std::vector<std::string> calmDropped;
  std::vector<std::string> causes;
  std::set<std::string> offendersDropped;
  int overBudgetDropMs = 0;
  int deafDropMs = 0;
  int othersDropped = 0;
  std::vector<std::string> othersCauses;
  for (const Drop& drop : ReadDrops(lines)) {
    if (drop.heard < book.from) continue;
    if (crowd.Offenders().contains(drop.who)) {
      if (!offendersDropped.insert(drop.who).second) continue;
      const int took = Ms(drop.heard - crowd.OffenceFrom());
      int& slowest = crowd.IsDeaf(drop.who) ? deafDropMs : overBudgetDropMs;
      slowest = std::max(slowest, took);
      const std::string cause =
          fmt::format("{}: {}", drop.who.substr(0, drop.who.find_first_of("0123456789")), drop.cause);
      if (std::ranges::find(causes, cause) == causes.end()) causes.push_back(cause);
    } else if (drop.who.starts_with("Calm") || drop.who.starts_with("Newcomer") || drop.who.starts_with("Knock") ||
               drop.who.starts_with("Budget")) {
      calmDropped.push_back(drop.who + ": " + drop.cause);
    } else {
      ++othersDropped;
      AddOnce(othersCauses, drop.cause);
    }
  }
  for (size_t index = 0; index < residents.size(); ++index) {
    const std::string name = Resident::Name(static_cast<int>(index));
    if (residents[index].Lost() &&
        std::ranges::none_of(calmDropped, [&](const std::string& each) { return each.starts_with(name + ":"); })) {
      calmDropped.push_back(name + ": " + *residents[index].Lost());
    }
  }
  const int offenders = static_cast<int>(crowd.Offenders().size());
  const bool allDropped = static_cast<int>(offendersDropped.size()) == offenders;
  const bool full = scale.calm + scale.crowd >= kPlayerLimit;
  const bool passed = lost == 0 && repeated == 0 && calmDropped.empty() && worstGapMs <= kMaxStateGapMs &&
                      newcomerMs <= kMaxNewcomerMs && (!full || refusalMs <= kMaxNewcomerMs) && allDropped &&
                      overBudgetDropMs <= kMaxOverBudgetDropMs && deafDropMs <= kMaxDeafDropMs &&
                      peakMegabytes < kMaxServerMegabytes;
  return Data::Map(
      {{"row", CrowdRowName(row)},
       {"players", scale.calm + scale.crowd},
       {"seconds", Seconds(end - start).count()},
       {"lost_calls", lost},
       {"repeated_calls", repeated},
       {"calm_dropped", static_cast<int64_t>(calmDropped.size())},
       {"calm_causes",
        std::vector<std::string>(calmDropped.begin(), calmDropped.begin() + std::min<size_t>(calmDropped.size(), 5))},
       {"worst_state_gap_ms", worstGapMs},
       {"p99_call_ms", Percentile99(residents)},
       {"newcomer_ms", newcomerMs},
       {"newcomers", elsewhere.Tries(start)},
       {"full_room_refusal_ms", refusalMs},
       {"offenders", offenders},
       {"others_dropped", othersDropped},
       {"others_causes", othersCauses},
       {"offenders_dropped", static_cast<int64_t>(offendersDropped.size())},
       {"over_budget_drop_ms", overBudgetDropMs},
       {"deaf_drop_ms", deafDropMs},
       {"causes", causes},
       {"server_cpu", cores},
       {"worst_round_ms", worstRoundMs},
       {"longest_round_ms", longestRoundMs},
       {"server_peak_mb", peakMegabytes},
       {"passed", passed}});
}

}  // namespace kv::tool
