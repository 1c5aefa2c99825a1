#include "kvtool/load/hostile_server.h"

#include <fmt/format.h>

#include <algorithm>

#include "kvtool/load/loopback_room_session.h"
#include "kvtool/load/named.h"
#include "online/rooms/room_client.h"

namespace kv::tool {
namespace {

constexpr std::string_view kAircraft = "air_grob";
constexpr float kFriendlyAbove = 300;
constexpr std::chrono::milliseconds kFriendlyCallInterval{500};
constexpr std::chrono::milliseconds kLieInterval{1000};
constexpr std::chrono::milliseconds kBrokenInterval{250};

constexpr std::array<std::string_view, 4> kNames = {"own player leaves", "unreliable flood", "oversized message",
                                                    "broken messages"};

}  // namespace

std::string_view HostilityName(Hostility hostility) { return kNames.at(static_cast<size_t>(hostility)); }

std::optional<Hostility> HostilityNamed(std::string_view name) {
  return NamedAmong(kAllHostilities, HostilityName, name);
}

/// The server's end of the one connection, on the server's thread.
class HostileServer::Session : public LoopbackRoomSession {
 public:
  // So that it may send the oversized message at all.
  Session(HostileServer& owner, uint16_t port) : LoopbackRoomSession(port, 16 << 10), owner_(owner) {}

 private:
  void InRoom(Clock::time_point now, double seconds) override {
    Friendly(now);
    const bool started = owner_.started_;
    if (started && !wasStarted_) Begin(now);
    wasStarted_ = started;
    if (started) Misbehave(now, seconds);
  }

  void Heard(ClientMessage message, PacketReader& packet) override {
    if (owner_.started_) ++owner_.packetsHeard_;
    if (message != ClientMessage::State) return;
    if (owner_.started_) ++owner_.statesHeard_;
    packet.Read<uint8_t>();
    packet.Read<uint32_t>();
    const StateValues state = packet.ReadState();
    if (!packet.Failed() && state.count >= 3) clientAt_ = {state.values[0], state.values[1], state.values[2]};
  }

  /// Into a room where the friendly player is already flying; they are the master client.
  void EnterRoom(const std::string& room) override {
    constexpr uint8_t kPlayerLimit = 255;
    Send(writer_.Begin(ServerMessage::RoomJoined, room, kPlayerLimit, true, kClientPlayer, kFriendlyPlayer));
    Introduce(kFriendlyPlayer, kFriendlyName, false);
  }

  void InRoomChanged(bool in) override {
    owner_.clientInRoom_ = in;
    if (!in) newcomerIntroduced_ = false;
  }

  void Introduce(PlayerId player, std::string_view name, bool newcomer) {
    Send(writer_.Begin(ServerMessage::PlayerJoined, newcomer, player, name));
    const NetworkObjectSpawn spawn{std::string(kNetworkedPlayerTemplate), FriendlyAt()};
    Send(writer_.Begin(ServerMessage::ObjectCreated, player, uint8_t{0}, spawn));
    const std::array<CallArgument, 5> configuration{std::string(kAircraft), 0, std::string(name),
                                                    std::string("Trainer"), 0};
    Send(writer_.Begin(ServerMessage::Call, player, uint8_t{0}, "ConfigNewPlayer",
                       std::span<const CallArgument>(configuration)));
  }

  /// As a pilot: a state ten times a second and a flap now and then.
  void Friendly(Clock::time_point now) {
    if (now >= nextFriendlyState_) {
      SendState(kFriendlyPlayer);
      if (newcomerIntroduced_) SendState(kNewcomer);
      nextFriendlyState_ = now + kStateSendInterval;
    }
    if (now >= nextFriendlyCall_) {
      const std::array<CallArgument, 1> detent{friendlyCalls_++ % 2};
      Send(writer_.Begin(ServerMessage::Call, kFriendlyPlayer, uint8_t{0}, "FlapStateChanged",
                         std::span<const CallArgument>(detent)));
      nextFriendlyCall_ = now + kFriendlyCallInterval;
    }
  }

  void Begin(Clock::time_point now) {
    nextLie_ = now;
    flood_ = 0;
    if (owner_.hostility_ != Hostility::OversizedMessage) return;
    // A call whose arguments run on past what any game takes, and the newcomer behind it.
    writer_.Begin(ServerMessage::Call, kFriendlyPlayer, uint8_t{0}, "FlapStateChanged");
    while (writer_.Bytes().size() < kOversizedBytes) writer_.Add(uint8_t{0});
    Send(writer_);
    ++owner_.hostileSent_;
    Introduce(kNewcomer, kNewcomerName, true);
    newcomerIntroduced_ = true;
  }

