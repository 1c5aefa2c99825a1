#pragma once

#include <chrono>
#include <deque>
#include <map>
#include <optional>

#include "online/rate_limit.h"
#include "online/rooms/packet.h"
#include "server/server_log.h"

namespace kv {

/// Names a client to the transport for as long as it is connected.
using ConnectionId = uint32_t;

/// How the room service reaches its clients.
class RoomTransport {
 public:
  virtual ~RoomTransport() = default;
  virtual void SendReliable(std::span<const ConnectionId> receivers, PacketBytes packet) = 0;
  virtual void SendUnreliable(std::span<const ConnectionId> receivers, PacketBytes packet) = 0;
};

/// The rules of the rooms, apart from any socket: who is where, who owns what, and who hears of it.
class RoomService {
 public:
  /// What a client did wrong; nothing when it behaved.
  using Offence = std::optional<std::string_view>;
  using Clock = std::chrono::steady_clock;

  /// A player calls another when something about its aircraft changes: a few calls at a time, and a handful a second,
  /// far below this. A call to all counts for each receiver. The burst covers every light, leg, flap and engine of the
  /// largest aircraft changing at once, and a crash and a revive; one who keeps calling past the rate has spent it
  /// within a few seconds. Eighty senders at their burst still queue less for one player than counts as not keeping
  /// up.
  static constexpr double kCallsPerSecondToOne = 50;
  static constexpr double kCallBurstToOne = 45;

  /// What one player may make the server send, over all its receivers together: calls, objects, its arrival and its
  /// leaving, and anything else relayed. A delivery is one packet to one receiver. In a full room a call to all is 255
  /// deliveries of some 30 to 110 bytes each. A pilot changes a light, a leg, the flaps or an engine a few times a
  /// second at most: the rate allows six calls to all a second. The burst covers an arrival (the greeting, the object
  /// and "ConfigNewPlayer", about 1,300 deliveries) and then every light, leg, flap and engine of the largest aircraft
  /// changing at once, a crash with its engines and a revive, about forty calls to all, with a fifth to spare. The
  /// bytes allow 85 a delivery steadily and 65 in the burst, where the game's calls have about 40.
  static constexpr double kRelayedPerSecond = 1500;
  static constexpr double kRelayedBurst = 16000;
  static constexpr double kRelayedBytesPerSecond = 128 << 10;
  static constexpr double kRelayedBytesBurst = 1 << 20;

  /// However much waits, the server relays at most this much in a round, one message from each sender in turn, so that
  /// a few who spend their budget at once make nobody else wait behind all of it. It keeps what waits for each
  /// receiver's acknowledgement short too, which ENet searches for each acknowledgement. A round comes every 5 to 15
  /// ms, so a full room's calls (some 60,000 deliveries a second) take a fraction of it.
  static constexpr size_t kRelayedPerRound = 4000;
  static constexpr size_t kRelayedBytesPerRound = 256 << 10;

  RoomService(RoomTransport& transport, ServerLog log) : transport_(transport), log_(std::move(log)) {}

  void Connect(ConnectionId connection, std::string address);
  /// The transport drops a client that offends. An offending packet has had no effect.
  [[nodiscard]] Offence Receive(ConnectionId connection, PacketBytes bytes, Clock::time_point now);
  void Disconnect(ConnectionId connection, std::string_view cause);
  /// Sends each room the newest states that have come in since the last time.
  void FlushStates();
  /// Starts a round: relays what waits, as much as a round may.
  void Relay();
  bool HasGreeted(ConnectionId connection) const { return clients_.at(connection).version.has_value(); }

 private:
  struct Room {
    std::string version;
    std::string name;
    uint8_t playerLimit = 0;
    bool visible = true;
    /// In order of arrival, so the first is the master client.
    std::vector<ConnectionId> members{};
  };
  struct OwnedObject {
    NetworkObjectSpawn spawn;
    std::optional<uint32_t> stateSentAt{};
    StateValues state{};
    bool stateIsNew = false;
  };
  /// A player's allowance of deliveries and of bytes, each a token bucket. A cost is taken whole or not at all.
  class RelayBudget {
   public:
    bool Take(size_t deliveries, size_t bytes, Clock::time_point now);

