// How fast the largest city loads, how smoothly it streams in and how much memory it takes.

#include <sys/resource.h>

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
    if (GameManager::instance->cityAssetLoader->IsStreaming())
      std::this_thread::sleep_for(std::chrono::milliseconds(4));
  }
  report.AtMost("stream_hitch_ms", longest * 1000, "ms", 8);
}

/// The waits that the game keeps on purpose pass on the virtual clock and cost nothing here.
void FlightReadyAndPeakMemory(BenchReport& report) {
  constexpr int kViews = 8;
  PosedFlight view = CityViews()[1];
  view.choice.aircraft = "boeing_747";
  Harness game;
  game.UntilMenu();
  report.AtMost("flight_ready_s", SecondsOf([&] { game.StartFlight(view.choice); }), "s", 2);
  // A look all around, since pictures and meshes reach the driver when they are first seen.
  for (int turn = 0; turn < kViews; ++turn) {
    view.heading += 360.0f / kViews;
    view.Arrive(game, 2);
    game.TheGame().Draw();
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  report.AtMost("peak_mb", static_cast<double>(usage.ru_maxrss) / 1024, "MB", 600);
}

KV_BENCH(StreamHitch);
KV_BENCH(FlightReadyAndPeakMemory);

}  // namespace
}  // namespace kv::tool
