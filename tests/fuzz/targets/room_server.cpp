// The room service as a crowd of strangers drives it. The input is a series of steps: a byte whose low bits pick one
// of four clients and whose high bits pick what it does (send a packet, let the states go out, or hang up), then for
// a packet its 16-bit length and its bytes.
#include <cstdlib>

#include "fuzz_input.h"
#include "server/room_service.h"

namespace kv {
namespace {

constexpr ConnectionId kClients = 4;
constexpr size_t kLongestPacket = kMaxClientPacketBytes + 16;

/// Checks what the service sends, which a game's link would refuse beyond its limit.
class CheckedTransport final : public RoomTransport {
 public:
  void SendReliable(std::span<const ConnectionId> receivers, PacketBytes packet) override { Check(receivers, packet); }
  void SendUnreliable(std::span<const ConnectionId> receivers, PacketBytes packet) override {
    Check(receivers, packet);
  }

  std::array<bool, kClients> connected{};

 private:
  void Check(std::span<const ConnectionId> receivers, PacketBytes packet) const {
    if (packet.empty() || packet.size() > kMaxServerPacketBytes) std::abort();
    for (const ConnectionId receiver : receivers) {
      if (receiver >= kClients || !connected[receiver]) std::abort();
    }
  }
};

}  // namespace
}  // namespace kv

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv;
  fuzz::FuzzInput input(data, size);
  CheckedTransport transport;
  RoomService service(transport, [](std::string_view /*line*/) {});
  // Each step takes a tenth of a second, so that the limits on calls refill as they would.
  std::chrono::steady_clock::time_point now{};
  while (!input.Empty()) {
    now += std::chrono::milliseconds(100);
    const uint8_t step = input.Byte();
    const ConnectionId client = step % kClients;
    if (!transport.connected[client]) {
      service.Connect(client, "127.0.0.1:1");
      transport.connected[client] = true;
    }
    switch (step / kClients % 4) {
      case 2: service.FlushStates(); break;
      case 3:
        transport.connected[client] = false;
        service.Disconnect(client, "hung up");
        break;
      default: {
        const PacketBytes packet = input.Bytes(input.Word() % kLongestPacket);
        if (service.Receive(client, packet, now)) {
          transport.connected[client] = false;
          service.Disconnect(client, "offended");
        }
      }
    }
  }
  for (ConnectionId client = 0; client < kClients; ++client) {
    if (!transport.connected[client]) continue;
    transport.connected[client] = false;
    service.Disconnect(client, "closing");
  }
  return 0;
}