   private:
    double deliveries_ = kRelayedBurst;
    double bytes_ = kRelayedBytesBurst;
    Clock::time_point last_{};
  };
  /// A message of a player's for others in its room, waiting for its turn.
  struct Relayed {
    enum class To : uint8_t { All, Others, One };
    std::vector<uint8_t> bytes;
    To to = To::All;
    PlayerId target = 0;
    /// Who came later never hears of it, as if it had gone out at once.
    PlayerId newest = 0;
  };
  struct Client {
    ConnectionId connection = 0;
    std::string address;
    std::optional<std::string> version{};
    std::string name{};
    Room* room = nullptr;
    PlayerId player = 0;
    std::array<std::optional<OwnedObject>, kMaxObjectsPerPlayer> objects{};
    /// What it may still call each member of its room, by their connection.
    std::map<ConnectionId, RateLimit> callsTo{};
    RelayBudget relayed{};
    std::deque<Relayed> waiting{};

    OwnedObject* Find(uint8_t slot) { return slot < objects.size() && objects[slot] ? &*objects[slot] : nullptr; }
  };

  // One for each message, in room_service.cpp for the session and room_service_objects.cpp for the objects.
  Offence Hello(Client& client, PacketReader& packet);
  Offence JoinLobby(Client& client, PacketReader& packet);
  Offence SetName(Client& client, PacketReader& packet);
  Offence JoinRoom(Client& client, PacketReader& packet);
  Offence CreateRoom(Client& client, PacketReader& packet);
  Offence LeaveRoom(Client& client, PacketReader& packet);
  Offence SetRoomVisible(Client& client, PacketReader& packet);
  Offence CreateObject(Client& client, PacketReader& packet);
  Offence DestroyObject(Client& client, PacketReader& packet);
  Offence Call(Client& client, PacketReader& packet, Clock::time_point now);
  Offence State(Client& client, PacketReader& packet);

  /// Takes the cost of sending this packet to this many from the client's budget; an offence when it can't.
  Offence Charge(Client& client, size_t receivers, const PacketWriter& packet);
  Offence Charge(Client& client, size_t deliveries, size_t bytes);
  Offence Admit(Client& client, Room& room);
  void Refuse(const Client& client, ServerMessage answer, std::string_view roomName, RoomRefusal refusal);
  void Remove(Client& client, std::string_view cause);
  void AnnounceRoom(const Room& room);
  void FlushStates(const Room& room);
  /// Relays the packet now if the round allows and nothing of the sender's waits, else once its turn comes.
  void RelayFrom(Client& sender, const PacketWriter& packet, Relayed::To to, PlayerId target = 0);
  /// Whether the round had room for it.
  bool TrySend(const Client& sender, const Relayed& message, bool anyway);
  void Send(const Client& client, const PacketWriter& packet);
  void SendToOthers(const Client& client, const PacketWriter& packet);
  static std::string Label(const Client& client);

  static constexpr std::string_view kMalformed = "malformed packet";
  static constexpr std::string_view kOverBudget = "too much to relay";

  RoomTransport& transport_;
  ServerLog log_;
  std::map<ConnectionId, Client> clients_;
  /// By version string and name.
  std::map<std::pair<std::string, std::string>, Room> rooms_;
  /// When the packet being handled arrived.
  Clock::time_point arrived_{};
  PlayerId nextPlayer_ = 1;
  PacketWriter writer_;
  std::vector<ConnectionId> receivers_;
  /// Those with messages waiting, in turn; one that has gone is passed over.
  std::deque<ConnectionId> senders_;
  size_t roundDeliveries_ = 0;
  size_t roundBytes_ = 0;
};

}  // namespace kv