  void Misbehave(Clock::time_point now, double seconds) {
    switch (owner_.hostility_.load()) {
      case Hostility::OwnPlayerLeaves:
        if (now < nextLie_) return;
        nextLie_ = now + kLieInterval;
        Send(writer_.Begin(ServerMessage::PlayerLeft, kClientPlayer));
        Send(writer_.Begin(ServerMessage::ObjectDestroyed, kClientPlayer, uint8_t{0}));
        Send(writer_.Begin(ServerMessage::PlayerJoined, false, kClientPlayer, "Impostor"));
        owner_.hostileSent_ += 3;
        return;
      case Hostility::UnreliableFlood: Flood(seconds); return;
      case Hostility::OversizedMessage: return;
      case Hostility::BrokenMessages:
        if (now < nextLie_) return;
        nextLie_ = now + kBrokenInterval;
        SendBroken(owner_.hostileSent_++);
        return;
    }
  }

  /// Room messages that a game would act on, each with a long text, sent as states are but on the reliable channel:
  /// the friendly player joining again under a long name, a call of theirs, and the room as it is.
  void Flood(double seconds) {
    static const std::string kLongName(250, 'f');
    static const std::array<CallArgument, 1> kPadding{kLongName};
    for (flood_ += seconds * kFloodPerSecond; flood_ >= 1; flood_ -= 1) {
      const int64_t sent = owner_.hostileSent_++;
      if (sent % 3 == 0) {
        writer_.Begin(ServerMessage::PlayerJoined, false, kFriendlyPlayer, kLongName);
      } else if (sent % 3 == 1) {
        writer_.Begin(ServerMessage::Call, kFriendlyPlayer, uint8_t{0}, "FlapStateChanged",
                      std::span<const CallArgument>(kPadding));
      } else {
        writer_.Begin(ServerMessage::RoomChanged, kFriendlyPlayer, true);
      }
      if (peer_) enet_peer_send(peer_, 0, MakeEnetPacket(writer_.Bytes(), Delivery::Unreliable).get());
    }
  }

  /// One after another: each message names the friendly player and is a byte short, or a byte or two long.
  void SendBroken(int64_t round) {
    switch (round % 6) {
      case 0: writer_.Begin(ServerMessage::ObjectDestroyed, kFriendlyPlayer); break;
      case 1: writer_.Begin(ServerMessage::PlayerLeft, static_cast<uint8_t>(kFriendlyPlayer)); break;
      case 2: writer_.Begin(ServerMessage::PlayerLeft, kFriendlyPlayer, uint8_t{0}); break;
      case 3: writer_.Begin(ServerMessage::RoomChanged, static_cast<uint16_t>(kFriendlyPlayer)); break;
      case 4: writer_.Begin(ServerMessage::ObjectDestroyed, kFriendlyPlayer, uint8_t{0}, uint16_t{0}); break;
      default: {
        // A sound state of the friendly player's, and then the start of another of the newcomer's.
        const std::array<float, 3> at = FriendlyAt();
        const std::array<float, 11> state{at[0], at[1] + 1000, at[2], 0, 0, 0, 1, 2400, 0, 0, 0};
        writer_.Begin(ServerMessage::States, kFriendlyPlayer, uint8_t{0}, RoomClient::StreamClock(),
                      std::span<const float>(state), kNewcomer);
        return Send(writer_, Delivery::Unreliable);
      }
    }
    Send(writer_);
  }

  void SendState(PlayerId player) {
    const std::array<float, 3> at = FriendlyAt();
    const float east = player == kNewcomer ? at[0] + 50 : at[0];
    const std::array<float, 11> state{east, at[1], at[2], 0, 0, 0, 1, 2400, 0, 0, 0};
    Send(writer_.Begin(ServerMessage::States, player, uint8_t{0}, RoomClient::StreamClock(),
                       std::span<const float>(state)),
         Delivery::Unreliable);
  }

  std::array<float, 3> FriendlyAt() const {
    return clientAt_ ? std::array{(*clientAt_)[0], (*clientAt_)[1] + kFriendlyAbove, (*clientAt_)[2]}
                     : std::array<float, 3>{};
  }

  HostileServer& owner_;
  bool wasStarted_ = false;
  bool newcomerIntroduced_ = false;
  std::optional<std::array<float, 3>> clientAt_;
  int32_t friendlyCalls_ = 0;
  double flood_ = 0;
  Clock::time_point nextFriendlyState_;
  Clock::time_point nextFriendlyCall_;
  Clock::time_point nextLie_;
};

HostileServer::HostileServer(uint16_t port)
    : session_(std::make_unique<Session>(*this, port)),
      thread_([this](const std::stop_token& stop) { session_->Serve(stop); }) {
  port_ = session_->Port();
}

HostileServer::~HostileServer() { thread_ = {}; }

void HostileServer::Start(Hostility hostility) {
  hostility_ = hostility;
  packetsHeard_ = 0;
  statesHeard_ = 0;
  started_ = true;
}

}  // namespace kv::tool
