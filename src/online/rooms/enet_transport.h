#pragma once

#include <enet/enet.h>

#include <memory>

#include "online/rooms/packet.h"

// How both ends of the room service set up ENet. For their source files only.
namespace kv {

/// The ENet channels: requests and calls in order, and the stream, where a late packet is worth nothing.
enum class Delivery : uint8_t { Reliable, Unreliable };
inline constexpr size_t kChannelCount = 2;

struct EnetDeleter {
  void operator()(ENetHost* host) const { enet_host_destroy(host); }
  /// A packet that a peer has queued is ENet's to free.
  void operator()(ENetPacket* packet) const {
    if (packet->referenceCount == 0) enet_packet_destroy(packet);
  }
};
using EnetHost = std::unique_ptr<ENetHost, EnetDeleter>;
using EnetPacket = std::unique_ptr<ENetPacket, EnetDeleter>;

/// Empty when the address can't be bound. A client passes no address.
EnetHost MakeEnetHost(const ENetAddress* address, size_t peerCount, size_t maxPacketBytes);
EnetPacket MakeEnetPacket(PacketBytes bytes, Delivery delivery);
void ConfigureEnetPeer(ENetPeer& peer);

}  // namespace kv
