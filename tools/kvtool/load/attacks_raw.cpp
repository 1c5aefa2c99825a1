#include "kvtool/load/attacks_raw.h"

#include <enet/protocol.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <thread>

#include "online/rooms/room_protocol.h"

namespace kv::tool {
namespace {

constexpr size_t kChannels = 2;
constexpr enet_uint8 kReliableChannel = 0;
constexpr enet_uint8 kUnreliableChannel = 1;
constexpr enet_uint32 kGiveUpMilliseconds = 30000;

/// A command's number and its flags, which ENet declares as enumerations of different types.
enet_uint8 Acknowledged(int command) {
  return static_cast<enet_uint8>(command | static_cast<int>(ENET_PROTOCOL_COMMAND_FLAG_ACKNOWLEDGE));
}

template <class Command>
void Append(std::vector<uint8_t>& datagram, const Command& command) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(&command);
  datagram.insert(datagram.end(), bytes, bytes + sizeof command);
}

std::vector<uint8_t> HeaderFor(enet_uint16 peerAndFlags) {
  ENetProtocolHeader header{};
  header.peerID = ENET_HOST_TO_NET_16(peerAndFlags | ENET_PROTOCOL_HEADER_FLAG_SENT_TIME);
  header.sentTime = ENET_HOST_TO_NET_16(static_cast<enet_uint16>(enet_time_get()));
  std::vector<uint8_t> datagram;
  Append(datagram, header);
  return datagram;
}

}  // namespace

RawRoomClient::RawRoomClient(uint16_t serverPort) {
  static const bool initialised = enet_initialize() == 0;
  host_ = initialised ? enet_host_create(nullptr, 1, kChannels, 0, 0) : nullptr;
  if (!host_) throw std::runtime_error("no ENet host could be made");
  ENetAddress server{};
  enet_address_set_host_ip(&server, "127.0.0.1");
  server.port = serverPort;
  peer_ = enet_host_connect(host_, &server, kChannels, 0);
  if (!peer_) throw std::runtime_error("ENet could not start a connection");
}

RawRoomClient::~RawRoomClient() {
  if (connected_ && !lost_) enet_peer_disconnect_now(peer_, 0);
  enet_host_destroy(host_);
}

bool RawRoomClient::Enter(std::string_view name, std::string_view room, double limitSeconds) {
  if (!ServiceUntil([this] { return connected_; }, limitSeconds)) return false;
  PacketWriter writer;
  SendReliable(writer.Begin(ClientMessage::Hello, kRoomProtocolVersion, std::string_view("attacks")).Bytes());
  SendReliable(writer.Begin(ClientMessage::SetName, name).Bytes());
  SendReliable(writer.Begin(ClientMessage::JoinRoom, room).Bytes());
  const auto heard = [this](ServerMessage message) { return heard_[static_cast<uint8_t>(message)]; };
  const auto joined = [&] { return heard(ServerMessage::RoomJoined); };
  if (!ServiceUntil([&] { return joined() || heard(ServerMessage::JoinRefused); }, limitSeconds)) return false;
  if (joined()) return true;
  SendReliable(writer.Begin(ClientMessage::CreateRoom, room, uint8_t{UINT8_MAX}).Bytes());
  return ServiceUntil(joined, limitSeconds);
}

bool RawRoomClient::ServiceUntil(const std::function<bool()>& done, double limitSeconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
  while (!done() && !lost_ && std::chrono::steady_clock::now() < end) {
    Service();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return done();
}

void RawRoomClient::SendReliable(PacketBytes bytes) {
  enet_peer_send(peer_, kReliableChannel, enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE));
}

void RawRoomClient::SendUnreliable(PacketBytes bytes) {
  enet_peer_send(peer_, kUnreliableChannel,
                 enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_UNSEQUENCED));
}

void RawRoomClient::Service() {
  ENetEvent event;
  while (!lost_ && enet_host_service(host_, &event, 0) > 0) {
    if (event.type == ENET_EVENT_TYPE_CONNECT) {
      connected_ = true;
      // Like the game's own link, so that only the server's rules decide when this client is given up.
      enet_peer_timeout(peer_, ENET_PEER_TIMEOUT_LIMIT, kGiveUpMilliseconds, kGiveUpMilliseconds);
      peer_->packetThrottleDeceleration = 0;
    } else if (event.type == ENET_EVENT_TYPE_RECEIVE) {
      if (event.packet->dataLength > 0 && event.channelID == kReliableChannel) heard_.set(event.packet->data[0]);
      enet_packet_destroy(event.packet);
    } else if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
      lost_ = true;
    }
  }
}

