// How smoothly the largest city streams in.

#include <thread>

#include "aircraft/kv_aircraft.h"
#include "kvtool/bench/bench.h"
#include "kvtool/harness/posed_flight.h"
#include "session/game_manager.h"
#include "world/streaming/kv_city_asset_bundle_loader.h"

namespace kv::tool {
namespace {

/// From the south-eastern corner of the flyable area to the north-western one, over Manhattan.
void StreamHitch(BenchReport& report) {
  constexpr float kSpeed = 250, kHeading = 315, kHeight = 900, kCorner = 25000;
  Harness game;
  game.StartFlight({.aircraft = "jet_viper", .city = "newyork", .airport = "KJFK", .spawn = "Runway 31L"});
  // As in play, a frame doesn't wait for the workers.
  game.TheGame().SetDeterministic(false);
  const Quat level = Euler(0, kHeading, 0);
  const Vec3 velocity = level * kForward * kSpeed;
  Vec3 position(kCorner, kHeight, -kCorner);
  GameManager::WarpAircraft(position);
  double longest = 0;
  for (; position.z < kCorner; position += velocity * game.FrameSeconds()) {
    const KVAircraft& aircraft = *Harness::Aircraft();
    aircraft.Owner()->SetPose(position + GameManager::WorldOffset(), level);
    aircraft.aircraftRigidBody->SetVelocity(velocity);
    longest = std::max(longest, SecondsOf([&] { game.Frame(); }));
    // The virtual clock would otherwise leave the workers far behind.
    if (GameManager::instance->cityAssetLoader->IsStreaming()) std::this_thread::sleep_for(std::chrono::milliseconds(4));
  }
  report.AtMost("stream_hitch_ms", longest * 1000, "ms", 8);
}

KV_BENCH(StreamHitch);

}  // namespace
}  // namespace kv::tool
