#pragma once

#include <array>
#include <chrono>
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

// The vocabulary that the room client and the room server share. docs/server.md gives each message's layout.
namespace kv {

inline constexpr uint8_t kRoomProtocolVersion = 1;
/// The only template that a client may create a networked object from.
inline constexpr std::string_view kNetworkedPlayerTemplate = "MultiplayerPlayerPrefab";

inline constexpr size_t kMaxClientPacketBytes = 512;
inline constexpr size_t kMaxServerPacketBytes = 8192;
inline constexpr size_t kMaxObjectsPerPlayer = 2;
inline constexpr size_t kMaxStateValues = 16;
inline constexpr size_t kMaxRoomNameCharacters = 32;

inline constexpr std::chrono::milliseconds kStateSendInterval{100};
inline constexpr std::chrono::milliseconds kHeartbeatInterval{500};
/// Either end gives the other up after hearing nothing for this long.
inline constexpr std::chrono::milliseconds kSilenceLimit{7000};

/// Given by the server at each join and never used again, so a late packet can't be taken for a newer player's.
using PlayerId = uint32_t;
/// As the target of a call: everybody in the room, the sender included.
inline constexpr PlayerId kAllPlayers = 0;

/// Compares the millisecond stamps of two states, which wrap round after seven weeks.
constexpr bool IsLaterStamp(uint32_t stamp, uint32_t than) { return static_cast<int32_t>(stamp - than) > 0; }

/// Names a networked object. A client sends only the slot; the server adds the owner.
struct NetworkObjectId {
  PlayerId owner = 0;
  uint8_t slot = 0;

  // The defaulted comparison trips the null-pointer check, which takes its 0 for a pointer.
  auto operator<=>(const NetworkObjectId&) const = default;  // NOLINT(modernize-use-nullptr)
};

/// What a networked object is made from, and where it first stands.
struct NetworkObjectSpawn {
  std::string templateName;
  std::array<float, 3> position{};            ///< m
  std::array<float, 4> rotation{0, 0, 0, 1};  ///< x, y, z, w
};

/// The first byte of a packet from a client.
enum class ClientMessage : uint8_t {
  Hello = 1,
  JoinLobby,
  SetName,
  JoinRoom,
  CreateRoom,
  LeaveRoom,
  SetRoomVisible,
  CreateObject,
  DestroyObject,
  Call,
  State,
  Heartbeat,
};

/// The first byte of a packet from the server.
enum class ServerMessage : uint8_t {
  Welcome = 1,
  LobbyJoined,
  RoomJoined,
  JoinRefused,
  CreateRefused,
  RoomLeft,
  PlayerJoined,
  PlayerLeft,
  RoomChanged,
  ObjectCreated,
  ObjectDestroyed,
  Call,
  States,
  Heartbeat,
};

/// Why a room could not be joined or created.
enum class RoomRefusal : uint8_t { NoSuchRoom, RoomFull, RoomExists };

std::string_view ToText(RoomRefusal refusal);
/// A room name is plain text, and neither empty nor too long.
bool IsRoomName(std::string_view name);

}  // namespace kv
