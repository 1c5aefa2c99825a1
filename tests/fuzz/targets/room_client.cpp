// What a game makes of a room server that sends anything at all. The input is a series of steps: a byte that picks
// what happens (a reliable or an unreliable packet arrives, the client reads what has arrived, asks for something, or
// loses the connection), then for a packet its 16-bit length and its bytes.
#include <cmath>
#include <cstdlib>

#include "fuzz_input.h"
#include "online/rooms/room_client.h"
#include "online/rooms/state_playout.h"

namespace kv {

/// Stands in for the link: it hands the client what the input says has arrived.
class RoomClientProbe {
 public:
  explicit RoomClientProbe(RoomClient& client) : client_(client) { client_.state_ = RoomClient::State::Connecting; }

  void Arrive(std::vector<uint8_t>& queue, PacketBytes packet) {
    queue.push_back(static_cast<uint8_t>(packet.size()));
    queue.push_back(static_cast<uint8_t>(packet.size() >> 8));
    queue.insert(queue.end(), packet.begin(), packet.end());
  }
  void Reliable(PacketBytes packet) { Arrive(client_.inbox_.reliable, packet); }
  void Unreliable(PacketBytes packet) { Arrive(client_.inbox_.unreliable, packet); }

  /// What `Poll` does once the link has filled the inbox.
  void Read() {
    client_.DispatchReliable();
    if (!client_.holding_ && client_.state_ == RoomClient::State::InRoom) client_.DispatchStates();
    client_.inbox_.unreliable.clear();
  }

  void Close() {
    client_.HandleClosed("closed");
    client_.state_ = RoomClient::State::Connecting;
  }

 private:
  RoomClient& client_;
};

namespace {

/// Checks each report against what the protocol allows, and plays the states as the game does.
class CheckingListener final : public RoomListener, public RoomObjectListener {
 public:
  void OnObjectCreated(NetworkObjectId object, const NetworkObjectSpawn& spawn) override {
    if (object.slot >= kMaxObjectsPerPlayer || spawn.templateName != kNetworkedPlayerTemplate) std::abort();
    for (const float value : spawn.position) Finite(value);
    for (const float value : spawn.rotation) Finite(value);
  }
  void OnCall(NetworkObjectId /*object*/, std::string_view name, std::span<const CallArgument> arguments) override {
    if (name.size() > 255) std::abort();
    for (const CallArgument& argument : arguments) {
      if (const auto* text = std::get_if<std::string>(&argument); text && text->size() > 255) std::abort();
    }
  }
  void OnState(NetworkObjectId /*object*/, uint32_t sentAt, std::span<const float> values) override {
    if (values.size() > kMaxStateValues) std::abort();
    for (const float value : values) Finite(value);
    playout_.Add(sentAt, sentAt + 150, values);
    const StateValues played = playout_.At(sentAt + 200);
    if (played.count > kMaxStateValues) std::abort();
  }
  void OnPlayerArrived(const RoomPlayer& player) override { Plain(player.name); }
  void OnLobbyEntered() override {}

  RoomClient* client = nullptr;

 private:
  static void Finite(float value) {
    if (!std::isfinite(value)) std::abort();
  }
  static void Plain(std::string_view text) {
    for (const char letter : text) {
      if (static_cast<unsigned char>(letter) < ' ') std::abort();
    }
  }

  StatePlayout playout_;
};

void Ask(RoomClient& client, uint8_t what) {
  constexpr std::array<float, 3> kState = {1, 2, 3};
  const NetworkObjectId own{client.Room().localPlayer, static_cast<uint8_t>(what & 1)};
  switch (what % 8) {
    case 0: client.JoinLobby(); break;
    case 1: client.JoinRoom("lukla"); break;
    case 2: client.CreateRoom("lukla", 4); break;
    case 3: client.LeaveRoom(); break;
    case 4: client.SetRoomVisible(what & 8); break;
    case 5: client.CreateObject({std::string(kNetworkedPlayerTemplate)}); break;
    case 6: client.SendState(own, kState); break;
    default: client.HoldMessages(what & 8);
  }
}

}  // namespace
}  // namespace kv

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv;
  fuzz::FuzzInput input(data, size);
  CheckingListener listener;
  RoomClient client(listener, listener, RoomLink::Upkeep::Caller);
  RoomClientProbe probe(client);
  while (!input.Empty()) {
    const uint8_t step = input.Byte();
    switch (step % 5) {
      case 0: probe.Reliable(input.Bytes(input.Word() % (kMaxServerPacketBytes + 1))); break;
      case 1: probe.Unreliable(input.Bytes(input.Word() % (kMaxServerPacketBytes + 1))); break;
      case 2: probe.Read(); break;
      case 3: Ask(client, step / 5); break;
      default: probe.Close();
    }
    for (const RoomListing& listing : client.Listings()) {
      if (listing.name.size() > kMaxRoomNameCharacters * 4) std::abort();
    }
  }
  client.HoldMessages(false);
  probe.Read();
  return 0;
}
