/*
 * These tests run a real-time game that hosts its own room server, let scripted players join that
 * server, and check what the game builds for them: proxy aircraft, name tags and movement. The
 * fixture enters the room first, then attaches the scripted players to the same server. A test
 * changes the remote side through `others_` and runs frames until the local scene shows the
 * result, since nothing arrives within the call itself. The name tag tests use no room: they build
 * a `HUDUserName` directly and call `Update` by hand.
 */
#include <algorithm>

#include "aircraft/kv_aircraft.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "kvtool/online/scripted_players.h"
#include "multiplayer/local_room_host.h"
#include "multiplayer/player_mutiplayer_controller.h"
#include "session/game_manager.h"
#include "support/network_support.h"
#include "support/test_support.h"

namespace kv {
namespace {

using Player = PlayerMutiplayerController;
using tool::CountProxies;

// Null when no such player is in the scene, which the waits below use both ways: to see a player
// arrive and to see one go.
Player* FindPlayer(std::string_view name) {
  const std::vector<Player*> players = Scene::FindAll<Player>();
  const auto found = std::ranges::find(players, name, &Player::userName);
  return found == players.end() ? nullptr : *found;
}

// Tags are told by their object's name, because the text they show changes as they cycle.
int64_t CountNameTags() {
  return std::ranges::count_if(Scene::FindAll<Text>(Search::All),
                               [](const Text* text) { return text->Owner()->Name().starts_with("HUDUserName - "); });
}

/// A game that hosts the rooms itself and stands on its runway in one.
class Replication : public testing::Test {
 protected:
  Replication() {
    tool::EnterRoom(game_);
    server_ = LocalRoomHost::FindOrStartServer().value();
    others_.emplace(server_, "saintmartin");
    here_ = GameManager::AircraftPosition();
  }
  // The body runs before the members are destroyed, so the game is still there to be asked, and
  // every test of this fixture also fails on an error logged along the way.
  ~Replication() override { EXPECT_EQ(game_.Errors(), 0); }

  bool Eventually(const std::function<bool()>& condition) { return game_.RunUntil(condition, 20); }