uint16_t RawRoomClient::LocalPort() const {
  ENetAddress address{};
  enet_socket_get_address(host_->socket, &address);
  return address.port;
}

void RawRoomClient::SendDatagram(std::span<const uint8_t> datagram) {
  const ENetBuffer buffer{const_cast<uint8_t*>(datagram.data()), datagram.size()};
  enet_socket_send(host_->socket, &peer_->address, &buffer, 1);
}

std::vector<uint8_t> DuplicatesDatagram(const ENetPeer& peer, uint16_t reliableSequenceNumber, size_t count,
                                        size_t maxBytes) {
  std::vector<uint8_t> datagram = HeaderFor(
      static_cast<enet_uint16>(peer.outgoingPeerID | (peer.outgoingSessionID << ENET_PROTOCOL_HEADER_SESSION_SHIFT)));
  ENetProtocolSendReliable command{};
  command.header.command = Acknowledged(ENET_PROTOCOL_COMMAND_SEND_RELIABLE);
  command.header.channelID = kReliableChannel;
  command.header.reliableSequenceNumber = ENET_HOST_TO_NET_16(reliableSequenceNumber);
  command.dataLength = ENET_HOST_TO_NET_16(1);
  const auto heartbeat = static_cast<uint8_t>(ClientMessage::Heartbeat);
  for (size_t copy = 0; copy < count && datagram.size() + sizeof command + 1 <= maxBytes; ++copy) {
    Append(datagram, command);
    datagram.push_back(heartbeat);
  }
  return datagram;
}

std::vector<uint8_t> HeartbeatDatagram(ENetPeer& peer) {
  std::vector<uint8_t> datagram = HeaderFor(
      static_cast<enet_uint16>(peer.outgoingPeerID | (peer.outgoingSessionID << ENET_PROTOCOL_HEADER_SESSION_SHIFT)));
  ENetProtocolSendUnsequenced command{};
  command.header.command = static_cast<enet_uint8>(ENET_PROTOCOL_COMMAND_SEND_UNSEQUENCED |
                                                   static_cast<int>(ENET_PROTOCOL_COMMAND_FLAG_UNSEQUENCED));
  command.header.channelID = kUnreliableChannel;
  command.unsequencedGroup = ENET_HOST_TO_NET_16(static_cast<enet_uint16>(++peer.outgoingUnsequencedGroup));
  command.dataLength = ENET_HOST_TO_NET_16(1);
  Append(datagram, command);
  datagram.push_back(static_cast<uint8_t>(ClientMessage::Heartbeat));
  return datagram;
}

std::vector<uint8_t> ConnectDatagram(uint32_t connectId) {
  constexpr enet_uint32 kMtu = 1392;
  constexpr enet_uint32 kThrottleInterval = 5000;
  constexpr enet_uint32 kThrottleStep = 2;
  std::vector<uint8_t> datagram = HeaderFor(ENET_PROTOCOL_MAXIMUM_PEER_ID);
  ENetProtocolConnect command{};
  command.header.command = Acknowledged(ENET_PROTOCOL_COMMAND_CONNECT);
  command.header.channelID = 0xFF;
  command.header.reliableSequenceNumber = ENET_HOST_TO_NET_16(1);
  command.outgoingPeerID = ENET_HOST_TO_NET_16(static_cast<enet_uint16>(connectId % ENET_PROTOCOL_MAXIMUM_PEER_ID));
  command.incomingSessionID = 0xFF;
  command.outgoingSessionID = 0xFF;
  command.mtu = ENET_HOST_TO_NET_32(kMtu);
  command.windowSize = ENET_HOST_TO_NET_32(ENET_PROTOCOL_MAXIMUM_WINDOW_SIZE);
  command.channelCount = ENET_HOST_TO_NET_32(static_cast<enet_uint32>(kChannels));
  command.packetThrottleInterval = ENET_HOST_TO_NET_32(kThrottleInterval);
  command.packetThrottleAcceleration = ENET_HOST_TO_NET_32(kThrottleStep);
  command.packetThrottleDeceleration = ENET_HOST_TO_NET_32(kThrottleStep);
  command.connectID = connectId;
  Append(datagram, command);
  return datagram;
}

}  // namespace kv::tool
