/*
 * Runs the client's side of the room protocol as a state machine. Public methods check state_,
 * then send a request built in the shared writer_; the server's answer moves the state on. Poll
 * has link_ fill inbox_, handles the reliable messages in order, then the newest object states,
 * and last a closed connection. Each message is read to its end and checked before it changes
 * anything or reaches a listener; a faulty one is logged and ignored. Connect comes first, and
 * rooms can be joined or created only once Welcome has made the state Ready.
 */
#include "online/rooms/room_client.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "online/plain_text.h"

namespace kv {
namespace {

// A queue holds packets back to back, each behind a two-byte length. A length beyond the end fails
// the queue and empties it, which ends the loops that run over it.
PacketReader NextPacket(PacketReader& queue) { return PacketReader(queue.Take(queue.Read<uint16_t>())); }

/// As docs/server.md names them, by number.
constexpr std::array<std::string_view, 15> kMessageNames = {
    "message 0",     "Welcome",         "LobbyJoined",  "RoomJoined", "JoinRefused",
    "CreateRefused", "RoomLeft",        "PlayerJoined", "PlayerLeft", "RoomChanged",
    "ObjectCreated", "ObjectDestroyed", "Call",         "States",     "Heartbeat"};

std::string MessageName(ServerMessage message) {
  const auto number = static_cast<size_t>(message);
  // A number past the table is printed as it is: 20 gives "message 20".
  return number < kMessageNames.size() ? std::string(kMessageNames[number]) : fmt::format("message {}", number);
}

bool IsKnown(ServerMessage message) { return message >= ServerMessage::Welcome && message <= ServerMessage::Heartbeat; }

/// Reads a whole States packet without acting on it.
bool IsWholeStates(PacketReader packet) {
  // The reader was passed by value, so the caller's own is still at the first object afterwards. A
  // failed read empties the rest and so ends the loop.
  while (!packet.Rest().empty()) {
    packet.ReadObjectId();
    packet.Read<uint32_t>();
    packet.ReadState();
  }
  return !packet.Failed();
}

RoomPlayer ReadPlayer(PacketReader& packet) {
  return {packet.Read<PlayerId>(), PlainText(packet.ReadText(), kMaxPlayerNameCharacters)};
}

}  // namespace

RoomClient::RoomClient(RoomListener& listener, RoomObjectListener& objectListener, RoomLink::Upkeep upkeep)
    : listener_(listener), objectListener_(objectListener), upkeep_(upkeep) {}

template <class... Values>
bool RoomClient::Request(ClientMessage message, const Values&... values) {
  // The packet is a view into writer_ and holds only until the next Begin.
  const PacketBytes packet = writer_.Begin(message, values...).Bytes();
  if (!link_ || packet.size() > kMaxClientPacketBytes) return false;
  link_->SendReliable(packet);
  return true;
}

bool RoomClient::Connect(const ServerAddress& server, std::string_view applicationVersion) {
  if (state_ != State::Idle) return false;
  link_.emplace(server, upkeep_);
  state_ = State::Connecting;
  // Hello goes out before the name. The state stays Connecting until Welcome arrives.
  return Request(ClientMessage::Hello, kRoomProtocolVersion, applicationVersion) &&
         Request(ClientMessage::SetName, playerName_);
}

// The state stays Ready: LobbyJoined brings the list of rooms but is no state of its own.
bool RoomClient::JoinLobby() { return state_ == State::Ready && Request(ClientMessage::JoinLobby); }

void RoomClient::SetPlayerName(std::string_view name) {
  // The name is kept even without a connection, for Connect to send later and for EnterRoom to
  // list as our own player.
  playerName_ = PlainText(name, kMaxPlayerNameCharacters);
  Request(ClientMessage::SetName, playerName_);
}

bool RoomClient::JoinRoom(std::string_view name) {
  if (state_ != State::Ready || !IsRoomName(name)) return false;
  // Joining blocks further joins until RoomJoined or a refusal arrives.
  state_ = State::Joining;
  return Request(ClientMessage::JoinRoom, name);
}

bool RoomClient::CreateRoom(std::string_view name, uint8_t playerLimit) {
  if (state_ != State::Ready || !IsRoomName(name) || playerLimit == 0) return false;
  // Success is answered by RoomJoined, as for JoinRoom, so both share one state.
  state_ = State::Joining;
  return Request(ClientMessage::CreateRoom, name, playerLimit);
}

bool RoomClient::LeaveRoom() {
  if (state_ != State::InRoom) return false;
  // From here on, room messages are dropped, but room_ and its objects stay until RoomLeft or the
  // loss of the connection leads to ExitRoom.
  state_ = State::Leaving;
  return Request(ClientMessage::LeaveRoom);
}

bool RoomClient::SetRoomVisible(bool visible) {
  if (!IsMaster()) return false;
  // The new value is stored at once. If it is what the room had already, nothing is sent and the
  // call still succeeds.
  return std::exchange(room_.visible, visible) == visible || Request(ClientMessage::SetRoomVisible, visible);
}

std::optional<NetworkObjectId> RoomClient::CreateObject(const NetworkObjectSpawn& spawn) {
  // Takes the lowest free slot: with 0 and 1 in use, the object gets 2.
  const auto free = std::ranges::find(slotInUse_, false);
  if (state_ != State::InRoom || free == slotInUse_.end()) return std::nullopt;
  const auto slot = static_cast<uint8_t>(free - slotInUse_.begin());
  // The slot is marked only after the request has gone out, so a spawn too large for a packet uses
  // none up.
  if (!Request(ClientMessage::CreateObject, slot, spawn)) return std::nullopt;
  *free = true;
  return NetworkObjectId{room_.localPlayer, slot};
}

bool RoomClient::DestroyObject(NetworkObjectId object) {
  if (!Owns(object)) return false;
  // The slot can be reused at once, because requests travel in order and the server reads this one
  // before a later CreateObject.
  slotInUse_[object.slot] = false;
  return Request(ClientMessage::DestroyObject, object.slot);
}

bool RoomClient::Call(NetworkObjectId object, PlayerId target, std::string_view name,
                      std::span<const CallArgument> arguments) {
  return Owns(object) && Request(ClientMessage::Call, object.slot, target, name, arguments);
}

bool RoomClient::SendState(NetworkObjectId object, std::span<const float> values) {
  // The receiving side refuses a whole packet over a single number that isn't finite, so such
  // values are stopped here.
  const bool finite = std::ranges::all_of(values, [](float value) { return std::isfinite(value); });
  if (!Owns(object) || !finite || values.size() > kMaxStateValues) return false;
  // link_ needs no test: Owns holds only in a room, and HandleClosed leaves that state as it drops
  // the link.
  link_->SendUnreliable(writer_.Begin(ClientMessage::State, object.slot, StreamClock(), values).Bytes());
  return true;
}

bool RoomClient::Owns(NetworkObjectId object) const {
  return state_ == State::InRoom && object.owner == room_.localPlayer && object.slot < slotInUse_.size() &&
         slotInUse_[object.slot];
}

uint32_t RoomClient::StreamClock() {
  static const auto start = std::chrono::steady_clock::now();
  // Milliseconds since the first call. The value wraps to 0 after about 49.7 days, so stamps must
  // be compared by their difference and not by size.
  return static_cast<uint32_t>((std::chrono::steady_clock::now() - start) / std::chrono::milliseconds(1));
}

void RoomClient::Poll() {
  if (!link_) return;
  // One time serves the whole poll: call allowances, flood notes and log intervals are all
  // measured against it.
  pollTime_ = RateLimit::Clock::now();
  link_->Exchange(inbox_);
  // Reliable messages go first, so that an object created in this poll is known when its states
  // are looked up.
  DispatchReliable();
  if (!holding_ && state_ == State::InRoom) DispatchStates();
  // States that arrive during a hold are discarded, while reliable messages wait in the inbox.
  inbox_.unreliable.clear();
  // The loss is reported only when no hold is on. The inbox is emptied first, along with any
  // messages still waiting, so nothing of the old connection is left when the listeners run.
  if (!holding_ && inbox_.closed) HandleClosed(*std::exchange(inbox_, {}).closed);
}

size_t RoomClient::HeldBytes() const {
  // Counts capacity and not size, because a vector keeps its memory after its contents are erased.
  return inbox_.reliable.capacity() + inbox_.unreliable.capacity() + (link_ ? link_->HeldBytes() : 0);
}

void RoomClient::DispatchReliable() {
  constexpr size_t kKeptCapacityBytes = 64 << 10;
  PacketReader queue(inbox_.reliable);
  // A listener may ask for a hold, which takes effect before the next message.
  for (int handed = 0; !holding_ && handed < kMaxMessagesPerPoll && !queue.Rest().empty();) {
    PacketReader packet = NextPacket(queue);
    const auto message = packet.Read<ServerMessage>();
    if (!IsKnown(message)) {
      Refuse(message, "of a kind unknown to the game");
      ++handed;
    } else if (message <= ServerMessage::RoomLeft) {
      // The order of the enumeration matters: values up to RoomLeft are handled in every state,
      // later ones only in a room. Outside a room those are dropped without counting towards the
      // poll's limit.
      HandleSessionMessage(message, packet);
      ++handed;
    } else if (state_ == State::InRoom && HandleRoomMessage(message, packet)) {
      ++handed;
    }
  }
  // Only what was handled goes: with 100 bytes queued and 30 unread, the first 70 are erased and
  // the rest waits for the next poll.
  inbox_.reliable.erase(inbox_.reliable.begin(), inbox_.reliable.end() - std::ssize(queue.Rest()));
  if (inbox_.reliable.empty() && inbox_.reliable.capacity() > kKeptCapacityBytes) inbox_.reliable = {};
}

// Only the newest state of each object is worth handing on: the playout blends the last two it was given, and one
// that a newer one has overtaken within a frame would never be played.
void RoomClient::DispatchStates() {
  for (PacketReader queue(inbox_.unreliable); !queue.Rest().empty();) {
    PacketReader packet = NextPacket(queue);
    const auto message = packet.Read<ServerMessage>();
    if (message == ServerMessage::Heartbeat) {
      Whole(message, packet);
      continue;
    }
    if (message != ServerMessage::States) {
      Refuse(message, "without its being acknowledged, as only states and heartbeats may come");
      continue;
    }
    // The whole packet is checked first; otherwise a fault near its end would show only after the
    // objects before it had been updated.
    if (!IsWholeStates(packet)) {
      Refuse(message, "cut short, overlong or with a number that isn't finite");
      continue;
    }
    while (!packet.Rest().empty()) {
      const auto found = remoteObjects_.find(packet.ReadObjectId());
      const auto sentAt = packet.Read<uint32_t>();
      const StateValues state = packet.ReadState();
      // Stamp and state are read even for an unknown object, since the next entry starts right
      // behind them.
      if (found == remoteObjects_.end()) continue;
      RemoteObject& object = found->second;
      // Counted by the sender's clock, so that the states of a long frame, which arrive together, count as sent.
      if (object.statesThisSecond == 0 || static_cast<int32_t>(sentAt - object.secondStart) >= 1000) {
        // The signed difference survives the clock's wrap: a start 800 ms before it and a stamp
        // 200 ms after it give 1000, which opens a new second.
        object.secondStart = sentAt;
        object.statesThisSecond = 0;
      }
      // Testing for equality notes a flood once in each counted second. The state itself is still
      // used.
      if (++object.statesThisSecond == kMaxStatesPerSecond + 1) NoteFlood(found->first.owner, "states");
      // Packets on this channel can overtake each other, so a state that isn't later than the
      // newest one is skipped.
      if (object.sentAt && !IsLaterStamp(sentAt, *object.sentAt)) continue;
      object.sentAt = sentAt;
      object.newest = state;
      object.fresh = true;
    }
  }
  // Runs after all packets, so an object with several new states is reported once, with the last
  // of them.
  for (auto& [id, object] : remoteObjects_) {
    if (std::exchange(object.fresh, false)) objectListener_.OnState(id, *object.sentAt, object.newest.Span());
  }
}

bool RoomClient::CallAllowed(PlayerId caller) {
  // A caller's first call creates a full bucket; later ones find the same bucket again. As all
  // calls of a poll carry the same time, none is refilled between them.
  if (callAllowances_.try_emplace(caller, kCallsPerSecond, kCallBurst).first->second.Allow(pollTime_)) return true;
  NoteFlood(caller, "calls");
  return false;
}

void RoomClient::NoteFlood(PlayerId sender, std::string_view what) {
  // Each drop restarts the quiet time, so a steady flood is logged once and again only after a
  // pause longer than kFloodQuiet. The timer is shared by all senders and both kinds of flood.
  const bool quiet = !lastDrop_ || pollTime_ - *lastDrop_ > kFloodQuiet;
  lastDrop_ = pollTime_;
  if (!quiet) return;
  const auto player = room_.players.find(sender);
  LogWarning("[RoomClient] #{} '{}' sends {} faster than any pilot; the game drops what it can't use", sender,
             player == room_.players.end() ? "" : player->second.name, what);
}

void RoomClient::HandleSessionMessage(ServerMessage message, PacketReader& packet) {
  if (message == ServerMessage::LobbyJoined) return EnterLobby(packet);
  if (message == ServerMessage::RoomJoined) {
    if (state_ == State::Joining) EnterRoom(packet);
    return;
  }
  if (message == ServerMessage::JoinRefused || message == ServerMessage::CreateRefused) {
    const auto refusal = packet.Read<RoomRefusal>();
    if (!Whole(message, packet)) return;
    // The cause comes off the wire and may hold a number without a name, so it is checked before a
    // listener sees it.
    if (refusal > RoomRefusal::RoomExists) return Refuse(message, "with a cause unknown to the game");
    if (state_ != State::Joining) return;
    // Ready is set before the listener hears of it, so it can try another room from within the
    // callback.
    state_ = State::Ready;
    message == ServerMessage::JoinRefused ? listener_.OnJoinRefused(refusal) : listener_.OnCreateRefused(refusal);
    return;
  }
  if (!Whole(message, packet)) return;
  if (message == ServerMessage::Welcome && state_ == State::Connecting) {
    state_ = State::Ready;
    listener_.OnServerReached();
  } else if (message == ServerMessage::RoomLeft) {
    // This client leaves a room only when it has asked to.
    if (state_ == State::Leaving) {
      ExitRoom(State::Ready);
    } else {
      Refuse(message, "though we did not ask to leave a room");
    }
  }
}

// Returns false only for a call that is dropped unread. DispatchReliable doesn't count those, so a
// flood of them can't use up the poll's limit and delay other messages.
bool RoomClient::HandleRoomMessage(ServerMessage message, PacketReader& packet) {
  const PlayerId self = room_.localPlayer;
  if (message == ServerMessage::PlayerJoined) {
    const bool newcomer = packet.ReadBool();
    const RoomPlayer player = ReadPlayer(packet);
    // A player beyond the room's limit is ignored without a log entry.
    if (!Whole(message, packet) || std::ssize(room_.players) >= room_.playerLimit) return true;
    if (player.id == self) {
      Refuse(message, "of our own player, who is in the room already");
    } else if (room_.players.emplace(player.id, player).second && newcomer) {
      // Only a player new to the map and flagged as a newcomer is reported; one sent without the
      // flag is just added.
      listener_.OnPlayerArrived(player);
    }
  } else if (message == ServerMessage::PlayerLeft) {
    // This client leaves only when the server says that it has left the room.
    const auto player = packet.Read<PlayerId>();
    if (!Whole(message, packet)) return true;
    if (player == self) {
      Refuse(message, "of our own player, who is still in the room");
    } else {
      RemovePlayer(player);
    }
  } else if (message == ServerMessage::RoomChanged) {
    const auto master = packet.Read<PlayerId>();
    const bool visible = packet.ReadBool();
    if (!Whole(message, packet)) return true;
    room_.visible = visible;
    // Reported only when the master differs from the one known so far.
    if (std::exchange(room_.master, master) != master) listener_.OnMasterChanged(master);
  } else if (message == ServerMessage::ObjectCreated) {
    const NetworkObjectId object = packet.ReadObjectId();
    const NetworkObjectSpawn spawn = packet.ReadSpawn();
    if (!Whole(message, packet)) return true;
    // RemoveObjectsOf finds objects by going through the slots of a player, so an object with a
    // higher slot or an owner outside the room would never be removed.
    const bool sound = spawn.templateName == kNetworkedPlayerTemplate && object.slot < kMaxObjectsPerPlayer &&
                       room_.players.contains(object.owner);
    if (object.owner == self) {
      Refuse(message, "of an object of ours, which only we make");
    } else if (!sound) {
      Refuse(message, "of an object that no player of the room can have");
    } else if (remoteObjects_.try_emplace(object).second) {
      // A repeated message for a known object creates nothing and isn't reported.
      objectListener_.OnObjectCreated(object, spawn);
    }
  } else if (message == ServerMessage::ObjectDestroyed) {
    const NetworkObjectId object = packet.ReadObjectId();
    if (!Whole(message, packet)) return true;
    if (object.owner == self) {
      Refuse(message, "of an object of ours, which only we destroy");
    } else if (remoteObjects_.erase(object) > 0) {
      objectListener_.OnObjectDestroyed(object);
    }
  } else if (message == ServerMessage::Call) {
    // Judged before it is taken apart, so that a flood costs little more than its reading.
    const NetworkObjectId object = packet.ReadObjectId();
    const bool known = Owns(object) || remoteObjects_.contains(object);
    // The call is charged to the object's owner, ours included. A call for an object that is
    // already gone is dropped without a log entry.
    if (!known || !CallAllowed(object.owner)) return false;
    const std::string_view name = packet.ReadText();
    const std::vector<CallArgument> arguments = packet.ReadArguments();
    // `name` points into the inbox and is good only during this call, while the arguments own
    // their texts.
    if (Whole(message, packet)) objectListener_.OnCall(object, name, arguments);
  } else if (message == ServerMessage::States) {
    Refuse(message, "as a reliable message");
  } else {
    Whole(message, packet);
  }
  return true;
}

bool RoomClient::Whole(ServerMessage message, const PacketReader& packet) {
  // Bytes left over count as a fault just like missing ones.
  if (packet.Complete()) return true;
  Refuse(message, "cut short, overlong or with a number that isn't finite");
  return false;
}

void RoomClient::Refuse(ServerMessage message, std::string_view fault) {
  constexpr auto kLogInterval = std::chrono::seconds(1);
  const auto [entry, first] = refusals_.try_emplace({message, fault});
  Refusals& refusals = entry->second;
  // Each pair of message and fault has its own interval. The first is logged at once; if five more
  // follow within the second, the next one after it is logged with "5 more".
  if (!first && pollTime_ - refusals.logged < kLogInterval) {
    ++refusals.unlogged;
    return;
  }
  const std::string since =
      refusals.unlogged > 0 ? fmt::format(" ({} more since it last said so)", refusals.unlogged) : "";
  LogWarning("[RoomClient] The server sent {} {}; the game ignores it{}", MessageName(message), fault, since);
  refusals = {pollTime_, 0};
}

void RoomClient::EnterLobby(PacketReader& packet) {
  std::vector<RoomListing> listings;
  while (!packet.Rest().empty()) {
    std::string name = PlainText(packet.ReadText(), kMaxRoomNameCharacters);
    const auto players = packet.Read<uint8_t>();
    listings.push_back({std::move(name), players, packet.Read<uint8_t>()});
  }
  // The old list stays in place unless the new one was read to its end. A packet without entries
  // is sound and empties the list.
  if (!Whole(ServerMessage::LobbyJoined, packet)) return;
  listings_ = std::move(listings);
  listener_.OnLobbyEntered();
}

void RoomClient::EnterRoom(PacketReader& packet) {
  RoomInfo room;
  room.name = PlainText(packet.ReadText(), kMaxRoomNameCharacters);
  room.playerLimit = packet.Read<uint8_t>();
  room.visible = packet.ReadBool();
  room.localPlayer = packet.Read<PlayerId>();
  room.master = packet.Read<PlayerId>();
  if (!Whole(ServerMessage::RoomJoined, packet)) return;
  // kAllPlayers addresses everyone in a call, so it can't also be one player's id.
  if (room.localPlayer == kAllPlayers) return Refuse(ServerMessage::RoomJoined, "that gives us no player of our own");
  room_ = std::move(room);
  // The list starts with ourselves alone, under the name we keep; PlayerJoined adds the others.
  room_.players = {{room_.localPlayer, {room_.localPlayer, playerName_}}};
  state_ = State::InRoom;
  listener_.OnRoomEntered(room_.master == room_.localPlayer);
}

void RoomClient::RemovePlayer(PlayerId player) {
  // The extracted node keeps the player's data alive for the listener, although the map no longer
  // holds it. An unknown id ends here.
  const auto leaver = room_.players.extract(player);
  if (!leaver) return;
  callAllowances_.erase(player);
  listener_.OnPlayerDeparted(leaver.mapped());
  // The departure is reported before the player's objects are.
  RemoveObjectsOf(player);
}

void RoomClient::RemoveObjectsOf(PlayerId owner) {
  for (uint8_t slot = 0; slot < kMaxObjectsPerPlayer; ++slot) {
    if (remoteObjects_.erase({owner, slot}) > 0) objectListener_.OnObjectDestroyed({owner, slot});
  }
}

void RoomClient::ExitRoom(State next) {
  // State, slots and room are reset before any listener runs, so calls made from a callback no
  // longer count as being in a room.
  state_ = next;
  slotInUse_ = {};
  callAllowances_.clear();
  const RoomInfo left = std::exchange(room_, {});
  // `left` still holds the players whose objects must go. Our own id finds nothing, since
  // remoteObjects_ never takes an object of ours.
  for (const auto& [id, player] : left.players) RemoveObjectsOf(id);
  listener_.OnRoomLeft();
}

void RoomClient::HandleClosed(const std::string& cause) {
  LogWarning("[RoomClient] The connection is lost: {}", cause);
  link_.reset();
  // With the state already Idle and the link gone, a listener told that the server is unreachable
  // may call Connect at once.
  const State before = std::exchange(state_, State::Idle);
  if (before == State::Connecting) return listener_.OnServerUnreachable(cause);
  // Someone in a room hears that it was left before hearing that the server was lost.
  if (before == State::InRoom || before == State::Leaving) ExitRoom(State::Idle);
  listener_.OnServerLost(cause);
}

}  // namespace kv
