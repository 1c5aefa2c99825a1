/*
 * Keeps the clients and their rooms, and turns each client packet into messages for the others.
 * Receive reads the message type and calls its handler; an offence that comes back is the
 * transport's cue to drop the client, while a refusal is an ordinary answer. Work that fans out is
 * first charged to the client's own budget, and relayed messages must also fit the limits of the
 * current round or wait for Relay. Handlers share one writer and one receiver list, so a packet
 * must be sent or copied before the next is begun. A room exists as long as it has members, and
 * the first of them is its master.
 */
#include "server/room_service.h"

#include <fmt/format.h>

#include <algorithm>

#include "online/plain_text.h"

namespace kv {
namespace {

constexpr std::string_view kInRoomAlready = "asked for a room while in one";

}  // namespace

void RoomService::Connect(ConnectionId connection, std::string address) {
  // Connection ids are used again, so whatever an earlier client left under this one is replaced
  // by a fresh state without version or room.
  clients_.insert_or_assign(connection, Client{connection, std::move(address)});
}

void RoomService::Disconnect(ConnectionId connection, std::string_view cause) {
  Client& client = clients_.at(connection);
  // Remove still needs the client's entry, for its label and player number, so the entry is erased
  // last.
  if (client.room) Remove(client, cause);
  clients_.erase(connection);
}

RoomService::Offence RoomService::Receive(ConnectionId connection, PacketBytes bytes, Clock::time_point now) {
  if (bytes.size() > kMaxClientPacketBytes) return "packet too large";
  Client& client = clients_.at(connection);
  // Charge refills budgets by this time, so it must be set before any handler runs.
  arrived_ = now;
  PacketReader packet(bytes);
  const auto message = packet.Read<ClientMessage>();
  if (message == ClientMessage::Heartbeat) return std::nullopt;
  // Past this check the version is set, which is why the handlers below can dereference it
  // unchecked.
  if (!client.version && message != ClientMessage::Hello) return "no greeting";

  switch (message) {
    case ClientMessage::Hello: return Hello(client, packet);
    case ClientMessage::JoinLobby: return JoinLobby(client, packet);
    case ClientMessage::SetName: return SetName(client, packet);
    case ClientMessage::JoinRoom: return JoinRoom(client, packet);
    case ClientMessage::CreateRoom: return CreateRoom(client, packet);
    case ClientMessage::LeaveRoom: return LeaveRoom(client, packet);
    case ClientMessage::SetRoomVisible: return SetRoomVisible(client, packet);
    case ClientMessage::CreateObject: return CreateObject(client, packet);
    case ClientMessage::DestroyObject: return DestroyObject(client, packet);
    case ClientMessage::Call: return Call(client, packet, now);
    case ClientMessage::State: return State(client, packet);
    default: return "unknown message";
  }
}

RoomService::Offence RoomService::Hello(Client& client, PacketReader& packet) {
  if (packet.Read<uint8_t>() != kRoomProtocolVersion) return "another protocol version";
  const std::string_view version = packet.ReadText();
  if (!packet.Complete()) return kMalformed;
  if (client.version) return "second greeting";
  client.version = version;
  Send(client, writer_.Begin(ServerMessage::Welcome));
  return std::nullopt;
}

RoomService::Offence RoomService::JoinLobby(Client& client, PacketReader& packet) {
  constexpr size_t kMaxListingBytes = 1024;
  if (!packet.Complete()) return kMalformed;
  writer_.Begin(ServerMessage::LobbyJoined);
  for (const auto& [key, room] : rooms_) {
    // The size is tested before a room is added, so the list can pass the limit by one entry: at
    // 1020 bytes another room still goes in, and the rest are then left out.
    if (!room.visible || room.version != client.version || writer_.Bytes().size() > kMaxListingBytes) continue;
    writer_.Add(room.name, static_cast<uint8_t>(room.members.size()), room.playerLimit);
  }
  Send(client, writer_);
  return std::nullopt;
}

RoomService::Offence RoomService::SetName(Client& client, PacketReader& packet) {
  const std::string_view name = packet.ReadText();
  if (!packet.Complete()) return kMalformed;
  // Nothing is sent here. The name goes out in the PlayerJoined messages that Admit writes.
  client.name = PlainText(name, kMaxPlayerNameCharacters);
  return std::nullopt;
}

RoomService::Offence RoomService::JoinRoom(Client& client, PacketReader& packet) {
  const std::string name(packet.ReadText());
  if (!packet.Complete() || !IsRoomName(name)) return kMalformed;
  if (client.room) return kInRoomAlready;

  // The version is part of the key, so clients of different versions can use the same room name
  // without meeting. Visibility is not looked at: a hidden room can be joined by name.
  const auto found = rooms_.find({*client.version, name});
  if (found == rooms_.end()) {
    Refuse(client, ServerMessage::JoinRefused, name, RoomRefusal::NoSuchRoom);
  } else if (found->second.members.size() >= found->second.playerLimit) {
    Refuse(client, ServerMessage::JoinRefused, name, RoomRefusal::RoomFull);
  } else {
    return Admit(client, found->second);
  }
  return std::nullopt;
}

RoomService::Offence RoomService::CreateRoom(Client& client, PacketReader& packet) {
  const std::string name(packet.ReadText());
  const auto playerLimit = packet.Read<uint8_t>();
  if (!packet.Complete() || !IsRoomName(name) || playerLimit == 0) return kMalformed;
  if (client.room) return kInRoomAlready;

  const auto [entry, created] = rooms_.try_emplace({*client.version, name}, Room{*client.version, name, playerLimit});
  if (created) {
    const Offence offence = Admit(client, entry->second);
    // Admit charges before it changes anything, so the client does not point at this room yet.
    // Left in place, the room would have no member whose leaving could erase it.
    if (offence) rooms_.erase(entry);
    return offence;
  } else {
    Refuse(client, ServerMessage::CreateRefused, name, RoomRefusal::RoomExists);
  }
  return std::nullopt;
}

RoomService::Offence RoomService::LeaveRoom(Client& client, PacketReader& packet) {
  if (!packet.Complete()) return kMalformed;
  if (!client.room) return "left a room while in none";
  const size_t others = client.room->members.size() - 1;
  const bool master = client.room->members.front() == client.connection;
  constexpr size_t kLeavingBytes = 8;
  // A leaving master causes two messages to each of the others, the new master and the departure.
  // With four members that is 3 * 2 = 6 deliveries; for anyone else it is 3.
  if (const Offence offence = Charge(client, others * (master ? 2 : 1), others * kLeavingBytes)) return offence;
  // What it sent before it left goes before the news that it left.
  for (const Relayed& message : client.waiting) TrySend(client, message, true);
  Remove(client, "by request");
  Send(client, writer_.Begin(ServerMessage::RoomLeft));
  return std::nullopt;
}

RoomService::Offence RoomService::SetRoomVisible(Client& client, PacketReader& packet) {
  const bool visible = packet.ReadBool();
  if (!packet.Complete()) return kMalformed;
  if (!client.room || client.room->members.front() != client.connection) return "not the master client";
  writer_.Begin(ServerMessage::RoomChanged, client.player, visible);
  // Charged before the room changes, so that an offence leaves its visibility as it was.
  if (const Offence offence = Charge(client, client.room->members.size() - 1, writer_)) return offence;
  client.room->visible = visible;
  RelayFrom(client, writer_, Relayed::To::Others);
  return std::nullopt;
}

void RoomService::RelayFrom(Client& sender, const PacketWriter& packet, Relayed::To to, PlayerId target) {
  const PacketBytes bytes = packet.Bytes();
  // The bytes are copied, since the writer is used again before a waiting message goes out. The
  // last field is the newest player number given so far: if it is 7, player 8, who joins while the
  // message waits, does not get it.
  Relayed message{{bytes.begin(), bytes.end()}, to, target, nextPlayer_ - 1};
  // While older messages wait, a new one must queue behind them even if it would fit, or it would
  // overtake them.
  if (sender.waiting.empty() && TrySend(sender, message, false)) return;
  if (sender.waiting.empty()) senders_.push_back(sender.connection);
  sender.waiting.push_back(std::move(message));
}

// Picks the receivers at the time of sending, so members who have left are passed over; a message
// with no one left to get it still counts as sent. The sender must be in a room. False means that
// the round is full and nothing was sent or counted.
bool RoomService::TrySend(const Client& sender, const Relayed& message, bool anyway) {
  receivers_.clear();
  for (const ConnectionId member : sender.room->members) {
    const Client& other = clients_.at(member);
    const bool wanted = message.to == Relayed::To::One ? other.player == message.target
                                                       : message.to == Relayed::To::All || member != sender.connection;
    if (wanted && other.player <= message.newest) receivers_.push_back(member);
  }
  const size_t bytes = receivers_.size() * message.bytes.size();
  if (!anyway &&
      (roundDeliveries_ + receivers_.size() > kRelayedPerRound || roundBytes_ + bytes > kRelayedBytesPerRound)) {
    return false;
  }
  roundDeliveries_ += receivers_.size();
  roundBytes_ += bytes;
  transport_.SendReliable(receivers_, message.bytes);
  return true;
}

// Starts a new round and gives waiting senders one message each in turn: if A has three waiting
// and B one, they go A, B, A, A. What is sent here uses up the same limits that RelayFrom meets
// until the next call.
void RoomService::Relay() {
  roundDeliveries_ = 0;
  roundBytes_ = 0;
  while (!senders_.empty()) {
    const auto found = clients_.find(senders_.front());
    // A sender may have disconnected or left its room since it was queued; its place is dropped
    // here, not when it goes.
    if (found == clients_.end() || found->second.waiting.empty() || !found->second.room) {
      senders_.pop_front();
      continue;
    }
    Client& sender = found->second;
    // However large, the first message of a round goes out, so that everyone's turn comes.
    if (!TrySend(sender, sender.waiting.front(), roundDeliveries_ == 0)) return;
    sender.waiting.pop_front();
    senders_.pop_front();
    if (!sender.waiting.empty()) senders_.push_back(sender.connection);
  }
}

// Two allowances that refill with time up to their bursts: half a second adds half of each
// per-second rate. A request must fit both, and one that fails takes from neither. One larger than
// a full burst can't succeed however long the client waits.
bool RoomService::RelayBudget::Take(size_t deliveries, size_t bytes, Clock::time_point now) {
  // Times may come slightly out of order; an earlier one refills nothing.
  if (now > last_) {
    const double seconds = std::chrono::duration<double>(now - last_).count();
    deliveries_ = std::min(kRelayedBurst, deliveries_ + seconds * kRelayedPerSecond);
    bytes_ = std::min(kRelayedBytesBurst, bytes_ + seconds * kRelayedBytesPerSecond);
    last_ = now;
  }
  if (static_cast<double>(deliveries) > deliveries_ || static_cast<double>(bytes) > bytes_) return false;
  deliveries_ -= static_cast<double>(deliveries);
  bytes_ -= static_cast<double>(bytes);
  return true;
}

RoomService::Offence RoomService::Charge(Client& client, size_t receivers, const PacketWriter& packet) {
  // Each receiver costs a full copy of the packet: 20 bytes to 7 receivers are 7 deliveries and
  // 140 bytes.
  return Charge(client, receivers, receivers * packet.Bytes().size());
}

RoomService::Offence RoomService::Charge(Client& client, size_t deliveries, size_t bytes) {
  if (client.relayed.Take(deliveries, bytes, arrived_)) return std::nullopt;
  return kOverBudget;
}

// Puts the client in the room and tells both sides. The whole cost falls on the newcomer and is
// charged before any state changes, so a failed charge leaves client and room untouched.
RoomService::Offence RoomService::Admit(Client& client, Room& room) {
  // The greeting lists everyone there to the newcomer, and everyone there hears of the newcomer.
  constexpr size_t kGreetingBytes = 24;
  constexpr size_t kObjectBytes = 48;
  size_t deliveries = 1;
  size_t bytes = kGreetingBytes + room.name.size();
  for (const ConnectionId member : room.members) {
    const Client& other = clients_.at(member);
    const auto objects = static_cast<size_t>(
        std::ranges::count_if(other.objects, [](const auto& object) { return object.has_value(); }));
    // One PlayerJoined goes each way, and the newcomer gets one message for each object. Joining
    // two members who own three objects and none makes 1 + 5 + 2 = 8 deliveries.
    deliveries += 2 + objects;
    bytes += 2 * kGreetingBytes + other.name.size() + client.name.size() + objects * kObjectBytes;
  }
  if (const Offence offence = Charge(client, deliveries, bytes)) return offence;
  // This points into rooms_, so an entry may be erased only once no client refers to it.
  client.room = &room;
  // Numbers only go up, and TrySend relies on that to tell who joined after a message was sent.
  client.player = nextPlayer_++;
  room.members.push_back(client.connection);
  // Read after the newcomer is added, so that in a new room it finds the newcomer itself as
  // master.
  const PlayerId master = clients_.at(room.members.front()).player;
  Send(client,
       writer_.Begin(ServerMessage::RoomJoined, room.name, room.playerLimit, room.visible, client.player, master));

  for (const ConnectionId member : room.members) {
    if (member == client.connection) continue;
    const Client& other = clients_.at(member);
    Send(client, writer_.Begin(ServerMessage::PlayerJoined, false, other.player, other.name));
    for (uint8_t slot = 0; slot < kMaxObjectsPerPlayer; ++slot) {
      const std::optional<OwnedObject>& object = other.objects[slot];
      if (object) Send(client, writer_.Begin(ServerMessage::ObjectCreated, other.player, slot, object->spawn));
    }
  }
  SendToOthers(client, writer_.Begin(ServerMessage::PlayerJoined, true, client.player, client.name));
  log_(fmt::format("{} joined \"{}\" ({}/{})", Label(client), room.name, room.members.size(), room.playerLimit));
  return std::nullopt;
}

void RoomService::Refuse(const Client& client, ServerMessage answer, std::string_view roomName, RoomRefusal refusal) {
  Send(client, writer_.Begin(answer, refusal));
  log_(fmt::format("{} refused \"{}\": {}", Label(client), roomName, ToText(refusal)));
}

// The client must be in a room. Members stay in the order they joined, so when the master goes,
// the one who has been there longest after it takes over.
void RoomService::Remove(Client& client, std::string_view cause) {
  Room& room = *std::exchange(client.room, nullptr);
  const bool wasMaster = room.members.front() == client.connection;
  std::erase(room.members, client.connection);
  client.objects = {};
  client.callsTo.clear();
  client.waiting.clear();
  // Entries are kept by connection id, which a later client may be given, so they must not outlive
  // this one's stay.
  for (const ConnectionId member : room.members) clients_.at(member).callsTo.erase(client.connection);
  log_(fmt::format("{} left \"{}\": {}", Label(client), room.name, cause));
  if (room.members.empty()) {
    // The reference to the room dangles after this, hence the return; the log line above still
    // needed its name.
    rooms_.erase({room.version, room.name});
    return;
  }
  // The new master hears of its office first, so that it can act on the departure.
  if (wasMaster) AnnounceRoom(room);
  transport_.SendReliable(room.members, writer_.Begin(ServerMessage::PlayerLeft, client.player).Bytes());
}

void RoomService::AnnounceRoom(const Room& room) {
  // The room must have a member; Remove makes sure of that before it calls this.
  const PlayerId master = clients_.at(room.members.front()).player;
  transport_.SendReliable(room.members, writer_.Begin(ServerMessage::RoomChanged, master, room.visible).Bytes());
}

void RoomService::Send(const Client& client, const PacketWriter& packet) {
  transport_.SendReliable({&client.connection, 1}, packet.Bytes());
}

void RoomService::SendToOthers(const Client& client, const PacketWriter& packet) {
  // Sent at once, outside the round's limits and the waiting queue; Admit has already charged for
  // it.
  receivers_ = client.room->members;
  std::erase(receivers_, client.connection);
  transport_.SendReliable(receivers_, packet.Bytes());
}

std::string RoomService::Label(const Client& client) {
  return fmt::format("\"{}\" at {}", client.name, client.address);
}

}  // namespace kv
