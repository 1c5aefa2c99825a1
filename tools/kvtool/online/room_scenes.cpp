// A room's picture for the gallery, and its figure for the benchmarks.

#include <fmt/format.h>

#include "aircraft/kv_aircraft.h"
#include "engine/scene/scene.h"
#include "kvtool/bench/bench.h"
#include "kvtool/gallery/gallery.h"
#include "kvtool/online/scripted_players.h"
#include "multiplayer/local_room_host.h"
#include "multiplayer/multiplayer_play_button.h"
#include "session/game_manager.h"

namespace kv::tool {
namespace {

// The scripted players join the room of this name, so it has to be the one EnterRoom takes the
// game into, or nobody would meet.
constexpr const char* kCity = "saintmartin";

void TakeFormation(const Album& album) {
  Harness game({.realtime = true});
  EnterRoom(game);
  const Vec3 leader = GameManager::AircraftPosition() + Vec3(-900, 260, -500);
  const Quat heading = Euler(0, 60, 0);
  // Posed: the leader is put back in its place every frame, with its speed on the instruments.
  const auto pose = [&](double seconds) {
    for (double time = 0; time < seconds; time += game.FrameSeconds()) {
      GameManager::WarpAircraft(leader);
      Harness::Aircraft()->Owner()->SetRotation(heading);
      Harness::Aircraft()->aircraftRigidBody->SetVelocity(heading * kForward * 55.0f);
      game.Frame();
    }
  };
  game.controls.throttle = 0.8f;
  pose(0.1);

  // Declared after the harness and so destroyed before it: the players' thread has stopped by the
  // time the game goes.
  ScriptedPlayers others(*LocalRoomHost::FindOrStartServer(), kCity);
  // Positions start as offsets in the leader's own axes: right, up and forward, in metres. No
  // velocity is given, since the posed leader stays in its place too.
  std::vector<ScriptedPlayer> wing = {{"Amelia", "air_grob", 1, 37, {-12, 1, 17}},
                                      {"Kenji", "air_tucan", 0, 116, {75, 18, 225}},
                                      {"Zoë", "cezna_172", 0, 77, {-50, 28, 240}},
                                      {"Ngozi", "ww2_stallion", 0, 165, {30, 30, 250}}};
  for (ScriptedPlayer& player : wing) {
    // Turns the offset by the leader's heading and adds its place, which gives the world position
    // a ScriptedPlayer needs.
    player.position = leader + heading * player.position;
    player.rotation = heading * Euler(-2, 0, 6);
    others.Add(player);
  }
  // The wait goes through pose, because frames run any other way would let the leader fly off. At
  // 0.1 s a try, 200 tries allow about 20 s.
  for (int tries = 0; tries < 200 && CountProxies() < std::ssize(wing); ++tries) pose(0.1);
  pose(1.5);
  album.Add("multiplayer/formation", game.Shot());
  pose(6);
  album.Add("multiplayer/formation_distances", game.Shot());
}

void TakeConnecting(const Album& album) {
  Harness game({.realtime = true});
  game.UntilMenu();
  // The same click as in EnterRoom, but with no wait for the flight to begin.
  Ref<MultiplayerPlayButton>(Scene::Find<MultiplayerPlayButton>())->Clicked();
  game.Run(1.2);
  album.Add("multiplayer/connecting", game.Shot());
}

void ListMultiplayer(Sittings& sittings) {
  sittings.push_back({"multiplayer/formation", TakeFormation});
  sittings.push_back({"multiplayer/connecting", TakeConnecting});
}

KV_GALLERY(ListMultiplayer);

void BenchRoom(BenchReport& report) {
  constexpr int kProxies = 50;
  constexpr std::array kAircraft = {"air_grob", "arbus_320", "jet_viper", "heli_ranger", "boeing_747"};
  Harness game({.realtime = true});
  EnterRoom(game);
  ScriptedPlayers others(*LocalRoomHost::FindOrStartServer(), kCity);
  for (int index = 0; index < kProxies; ++index) {
    // Ten columns and five rows, 90 m apart: player 37 gets x = 7 * 90 - 400 = 230 and z = 3 * 90
    // = 270. The integer division has to come before the multiplication. All share one velocity,
    // so the grid keeps its shape.
    const Vec3 place(index % 10 * 90 - 400, 150, index / 10 * 90);
    others.Add({fmt::format("Pilot {}", index),
                kAircraft[index % kAircraft.size()],
                0,
                index,
                GameManager::AircraftPosition() + place,
                {0, 0, 40}});
  }
  // Timing starts once all fifty are being driven, as fewer would flatter the figure.
  if (!game.RunUntil([] { return CountProxies() == kProxies; }, 30)) throw HarnessError("the others did not appear");

  // Paced, so that each frame has its share of the streams to read.
  const double seconds = MedianOf(300, [&] {
    // The sleep stands outside SecondsOf, so the pause isn't counted in the frame's time.
    std::this_thread::sleep_for(std::chrono::duration<double>(game.FrameSeconds()));
    return SecondsOf([&] { game.TheGame().Frame(game.FrameSeconds()); });
  });
  report.AtMost("room_frame_ms", seconds * 1000, "ms", 4);
}

KV_BENCH(BenchRoom);

}  // namespace
}  // namespace kv::tool
