#include <gtest/gtest.h>

#include "kvtool/load/hostile_server.h"

namespace kv {
namespace {

using tool::Hostility;

/// What a game in a room of a lying or flooding server must still show once the server has had its way.
struct Expectation {
  Hostility hostility;
  bool staysInFlight;
  bool friendlyStays;
  /// The game's own stream goes on at its rate: ten states and two heartbeats a second.
  bool streams;
};

class HostileRoomServer : public testing::TestWithParam<Expectation> {};

TEST_P(HostileRoomServer, TheGameKeepsFlyingOrLeavesTheRoomAsOnALostConnection) {
  const Expectation& expected = GetParam();
  const Data row = tool::RunHostility(expected.hostility, 12);
  SCOPED_TRACE(row.Dump());

  EXPECT_GT(row["hostile_messages"].AsInt(), 0);
  EXPECT_EQ(row["ended"].AsText(), expected.staysInFlight ? "flight" : "menu");
  if (expected.friendlyStays) {
    EXPECT_TRUE(row["friendly_stayed"].AsBool());
  }
  if (expected.streams) {
    EXPECT_GE(row["packets_per_second"].AsDouble(), 10);
  }
  if (expected.hostility == Hostility::OversizedMessage) {
    // It can't meet the newcomer behind a message it refuses; so it must give the link up, and say why.
    EXPECT_TRUE(row["met_newcomer_s"].IsNull());
    ASSERT_FALSE(row["left_room_s"].IsNull());
    EXPECT_LE(row["left_room_s"].AsDouble(), 10);
  }
  // Each cause is logged now and then, never once a frame.
  EXPECT_LE(row["log_lines"].AsInt(), 5 * row["seconds"].AsDouble());
}

INSTANTIATE_TEST_SUITE_P(Cases, HostileRoomServer,
                         testing::Values(Expectation{Hostility::OwnPlayerLeaves, true, true, true},
                                         Expectation{Hostility::UnreliableFlood, true, false, false},
                                         Expectation{Hostility::OversizedMessage, false, false, false},
                                         Expectation{Hostility::BrokenMessages, true, true, true}),
                         [](const testing::TestParamInfo<Expectation>& info) {
                           std::string name(tool::HostilityName(info.param.hostility));
                           std::erase(name, ' ');
                           return name;
                         });

}  // namespace
}  // namespace kv
