/*
 * Turns a client's object messages into changes to its own slots and packets for its room. Each
 * handler reads its whole packet and checks it before the slot changes. Creation, destruction and
 * calls are built in the shared writer_, charged to the sender's budget and handed to RelayFrom.
 * States skip both: they only overwrite what the object holds, and FlushStates later sends the
 * newest ones in unreliable batches.
 */
#include <algorithm>

#include "server/room_service.h"

namespace kv {
namespace {

constexpr std::string_view kNotOwner = "no such object of its own";
/// With one more state and ENet's headers, a batch this long still fits one datagram.
constexpr size_t kFullBatchBytes = 1250;

}  // namespace

RoomService::Offence RoomService::CreateObject(Client& client, PacketReader& packet) {
  const auto slot = packet.Read<uint8_t>();
  const NetworkObjectSpawn spawn = packet.ReadSpawn();
  if (!packet.Complete()) return kMalformed;
  if (!client.room) return "made an object outside a room";
  if (spawn.templateName != kNetworkedPlayerTemplate) return "unknown template";
  // The range test comes first because it guards the index. A slot in use is refused too, so its
  // object must be destroyed before the slot is taken again.
  if (slot >= kMaxObjectsPerPlayer || client.objects[slot]) return "too many objects";
  writer_.Begin(ServerMessage::ObjectCreated, client.player, slot, spawn);
  // Charged before the slot is filled, so a refusal leaves it empty. The sender is itself a
  // member: a room of four costs three deliveries, and a room of one costs none.
  if (const Offence offence = Charge(client, client.room->members.size() - 1, writer_)) return offence;
  client.objects[slot] = OwnedObject{spawn};
  RelayFrom(client, writer_, Relayed::To::Others);
  return std::nullopt;
}

RoomService::Offence RoomService::DestroyObject(Client& client, PacketReader& packet) {
  const auto slot = packet.Read<uint8_t>();
  if (!packet.Complete()) return kMalformed;
  // This also stands in for a check of client.room, which is used below: whatever takes a client
  // out of its room must clear its objects as well.
  if (!client.Find(slot)) return kNotOwner;
  writer_.Begin(ServerMessage::ObjectDestroyed, client.player, slot);
  if (const Offence offence = Charge(client, client.room->members.size() - 1, writer_)) return offence;
  client.objects[slot].reset();
  RelayFrom(client, writer_, Relayed::To::Others);
  return std::nullopt;
}

RoomService::Offence RoomService::Call(Client& client, PacketReader& packet, Clock::time_point now) {
  const auto slot = packet.Read<uint8_t>();
  const auto target = packet.Read<PlayerId>();
  // Taken before the two reads below, which only prove that the name and arguments are well
  // formed. What is relayed is this same run of bytes.
  const PacketBytes nameAndArguments = packet.Rest();
  packet.ReadText();
  packet.ReadArguments();
  if (!packet.Complete()) return kMalformed;
  if (!client.Find(slot)) return kNotOwner;

  // A target that is not in the room is no offence: they may have left a moment ago.
  receivers_ = client.room->members;
  if (target != kAllPlayers) {
    std::erase_if(receivers_, [&](ConnectionId member) { return clients_.at(member).player != target; });
  }
  for (const ConnectionId receiver : receivers_) {
    // A limit is made at the first call to a receiver and found again afterwards, with whatever is
    // left of it. In a call to all the sender is a receiver too.
    RateLimit& limit = client.callsTo.try_emplace(receiver, kCallsPerSecondToOne, kCallBurstToOne).first->second;
    if (!limit.Allow(now)) return "too many calls to one player";
  }
  writer_.Begin(ServerMessage::Call, client.player, slot, nameAndArguments);
  if (const Offence offence = Charge(client, receivers_.size(), writer_)) return offence;
  RelayFrom(client, writer_, target == kAllPlayers ? Relayed::To::All : Relayed::To::One, target);
  return std::nullopt;
}

RoomService::Offence RoomService::State(Client& client, PacketReader& packet) {
  OwnedObject* object = client.Find(packet.Read<uint8_t>());
  const auto sentAt = packet.Read<uint32_t>();
  const StateValues state = packet.ReadState();
  if (!packet.Complete()) return kMalformed;

  // A state can overtake its object's creation, trail its end, or arrive after a newer one.
  if (!object || (object->stateSentAt && !IsLaterStamp(sentAt, *object->stateSentAt))) return std::nullopt;
  // Stamps 10, 30, 20 leave 30 in place. Two states between flushes leave just the later one to
  // send.
  object->stateSentAt = sentAt;
  object->state = state;
  object->stateIsNew = true;
  return std::nullopt;
}

void RoomService::FlushStates() {
  for (const auto& [key, room] : rooms_) {
    // A lone member's states keep their new mark, so they can still go out once someone joins.
    if (room.members.size() > 1) FlushStates(room);
  }
}

// Every receiver gets the same batches, so each is built once. A client skips its own entry.
void RoomService::FlushStates(const Room& room) {
  const size_t emptyBytes = writer_.Begin(ServerMessage::States).Bytes().size();
  for (const ConnectionId member : room.members) {
    Client& client = clients_.at(member);
    for (uint8_t slot = 0; slot < kMaxObjectsPerPlayer; ++slot) {
      OwnedObject* object = client.Find(slot);
      // The exchange clears the mark while reading it, so a state goes out once. A marked state
      // has a stamp, as State sets both together.
      if (!object || !std::exchange(object->stateIsNew, false)) continue;
      writer_.Add(client.player, slot, *object->stateSentAt, object->state.Span());
      // Tested after adding, so a batch may pass the limit by one state: at 1,240 bytes, a 40-byte
      // entry makes 1,280 and is sent at once.
      if (writer_.Bytes().size() < kFullBatchBytes) continue;
      transport_.SendUnreliable(room.members, writer_.Bytes());
      writer_.Begin(ServerMessage::States);
    }
  }
  if (writer_.Bytes().size() > emptyBytes) transport_.SendUnreliable(room.members, writer_.Bytes());
}

}  // namespace kv
