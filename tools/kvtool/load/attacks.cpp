#include "kvtool/load/attacks.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <regex>

#include "common/child_process.h"
#include "common/temporary_folder.h"
#include "engine/core/log.h"
#include "kvtool/load/attacks_kinds.h"
#include "kvtool/load/named.h"

namespace kv::tool {
namespace {

using std::chrono::milliseconds;
using Seconds = std::chrono::duration<double>;

constexpr int kMaxJoinMs = 1000;
constexpr int kMaxStateGapMs = 1000;
constexpr double kMaxServerMegabytes = 120;
/// From the attack's start: a silent client is given up after some seconds of silence, and the rest sooner.
constexpr int kMaxOffenderDropMs = 12000;

constexpr milliseconds kPairStepInterval{5};
constexpr double kPairEnterSeconds = 15;
constexpr Seconds kCallsInFlight{3};

int Ms(AttackClock::duration duration) { return static_cast<int>(duration / milliseconds(1)); }

/// Who the server dropped in a window, and why, as its log says.
struct Drops {
  struct Drop {
    std::string who;
    std::string cause;
    AttackClock::time_point heard;
  };
  std::vector<Drop> list;
  std::map<std::string, std::string> names;  // by address
};

std::optional<std::pair<std::string, std::string>> DroppedAddressAndCause(const std::string& line) {
  constexpr std::string_view kDropped = " dropped ";
  const size_t at = line.find(kDropped);
  if (at == std::string::npos) return std::nullopt;
  const std::string rest = line.substr(at + kDropped.size());
  const size_t colon = rest.find(": ");
  if (colon == std::string::npos) return std::nullopt;
  return std::pair(rest.substr(0, colon), rest.substr(colon + 2));
}

Drops ReadDrops(const std::vector<ServerWatch::Line>& all, size_t windowStart, const AttackContext& context) {
  static const std::regex kJoined(R"re("([^"]*)" at ([0-9.]+:[0-9]+) joined ")re");
  Drops drops;
  for (size_t index = 0; index < all.size(); ++index) {
    const std::string& text = all[index].text;
    std::smatch joined;
    if (std::regex_search(text, joined, kJoined)) drops.names[joined[2]] = joined[1];
    if (index < windowStart) continue;
    if (const auto dropped = DroppedAddressAndCause(text)) {
      const auto name = drops.names.find(dropped->first);
      const bool raw = context.offenderAddresses.contains(dropped->first) || name == drops.names.end();
      drops.list.push_back({raw ? dropped->first : name->second, dropped->second, all[index].heard});
      continue;
    }
    // A server may refuse a handshake rather than drop a connection; any line that names a raw socket counts.
    for (const std::string& address : context.offenderAddresses) {
      const size_t at = text.find(address);
      if (at == std::string::npos) continue;
      const size_t colon = text.find(": ", at + address.size());
      drops.list.push_back({address, colon == std::string::npos ? text : text.substr(colon + 2), all[index].heard});
    }
  }
  return drops;
}

void AddOnce(std::vector<std::string>& list, const std::string& item) {
  if (std::ranges::find(list, item) == list.end()) list.push_back(item);
}

}  // namespace

std::string_view AttackName(Attack attack) {
  switch (attack) {
    case Attack::SilentReaders: return "silent readers";
    case Attack::Stall: return "stall";
    case Attack::ReorderGap: return "reorder gap";
    case Attack::FanIn: return "fan-in";
    case Attack::HalfOpen: return "half-open";
  }
  return "";
}

std::optional<Attack> AttackNamed(std::string_view name) { return NamedAmong(kAllAttacks, AttackName, name); }

AttackScale AttackScale::Short() {
  AttackScale scale;
  scale.seconds = 4;
  scale.settleSeconds = 2;
  scale.gapClients = 2;
  return scale;
}

std::vector<std::string> AttackOutcome::Failures() const {
  std::vector<std::string> failures;
  if (joinMs > kMaxJoinMs) failures.push_back(fmt::format("a newcomer took {} ms to get into a room", joinMs));
  if (worstStateGapMs > kMaxStateGapMs) {
    failures.push_back(fmt::format("the well-behaved players went {} ms without a state", worstStateGapMs));
  }
  if (lostCalls > 0) failures.push_back(fmt::format("{} calls between the well-behaved players were lost", lostCalls));
  for (const std::string& cause : otherCauses) failures.push_back("dropped though it behaved: " + cause);
  if (offendersDropped < offenders) {
    failures.push_back(fmt::format("only {} of {} offenders were dropped", offendersDropped, offenders));
  } else if (offenders > 0 && offenderDropMs > kMaxOffenderDropMs) {
    failures.push_back(fmt::format("the last offender was dropped {} ms into the attack", offenderDropMs));
  }
  if (serverPeakMegabytes >= kMaxServerMegabytes) {
    failures.push_back(fmt::format("the server's memory reached {:.0f} MB", serverPeakMegabytes));
  }
  return failures;
}

bool AttackOutcome::Passed() const { return Failures().empty(); }

Data AttackOutcome::ToData() const {
  return Data::Map({{"attack", attack},
                    {"seconds", seconds},
                    {"join_ms", joinMs},
                    {"worst_state_gap_ms", worstStateGapMs},
                    {"lost_calls", lostCalls},
                    {"offenders", offenders},
                    {"offenders_dropped", offendersDropped},
                    {"offender_drop_ms", offenderDropMs},
                    {"attackers", attackers},
                    {"attackers_dropped", attackersDropped},
                    {"others_dropped", othersDropped},
                    {"causes", causes},
                    {"other_causes", otherCauses},
                    {"server_start_mb", serverStartMegabytes},
                    {"server_peak_mb", serverPeakMegabytes},
                    {"passed", Passed()}});
}

class AttackRange::Impl {
 public:
  Impl() {
    Replace(ann_, "Ann", "Bea");
    Replace(bea_, "Bea", "Ann");
    pairThread_ = std::jthread([this](const std::stop_token& stop) { StepPair(stop); });
    if (!EnsurePair()) throw std::runtime_error("the well-behaved players could not get in");
    const std::scoped_lock lock(pairMutex_);
    ann_->StartCalling();
    bea_->StartCalling();
  }

  ~Impl() { pairThread_ = {}; }

  AttackOutcome Run(Attack attack, const AttackScale& scale) {
    if (!EnsurePair()) throw std::runtime_error("the well-behaved players could not get in again");
    const AttackClock::time_point start = AttackClock::now();
    int32_t annFrom = 0;
    int32_t beaFrom = 0;
    {
      const std::scoped_lock lock(pairMutex_);
      ann_->ResetFigures(start);
      bea_->ResetFigures(start);
      annFrom = ann_->CallsSent();
      beaFrom = bea_->CallsSent();
      pairLost_.clear();
    }
    const size_t firstLine = watch_.LineCount();
    const double megabytesBefore = watch_.TakePeakMegabytes();

    AttackContext context{server_.Port(), server_.Pid(), watch_, probe_, scale};
    RunAttackClients(attack, context);
    Settle(context, start, firstLine, scale);
    probe_.WaitForCurrent();
    const AttackClock::time_point end = AttackClock::now();
    context.kept.clear();

    AttackOutcome outcome;
    outcome.attack = AttackName(attack);
    outcome.seconds = Seconds(end - start).count();
    for (const JoinProbe::Join& join : probe_.JoinsFrom(start))
      outcome.joinMs = std::max(outcome.joinMs, Ms(join.took));
    outcome.lostCalls = LostCalls(annFrom, beaFrom, end, outcome);
    outcome.serverPeakMegabytes = watch_.TakePeakMegabytes();
    outcome.serverStartMegabytes = megabytesBefore;
    const Drops drops = ReadDrops(watch_.LinesFrom(0), firstLine, context);
    for (const Drops::Drop& drop : drops.list) {
      LogInfo("{}: {} dropped after {} ms: {}", outcome.attack, drop.who, Ms(drop.heard - start), drop.cause);
    }
    Judge(context, drops, start, outcome);
    return outcome;
  }

 private:
  void Replace(std::unique_ptr<CalmPlayer>& player, std::string_view name, std::string partner) {
    auto fresh = std::make_unique<CalmPlayer>(server_.Port(), name, std::move(partner), watch_);
    if (player) fresh->TakeOver(*player);
    player = std::move(fresh);
  }

  static bool Gone(CalmPlayer& player) {
    return player.Lost() || player.Client().GetState() == RoomClient::State::Idle;
  }

  void StepPair(const std::stop_token& stop) {
    while (!stop.stop_requested()) {
      const AttackClock::time_point now = AttackClock::now();
      {
        const std::scoped_lock lock(pairMutex_);
        for (CalmPlayer* player : {ann_.get(), bea_.get()}) {
          player->Step(now);
          if (player->Lost()) AddOnce(pairLost_, player->Client().PlayerName() + ": " + *player->Lost());
        }
      }
      std::this_thread::sleep_until(now + kPairStepInterval);
    }
  }

  /// Brings back a player who lost the connection in the last attack, so that the next one starts from a calm room.
  bool EnsurePair() {
    {
      const std::scoped_lock lock(pairMutex_);
      // One still on its way in is left to arrive: replacing it would leave its handshake unfinished.
      if (Gone(*ann_)) {
        Replace(ann_, "Ann", "Bea");
        bea_->PartnerReconnected();
      }
      if (Gone(*bea_)) {
        Replace(bea_, "Bea", "Ann");
        ann_->PartnerReconnected();
      }
    }
    const auto end = AttackClock::now() + Seconds(kPairEnterSeconds);
    while (AttackClock::now() < end) {
      {
        const std::scoped_lock lock(pairMutex_);
        if (ann_->HearsPartner() && bea_->HearsPartner()) return true;
      }
      std::this_thread::sleep_for(kPairStepInterval);
    }
    return false;
  }

  /// Waits for the offenders to be dropped, as long as that may take, and at least the scale's settle time.
  void Settle(const AttackContext& context, AttackClock::time_point start, size_t firstLine, const AttackScale& scale) {
    const auto least =
        AttackClock::now() + std::chrono::duration_cast<AttackClock::duration>(Seconds(scale.settleSeconds));
    const auto most = start + milliseconds(kMaxOffenderDropMs) + kCallsInFlight;
    while (AttackClock::now() < least || AttackClock::now() < most) {
      if (AttackClock::now() >= least) {
        AttackOutcome probe;
        Judge(context, ReadDrops(watch_.LinesFrom(0), firstLine, context), start, probe);
        if (probe.offendersDropped == probe.offenders) return;
      }
      std::this_thread::sleep_for(milliseconds(100));
    }
  }

  int64_t LostCalls(int32_t annFrom, int32_t beaFrom, AttackClock::time_point end, AttackOutcome& outcome) {
    int32_t annTo = 0;
    int32_t beaTo = 0;
    {
      const std::scoped_lock lock(pairMutex_);
      annTo = ann_->CallsSent();
      beaTo = bea_->CallsSent();
      outcome.worstStateGapMs = Ms(std::max(ann_->WorstStateGap(end), bea_->WorstStateGap(end)));
    }
    const auto missing = [&] {
      const std::scoped_lock lock(pairMutex_);
      return bea_->Missing(annFrom, annTo) + ann_->Missing(beaFrom, beaTo);
    };
    for (const auto limit = AttackClock::now() + kCallsInFlight; missing() > 0 && AttackClock::now() < limit;) {
      std::this_thread::sleep_for(milliseconds(20));
    }
    return missing();
  }

  void Judge(const AttackContext& context, const Drops& drops, AttackClock::time_point start, AttackOutcome& outcome) {
    std::set<std::string> offendersDropped;
    std::set<std::string> attackersDropped;
    for (const Drops::Drop& drop : drops.list) {
      if (context.offenders.contains(drop.who) || context.offenderAddresses.contains(drop.who)) {
        if (offendersDropped.insert(drop.who).second) {
          outcome.offenderDropMs = std::max(outcome.offenderDropMs, Ms(drop.heard - start));
        }
        AddOnce(outcome.causes, drop.cause);
      } else if (context.attackers.contains(drop.who)) {
        attackersDropped.insert(drop.who);
      } else {
        AddOnce(outcome.othersDropped, drop.who);
        AddOnce(outcome.otherCauses, drop.who + ": " + drop.cause);
      }
    }
    std::vector<std::string> lost = context.othersLost;
    {
      const std::scoped_lock lock(pairMutex_);
      lost.insert(lost.end(), pairLost_.begin(), pairLost_.end());
    }
    for (const std::string& each : lost) {
      AddOnce(outcome.othersDropped, each.substr(0, each.find(':')));
      AddOnce(outcome.otherCauses, each);
    }
    outcome.offenders = static_cast<int>(context.offenders.size() + context.offenderAddresses.size());
    outcome.offendersDropped = static_cast<int>(offendersDropped.size());
    if (outcome.offendersDropped < outcome.offenders) outcome.offenderDropMs = -1;
    outcome.attackers = static_cast<int>(context.attackers.size());
    outcome.attackersDropped = static_cast<int>(attackersDropped.size());
  }

  TemporaryFolder state_;
  ServerProcess server_{state_.Path()};
  ServerWatch watch_{server_.Pid(), state_ / "log.txt"};
  JoinProbe probe_{server_.Port(), watch_};
  std::mutex pairMutex_;
  std::unique_ptr<CalmPlayer> ann_;
  std::unique_ptr<CalmPlayer> bea_;
  std::vector<std::string> pairLost_;
  std::jthread pairThread_;
};

AttackRange::AttackRange() : impl_(std::make_unique<Impl>()) {}

AttackRange::~AttackRange() = default;

AttackOutcome AttackRange::Run(Attack attack, const AttackScale& scale) { return impl_->Run(attack, scale); }

}  // namespace kv::tool
