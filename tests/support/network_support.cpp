/*
 * Lets tests talk to a room server on loopback in real time. A RecordingClient writes its
 * callbacks down as lines and moves on only when it is polled, so a test waits for an event by
 * calling Hears. A LossyRelay can be put between client and server; its own thread passes
 * datagrams on both ways, late or not at all.
 */
#include "support/network_support.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <deque>

#include "engine/core/random.h"

namespace kv {
namespace {

using Clock = std::chrono::steady_clock;

sockaddr_in Loopback(uint16_t port) { return {AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}, {}}; }

// The sender's port tells the direction: what comes from serverPort goes to the client heard last,
// and everything else goes to the server. The client's address is learned from its own datagrams,
// so it has to speak first.
void Relay(const std::stop_token& stop, int socket, uint16_t serverPort, float lossShare, Clock::duration delay) {
  struct Datagram {
    Clock::time_point due;
    sockaddr_in to;
    std::string bytes;
  };
  // The delay is the same for every datagram, so the queue is in order of due time and it is
  // enough to look at its front.
  std::deque<Datagram> queue;
  Generator random;
  sockaddr_in client{};
  while (!stop.stop_requested()) {
    pollfd readable{socket, POLLIN, 0};
    // Waiting no longer than a millisecond keeps due datagrams from leaving late and lets a
    // request to stop be seen soon.
    if (poll(&readable, 1, 1) > 0) {
      // A datagram longer than this buffer would be cut off.
      std::array<char, 4096> buffer{};
      sockaddr_in from{};
      socklen_t length = sizeof from;
      const ssize_t size =
          recvfrom(socket, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from), &length);
      const bool fromServer = ntohs(from.sin_port) == serverPort;
      if (!fromServer) client = from;
      // With a lossShare of 0.25, a drawn 0.1 drops the datagram and a drawn 0.6 lets it pass.
      if (size > 0 && random.Value() >= lossShare) {
        queue.push_back(
            {Clock::now() + delay, fromServer ? client : Loopback(serverPort), std::string(buffer.data(), size)});
      }
    }
    for (; !queue.empty() && queue.front().due <= Clock::now(); queue.pop_front()) {
      const Datagram& next = queue.front();
      sendto(socket, next.bytes.data(), next.bytes.size(), 0, reinterpret_cast<const sockaddr*>(&next.to),
             sizeof next.to);
    }
  }
}

}  // namespace

// The step runs at least once, and the time is checked only after it has returned false, so a step
// that succeeds late still counts.
bool PollUntil(const std::function<bool()>& step, double limitSeconds) {
  const auto end = Clock::now() + std::chrono::duration<double>(limitSeconds);
  while (!step()) {
    if (Clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

RecordingClient::RecordingClient(uint16_t port, std::string_view name, std::string_view version) {
  client.SetPlayerName(name);
  client.Connect({"127.0.0.1", port}, version);
}

// Searches everything heard so far, not just new lines: a line from earlier is found at once. To
// wait for a repeat, a test has to clear `heard` first.
bool RecordingClient::Hears(const std::string& line) {
  return PollUntil([&] {
    client.Poll();
    return std::ranges::count(heard, line) > 0;
  });
}

void RecordingClient::Enter(std::string_view room, uint8_t playerLimit) {
  const auto answered = [this] {
    client.Poll();
    return client.GetState() != RoomClient::State::Joining;
  };
  ASSERT_TRUE(Hears("connected") && client.JoinRoom(room) && PollUntil(answered));
  // Creation is tried whatever the join brought; the check of the state below settles whether
  // either of them led into the room.
  if (client.CreateRoom(room, playerLimit)) PollUntil(answered);
  ASSERT_EQ(client.GetState(), RoomClient::State::InRoom);
  object = client.CreateObject({std::string(kNetworkedPlayerTemplate)}).value();
}

bool RecordingClient::Call(PlayerId target, std::string_view name, const std::vector<CallArgument>& arguments) {
  return client.Call(object, target, name, arguments);
}

// A call from Bea's object named "Fire" with the arguments 3 and 0.5 is written down as "Bea: Fire
// 3 0.5".
void RecordingClient::OnCall(NetworkObjectId id, std::string_view name, std::span<const CallArgument> arguments) {
  std::string line = fmt::format("{}: {}", NameOf(id.owner), name);
  for (const CallArgument& argument : arguments) {
    std::visit([&](const auto& value) { line += fmt::format(" {}", value); }, argument);
  }
  heard.push_back(line);
}

LossyRelay::LossyRelay(uint16_t serverPort, float lossShare, std::chrono::milliseconds delay)
    : socket_(socket(AF_INET, SOCK_DGRAM, 0)) {
  sockaddr_in address = Loopback(0);
  socklen_t length = sizeof address;
  EXPECT_EQ(bind(socket_, reinterpret_cast<sockaddr*>(&address), length), 0);
  getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);
  // The thread starts last because it uses the bound socket. std::jthread passes its own stop
  // token as the first argument of Relay.
  thread_ = std::jthread(Relay, socket_, serverPort, lossShare, delay);
}

LossyRelay::~LossyRelay() {
  // Assigning an empty thread asks the running one to stop and waits for it. This has to come
  // before close, or the relay could go on using a descriptor that is closed or already reused.
  thread_ = {};
  close(socket_);
}

}  // namespace kv
