/*
 * These tests put a `RoomClient` in a room of a flooding server and check that each frame is
 * handed a bounded amount, that a well-behaved player is still heard, and that memory stays
 * bounded. `FrameRecorder` is both of the client's listeners and drives it: each `Frame` waits,
 * polls, and keeps the maxima that the tests compare with the client's limits. The fixture must
 * enter the room before the flood is started.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "kvtool/load/game_flood.h"
#include "online/rooms/room_client.h"

namespace kv {
namespace {

using tool::FloodingServer;
using Clock = std::chrono::steady_clock;

constexpr auto kFrame = std::chrono::milliseconds(16);

/// Hears a room as the game does, a frame at a time, and keeps what each frame was handed.
class FrameRecorder : public RoomListener, public RoomObjectListener {
 public:
  void OnRoomEntered(bool /*created*/) override { entered = true; }
  void OnServerLost(std::string_view cause) override { lost = cause; }
  void OnCall(NetworkObjectId object, std::string_view /*name*/, std::span<const CallArgument> arguments) override {
    ++callsThisFrame;
    if (object.owner != FloodingServer::kSteadyPlayer) {
      ++flooderCalls[object.owner];
    } else if (const auto* count = std::get_if<int32_t>(arguments.data()); count && arguments.size() == 1) {
      // The steady player's calls carry a running number, so a lost or reordered call shows up as
      // a gap.
      steadyCounts.push_back(*count);
    }
  }
  void OnState(NetworkObjectId object, uint32_t /*sentAt*/, std::span<const float> /*values*/) override {
    mostStatesOfAnObject = std::max(mostStatesOfAnObject, ++statesThisFrame[object]);
    ++states;
  }

  /// One frame: a wait, then the client's `Poll`.
  void Frame(RoomClient& client) {
    std::this_thread::sleep_for(kFrame);
    // Cleared before `Poll`, because the callbacks that count run inside it. The held bytes are
    // read afterwards, so they are what the poll left waiting.
    callsThisFrame = 0;
    statesThisFrame.clear();
    client.Poll();
    mostCallsInAFrame = std::max(mostCallsInAFrame, callsThisFrame);
    mostHeldBytes = std::max(mostHeldBytes, client.HeldBytes());
  }

  bool entered = false;
  std::optional<std::string> lost;
  int callsThisFrame = 0;
  int mostCallsInAFrame = 0;
  std::map<NetworkObjectId, int> statesThisFrame;
  int mostStatesOfAnObject = 0;
  int64_t states = 0;
  std::map<PlayerId, int> flooderCalls;
  std::vector<int32_t> steadyCounts;
  size_t mostHeldBytes = 0;
};

/// A game's room client in a room of a server that floods it.
class RoomFlood : public testing::Test {
 protected:
  void Enter(const FloodingServer::Options& options) {
    server_.emplace(options);
    client_.Connect({"127.0.0.1", server_->Port()}, "1");
    // Connecting and joining advance only through polls. 500 frames of 16 ms allow at least 8 s
    // for each.
    for (int frame = 0; frame < 500 && client_.GetState() == RoomClient::State::Connecting; ++frame)
      heard_.Frame(client_);
    ASSERT_TRUE(client_.JoinRoom("flood"));
    for (int frame = 0; frame < 500 && !heard_.entered; ++frame) heard_.Frame(client_);
    ASSERT_TRUE(heard_.entered);
  }
  void Frames(int count) {
    for (int frame = 0; frame < count && !heard_.lost; ++frame) heard_.Frame(client_);
  }
  int Warnings() const {
    return std::ranges::count_if(log_, [](const std::string& line) { return line.starts_with("[RoomClient]"); });
  }

  // Members are destroyed in reverse, so the client goes before the listeners it refers to, and
  // the log listener before the lines it writes to.
  std::vector<std::string> log_;
  LogListener listener_{[this](LogLevel level, std::string_view line) {
    if (level == LogLevel::Warning) log_.emplace_back(line);
  }};
  FrameRecorder heard_;
  std::optional<FloodingServer> server_;
  RoomClient client_{heard_, heard_};
};

TEST_F(RoomFlood, AFrameIsHandedABoundedShareAndASteadyPlayerIsHeardInOrder) {
  constexpr int kFlooders = 10;
  Enter({.flooders = kFlooders, .callsPerSecond = 10'000, .statesPerSecond = 10'000});
  const Clock::time_point start = Clock::now();
  server_->Start();
  Frames(120);
  server_->Stop();
  // The most calls one flooder may get through: the burst plus the rate over the time elapsed. The
  // clock is read after the flood stops, so the whole flood is covered.
  const double allowed = RoomClient::kCallBurst +
                         RoomClient::kCallsPerSecond * std::chrono::duration<double>(Clock::now() - start).count();
  // A pilot's pace goes on after the flood, and is not taken for another.
  Frames(60);
  ASSERT_FALSE(heard_.lost);

  // Guards the checks that follow: they would pass trivially if the server had sent little.
  EXPECT_GT(server_->CallsSent(), 2 * kFlooders * allowed) << "no flood came";
  EXPECT_EQ(heard_.flooderCalls.size(), size_t{kFlooders});
  for (const auto& [flooder, calls] : heard_.flooderCalls) EXPECT_LE(calls, allowed + 1) << flooder;
  EXPECT_LE(heard_.mostCallsInAFrame, RoomClient::kMaxMessagesPerPoll);
  EXPECT_GT(server_->StatesSent(), 4 * heard_.states) << "no flood came";
  // However many states arrive between two polls, an object is handed at most one of them.
  EXPECT_EQ(heard_.mostStatesOfAnObject, 1);
  EXPECT_LT(heard_.mostHeldBytes, RoomLink::kMaxUnreadReliableBytes);

  ASSERT_GE(heard_.steadyCounts.size(), 10u);
  // Counting from 0 without a gap: none of the steady player's calls is dropped while the
  // flooders' are.
  for (int index = 0; index < std::ssize(heard_.steadyCounts); ++index) ASSERT_EQ(heard_.steadyCounts[index], index);
  // One warning for all ten flooders, so the flood can't fill the log as well.
  EXPECT_EQ(Warnings(), 1) << testing::PrintToString(log_);
}

TEST_F(RoomFlood, WhatCantBeHandedOnFillsNoMoreThanTheBoundAndThenTheConnectionCloses) {
  Enter({.flooders = 4, .callsPerSecond = 60'000, .statesPerSecond = 20'000});
  // As when a scene loads: nothing is handed on, and everything that arrives waits.
  client_.HoldMessages(true);
  server_->Start();
  // Waits until the buffer is half full, for at least 24 s if need be; the 400 frames after it
  // give the flood time to reach the bound.
  for (int frame = 0; frame < 1500 && client_.HeldBytes() < RoomLink::kMaxUnreadReliableBytes / 2; ++frame)
    heard_.Frame(client_);
  Frames(400);
  client_.HoldMessages(false);
  // The loss is heard in this poll, once messages are no longer held.
  heard_.Frame(client_);

  EXPECT_EQ(heard_.lost, "too many unread messages");
  // Shows that the buffer really filled, so that the upper bound below means something.
  EXPECT_GT(heard_.mostHeldBytes, RoomLink::kMaxUnreadReliableBytes / 2);
  EXPECT_LE(heard_.mostHeldBytes, RoomLink::kMaxUnreadReliableBytes + 2 * RoomLink::kMaxUnreadStateBytes);
}

}  // namespace
}  // namespace kv
