// What the HUD adds to a frame of a flight.

#include "engine/render/graphics.h"
#include "hud/hud_manager.h"
#include "hud/instruments/boeing_alt_speed.h"
#include "kvtool/bench/bench.h"
#include "kvtool/harness/harness.h"
#include "session/game_manager.h"

namespace kv::tool {
namespace {

void HudCost(BenchReport& report) {
  constexpr int kFrames = 120;
  Harness game;
  game.StartFlight({.aircraft = "arbus_320"});
  game.Run(3);
  UiSystem& interface = *game.TheGame().Find<UiSystem>();
  // Runs the stages of the interface by themselves, so the figure holds none of the world's
  // drawing.
  const auto drawInterface = [&interface] {
    interface.BeforeUpdate();
    interface.AfterLateUpdate();
    interface.Draw();
    Graphics::Finish();
  };
  game.Shot();
  report.AtMost("hud_fills", FillsOf("The HUD", drawInterface), "fills", 0.6);

  BOEINGAltSpeed::Show();
  game.Run(1);
  game.Shot();
  // Taken after the instrument is shown and drawn once, so what that allocates is not counted.
  const int64_t before = allocationCount;
  for (int frame = 0; frame < kFrames; ++frame) {
    GameManager::instance->aircraftUI->LateUpdateCustom();
    drawInterface();
  }
  // A mean, unlike a median, lets no single frame slip by: one allocation in 120 frames gives
  // about 0.008 and misses the target of 0.
  report.AtMost("hud_frame_allocations", static_cast<double>(allocationCount - before) / kFrames, "allocations", 0);
}

KV_BENCH(HudCost);

}  // namespace
}  // namespace kv::tool