  tool::Harness game_{{.realtime = true}};
  ServerAddress server_;
  // Optional, so that a test can make all the scripted players leave at once with `reset`.
  // Declared after `game_`, so they are destroyed before the game is.
  std::optional<tool::ScriptedPlayers> others_;
  Vec3 here_;
};

TEST_F(Replication, AProxyExistsWithinTenKilometresAndEveryTagGoesWithItsPlayer) {
  // The two stand 10 m either side of the 10 km limit. Far must be known as a player and yet have
  // no proxy, so the wait asks for both.
  others_->Add({.name = "Near", .position = here_ + Vec3(0, 9'990, 0)});
  others_->Add({.name = "Far", .position = here_ + Vec3(0, 10'010, 0)});
  ASSERT_TRUE(Eventually([] { return CountProxies() == 1 && FindPlayer("Far"); }));
  const Ref<KVAircraft> proxy = FindPlayer("Near")->AIInstantiatedAircraft;
  // A second configuration of a player who already has an aircraft and a tag. It must neither
  // replace the aircraft nor add a tag, which the pointer comparison and the count of two below
  // check.
  others_->Call("Near", "ConfigNewPlayer", {std::string("air_grob"), 0, std::string("Near"), std::string("Again"), 0});

  others_->Move("Near", here_ + Vec3(0, 10'010, 0));
  ASSERT_TRUE(Eventually([] { return CountProxies() == 0; }));
  others_->Move("Near", here_ + Vec3(0, 500, 0));
  ASSERT_TRUE(Eventually([] { return CountProxies() == 1; }));
  // The proxy count fell to 0 in between, yet the same aircraft returns: leaving the range must
  // not destroy and rebuild it.
  EXPECT_EQ(FindPlayer("Near")->AIInstantiatedAircraft.Get(), proxy.Get());
  EXPECT_FALSE(FindPlayer("Far")->AIInstantiatedGameobject);
  EXPECT_EQ(CountNameTags(), 2);

  others_.reset();
  ASSERT_TRUE(Eventually([] { return !FindPlayer("Near") && !FindPlayer("Far"); }));
  game_.Run(1.2);
  EXPECT_EQ(CountNameTags(), 0);
  // The `Ref` shows two stages of the removal: here the aircraft is flagged as destroyed but can
  // still be read, and after the further run the reference is empty.
  EXPECT_TRUE(proxy->destroyed);
  EXPECT_EQ(GameManager::instance->allAircraftsOnScene.size(), 1u);
  game_.Run(4);
  EXPECT_FALSE(proxy);
}

TEST_F(Replication, EveryKindOfProxyTakesEngineFailureCrashAndRevive) {
  const std::vector<std::string> kinds = {"cezna_cub", "boeing_747", "jet_talon", "heli_ranger", "space_shuttle"};
  for (const std::string& kind : kinds)
    others_->Add({.name = kind, .aircraft = kind, .position = here_ + kUp * 300.0f});
  ASSERT_TRUE(Eventually([&] { return CountProxies() == std::ssize(kinds); }));
  for (const std::string& kind : kinds) {
    // The reference is held through crash and revival, so the revival has to bring back this very
    // aircraft and not put a new one in its place.
    const KVAircraft& proxy = *FindPlayer(kind)->AIInstantiatedAircraft;
    others_->Call(kind, "SpoilerStateChanged", {true});
    others_->Call(kind, "EngineDamageStateChanged", {0, 0, true});
    others_->Call(kind, "AirplaneStateChanged", {false});
    EXPECT_TRUE(Eventually([&] { return proxy.destroyed; })) << kind;
    others_->Call(kind, "AirplaneStateChanged", {true});
    EXPECT_TRUE(Eventually([&] { return !proxy.destroyed; })) << kind;
    // The peer has stayed 300 m up all along, so the revived aircraft must be back there and not
    // where the crash left it.
    EXPECT_NEAR(proxy.aircraftTransform->Position().y, here_.y + 300, 1) << kind;
  }
}

TEST_F(Replication, WhatAPeerSendsIsCheckedBeforeItIsUsed) {
  const std::string markup = "<size=900>Eve";
  others_->Add({.name = "Path", .aircraft = "../air_grob", .position = here_});
  others_->Add(
      {.name = markup, .livery = 99, .flag = -5, .position = here_ + kUp * 30.0f, .title = std::string(200, 'x')});
  ASSERT_TRUE(Eventually([] { return CountProxies() == 1; }));
  const Player& eve = *FindPlayer(markup);
  EXPECT_FALSE(FindPlayer("Path"));
  // The markup must appear as typed. Had it been interpreted, the plain text would be only "Eve".
  EXPECT_EQ(eve.hudUserName->text->PlainText(), markup);
  EXPECT_EQ(eve.hudUserName->aircraftName.size(), 32u);

  // Indices out of range, a number where a flag belongs, and missing arguments. The last call is
  // valid and serves as a marker: once the flaps stand at 1, the proxy is shown to be still
  // listening after the bad ones.
  const std::pair<const char*, std::vector<CallArgument>> calls[] = {{"EngineStateChanged", {0, 7}},
                                                                     {"EngineStateChanged", {0, -1}},
                                                                     {"EngineDamageStateChanged", {0, 1 << 30, true}},
                                                                     {"LightStateChanged", {77, true}},
                                                                     {"GearStateChanged", {-1, 0}},
                                                                     {"FlapStateChanged", {-2'000'000'000}},
                                                                     {"AirplaneStateChanged", {0}},
                                                                     {"AirplaneStateChanged", {}},
                                                                     {"OnDestroy", {}},
                                                                     {"FlapStateChanged", {1}}};
  // Just below the largest float, about 3.4e38, so it is finite and passes a test for infinity or
  // NaN, but squaring it for a distance overflows.
  others_->Move(markup, Vec3(3e38f));
  for (const auto& [name, arguments] : calls) others_->Call(markup, name, arguments);
  ASSERT_TRUE(Eventually([&] { return eve.AIInstantiatedAircraft->instrumentsManager->GetFlapPosition() == 1; }));
  game_.Run(1);
  EXPECT_FALSE(eve.AIInstantiatedAircraft->destroyed);
  // Still the 30 m at which the player was added, so the huge position was not taken over.
  EXPECT_NEAR(Distance(eve.correctPlayerPos, here_), 30, 1);
}

TEST_F(Replication, AProxyMovesEvenlyOverABadLine) {
  constexpr float kSpeed = 80;
  const LossyRelay relay(server_.port, 0.1f, std::chrono::milliseconds(150));
  // Only Bea's link runs through the relay. The game keeps its direct connection, so any
  // unevenness comes from her side.
  tool::ScriptedPlayers remote({"127.0.0.1", relay.Port()}, "saintmartin");
  remote.Add({.name = "Bea", .position = here_ + kUp * 200.0f, .velocity = kForward * kSpeed});
  ASSERT_TRUE(Eventually([] { return CountProxies() == 1; }));

  // Each frame's step, as a share of an even one. Quantiles, since a busy machine's frames aren't even themselves.
  const Object& proxy = *FindPlayer("Bea")->AIInstantiatedGameobject;
  std::vector<float> steps;
  for (int frame = 0; frame < 400; ++frame) {
    const float before = proxy.Position().z;
    game_.Frame();
    // At 80 m/s a frame of 0.02 s should move the proxy 1.6 m. A step of 1.6 m gives 1, one of 0.8
    // m gives 0.5, and a standstill gives 0.
    steps.push_back((proxy.Position().z - before) / (kSpeed * game_.FrameSeconds()));
  }
  std::ranges::sort(steps);
  // After sorting, the front is the worst step, so this rules out any frame in which the proxy
  // stops or slips back. Index 40 of 400 then bounds the slowest tenth, and index 200 the median.
  EXPECT_GT(steps.front(), 0);
  EXPECT_GT(steps[steps.size() / 10], 0.75f);
  EXPECT_LT(steps[steps.size() / 2], 1.25f);
  RecordProperty("steps", fmt::format("{} {} {} {}", steps.front(), steps[40], steps[360], steps.back()));
}

TEST(NameTag, ScalesFadesAndCyclesThroughItsInformation) {
  tool::Harness game;
  game.UntilMenu();
  Player::MyPlayerTransform = Object::Create("me");
  Object* other = Object::Create("other");
  HUDUserName tag(other, "Bea", "Trainer", 0, nullptr, nullptr);
  // The scene's own frames don't run here, so the tag's time advances only through these updates.
  // It carries over from one call to the next, so the expectations below hold only in this order.
  const auto labelAfter = [&](float seconds, float height) {
    other->SetPosition(kUp * height);
    for (float time = 0; time < seconds; time += Time::Delta()) tag.Update();
    return tag.text->text;
  };

  EXPECT_EQ(labelAfter(1, 30), "Bea");
  EXPECT_FLOAT_EQ(tag.scaleMultiplier, 0.03f);
  EXPECT_FALSE(tag.targetImage->IsEnabled());
  EXPECT_EQ(labelAfter(3, 250), "Trainer");
  EXPECT_FLOAT_EQ(tag.scaleMultiplier, 0.1875f);
  EXPECT_TRUE(tag.targetImage->IsEnabled());

  GameManager::MenuConfigs.SetMesurementSystem(MenuConfiguration::MeasurementSystems::Metric);
  EXPECT_EQ(labelAfter(2.2f, 1500), "Distance: 1.50 km");
  GameManager::MenuConfigs.SetMesurementSystem(MenuConfiguration::MeasurementSystems::Imperial);
  // 800 m times 3.28 is 2624 ft. Only one second has passed since the metric label, so the tag is
  // still on its distance and must change units without waiting for its next turn.
  EXPECT_EQ(labelAfter(1, 800), "Distance: 2624 ft");
  // The other object is straight above, so the same 4000 m serves as distance and altitude, and
  // only the prefix tells which is shown: 4000 times 3.28 is 13120.
  EXPECT_EQ(labelAfter(3, 4000), "Altitude: 13120 ft");
  EXPECT_FLOAT_EQ(tag.text->color.a, 0.35f);
  EXPECT_EQ(labelAfter(3, 4000), "Bea");
}

TEST(NameTag, HangsBelowItsAircraftNearTheTopOfTheScreen) {
  tool::Harness game;
  game.UntilMenu();
  Player::MyPlayerTransform = Object::Create("me");
  Camera* eye = Object::Create("eye")->Add<Camera>();
  Object* other = Object::Create("other");
  HUDUserName tag(other, "Bea", "Trainer", 0, nullptr, eye);
  // The share of the screen's height at which the aircraft is seen, and where its label should hang.
  const std::pair<float, Anchor> steps[] = {
      {0.78f, Anchor::Top}, {0.9f, Anchor::Bottom}, {0.78f, Anchor::Bottom}, {0.5f, Anchor::Top}};
  // Half the height of the view at a depth of 1. For a share of 0.9 the object is put at 0.8 of
  // this, which is 0.4 of the screen above its middle; the factor of 1000 moves it away without
  // changing the direction.
  const float halfView = std::tan(eye->fieldOfView / 2 * kDegreesToRadians);
  // One tag goes through all the steps, and their order matters: 0.78 gives Top when coming from
  // below but Bottom after 0.9. The switch has a dead band, so a label near the threshold doesn't
  // flicker.
  for (const auto& [height, alignment] : steps) {
    other->SetPosition(Vec3(0, (height - 0.5f) * 2 * halfView, 1) * 1000.0f);
    tag.Update();
    EXPECT_EQ(tag.text->alignment, alignment) << height;
  }
}

}  // namespace
}  // namespace kv
