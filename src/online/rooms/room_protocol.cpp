/*
 * Words the refusals and decides which room names are valid.
 */
#include "online/rooms/room_protocol.h"

#include "online/plain_text.h"

namespace kv {

std::string_view ToText(RoomRefusal refusal) {
  switch (refusal) {
    case RoomRefusal::NoSuchRoom: return "no such room";
    case RoomRefusal::RoomFull: return "the room is full";
    case RoomRefusal::RoomExists: return "the room exists already";
  }
  return "refused";
}

// `PlainText` must leave the name unchanged; one it would alter is rejected, not corrected.
bool IsRoomName(std::string_view name) { return !name.empty() && name == PlainText(name, kMaxRoomNameCharacters); }

}  // namespace kv
