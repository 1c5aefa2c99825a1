#include "online/rooms/enet_transport.h"

namespace kv {

EnetHost MakeEnetHost(const ENetAddress* address, size_t peerCount, size_t maxPacketBytes) {
  constexpr size_t kMaxWaitingBytesPerPeer = 1 << 20;
  constexpr int kSocketBufferBytes = 2 << 20;
  static const bool initialised = enet_initialize() == 0;

  EnetHost host(initialised ? enet_host_create(address, peerCount, kChannelCount, 0, 0) : nullptr);
  if (!host) return host;
  host->maximumPacketSize = maxPacketBytes;
  host->maximumWaitingData = kMaxWaitingBytesPerPeer;
  enet_socket_set_option(host->socket, ENET_SOCKOPT_RCVBUF, kSocketBufferBytes);
  enet_socket_set_option(host->socket, ENET_SOCKOPT_SNDBUF, kSocketBufferBytes);
  return host;
}

EnetPacket MakeEnetPacket(PacketBytes bytes, Delivery delivery) {
  const auto flags = delivery == Delivery::Reliable ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNSEQUENCED;
  return EnetPacket(enet_packet_create(bytes.data(), bytes.size(), flags));
}

void ConfigureEnetPeer(ENetPeer& peer) {
  // ENet backs off so steeply that a few losses in a row look like a dead peer. Our heartbeat judges that instead.
  constexpr enet_uint32 kGiveUpMilliseconds = 30000;
  enet_peer_timeout(&peer, ENET_PEER_TIMEOUT_LIMIT, kGiveUpMilliseconds, kGiveUpMilliseconds);
  // The stream has a fixed, small rate; thinning it out whenever the round trip wavers only makes aircraft jump.
  peer.packetThrottleDeceleration = 0;
}

}  // namespace kv
