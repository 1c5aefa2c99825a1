#include "kvtool/load/attacks_players.h"

#include <algorithm>

namespace kv::tool {
namespace {

using std::chrono::milliseconds;

constexpr milliseconds kCallInterval{200};
constexpr milliseconds kMemberPollInterval{2};
constexpr milliseconds kProbeInterval{1000};
constexpr milliseconds kProbePollInterval{1};
/// A newcomer who isn't in by then counts as this slow, and gives up.
constexpr milliseconds kProbeLimit{5000};
constexpr std::string_view kCallName = "Count";

}  // namespace

RoomMember::RoomMember(uint16_t port, std::string_view name, bool makeObject) : makeObject_(makeObject) {
  client_.SetPlayerName(name);
  client_.Connect({"127.0.0.1", port}, kAttackVersion);
}

void RoomMember::OnRoomEntered(bool /*created*/) {
  if (makeObject_) object_ = client_.CreateObject({std::string(kNetworkedPlayerTemplate)});
}

std::optional<PlayerId> RoomMember::Find(std::string_view name) const {
  for (const auto& [id, player] : client_.Room().players) {
    if (player.name == name) return id;
  }
  return std::nullopt;
}

bool EnterAll(std::span<RoomMember* const> members, double limitSeconds) {
  const auto end = AttackClock::now() + std::chrono::duration<double>(limitSeconds);
  const auto entered = [&] {
    return std::ranges::all_of(members, [](RoomMember* member) { return member->InRoom() && member->HasObject(); });
  };
  while (!entered() && AttackClock::now() < end) {
    for (RoomMember* member : members) member->Client().Poll();
    std::this_thread::sleep_for(kMemberPollInterval);
  }
  return entered();
}

CalmPlayer::CalmPlayer(uint16_t port, std::string_view name, std::string partner, const ServerWatch& watch)
    : RoomMember(port, name, true), partner_(std::move(partner)), watch_(watch) {}

void CalmPlayer::Step(AttackClock::time_point now) {
  client_.Poll();
  if (!object_ || !InRoom()) return;
  if (now >= nextState_) {
    constexpr std::array<float, 11> kFlying{0, 500, 0, 0, 0, 0, 1, 2400, 0, 0, 0};
    client_.SendState(*object_, kFlying);
    nextState_ = now + kStateSendInterval;
  }
  if (calling_ && now >= nextCall_) {
    // A call that can't reach the partner is still a call sent, and so shows as missing.
    const std::array<CallArgument, 1> number{callsSent_++};
    if (const auto partner = Find(partner_)) client_.Call(*object_, *partner, kCallName, number);
    nextCall_ = now + kCallInterval;
  }
}

void CalmPlayer::ResetFigures(AttackClock::time_point now) {
  lastState_ = now;
  worstGap_ = {};
}

AttackClock::duration CalmPlayer::WorstStateGap(AttackClock::time_point now) const {
  return std::max(worstGap_, watch_.Running(lastState_, now));
}

int64_t CalmPlayer::Missing(int32_t from, int32_t to) const {
  int64_t missing = 0;
  for (int32_t number = from; number < to; ++number) {
    missing += std::cmp_less(number, inOrder_.size()) && inOrder_[static_cast<size_t>(number)] ? 0 : 1;
  }
  return missing;
}

void CalmPlayer::TakeOver(const CalmPlayer& before) {
  callsSent_ = before.callsSent_;
  inOrder_ = before.inOrder_;
  calling_ = before.calling_;
  lastState_ = before.lastState_;
  worstGap_ = before.worstGap_;
}

void CalmPlayer::OnCall(NetworkObjectId object, std::string_view name, std::span<const CallArgument> arguments) {
  const auto* number = arguments.size() == 1 ? std::get_if<int32_t>(&arguments[0]) : nullptr;
  if (name != kCallName || !number || *number < 0 || Find(partner_) != object.owner) return;
  const auto index = static_cast<size_t>(*number);
  if (inOrder_.size() <= index) inOrder_.resize(index + 1);
  inOrder_[index] = !lastCall_ || *number == *lastCall_ + 1;
  lastCall_ = *number;
}

void CalmPlayer::OnState(NetworkObjectId object, uint32_t /*sentAt*/, std::span<const float> /*values*/) {
  if (Find(partner_) != object.owner) return;
  const AttackClock::time_point now = AttackClock::now();
  worstGap_ = std::max(worstGap_, watch_.Running(lastState_, now));
  lastState_ = now;
  hearsPartner_ = true;
}

JoinProbe::JoinProbe(uint16_t port, const ServerWatch& watch)
    : port_(port), watch_(watch), thread_([this](const std::stop_token& stop) {
        for (int number = 1; !stop.stop_requested(); ++number) {
          const AttackClock::time_point start = AttackClock::now();
          if (!paused_) Probe(number);
          std::this_thread::sleep_until(start + kProbeInterval);
        }
      }) {}

JoinProbe::~JoinProbe() = default;

void JoinProbe::Probe(int number) {
  probing_ = true;
  const AttackClock::time_point start = AttackClock::now();
  {
    RoomMember newcomer(port_, "Probe" + std::to_string(number), false);
    while (!newcomer.InRoom() && !newcomer.Lost() && AttackClock::now() - start < kProbeLimit) {
      newcomer.Client().Poll();
      std::this_thread::sleep_for(kProbePollInterval);
    }
    const auto took = newcomer.InRoom()
                          ? std::chrono::duration_cast<milliseconds>(watch_.Running(start, AttackClock::now()))
                          : kProbeLimit;
    const std::scoped_lock lock(mutex_);
    joins_.push_back({start, took});
  }
  probing_ = false;
}

std::vector<JoinProbe::Join> JoinProbe::JoinsFrom(AttackClock::time_point from) const {
  const std::scoped_lock lock(mutex_);
  std::vector<Join> joins;
  std::ranges::copy_if(joins_, std::back_inserter(joins), [&](const Join& join) { return join.start >= from; });
  return joins;
}

void JoinProbe::WaitForCurrent() const {
  const auto end = AttackClock::now() + 2 * kProbeLimit;
  while (probing_ && AttackClock::now() < end) std::this_thread::sleep_for(kMemberPollInterval);
}

}  // namespace kv::tool
