// What a drawn frame costs, in fills: the time of one blended, two-texture quad over the screen on the same machine.

#include "engine/core/log.h"
#include "engine/render/graphics.h"
#include "engine/scene/scene.h"
#include "kvtool/bench/bench.h"
#include "kvtool/harness/posed_flight.h"
#include "kvtool/harness/showroom_steps.h"
#include "menus/showroom/menu_spawn_controller.h"

namespace kv::tool {
namespace {

double FillsPerFrame(Harness& game) {
  const auto drawFrame = [&game] { game.TheGame().Frame(game.FrameSeconds(), true); };
  drawFrame();
  Graphics::Finish();
  const FrameStatistics cost = Graphics::Statistics();
  LogInfo("A frame: {} draw calls, {} triangles", cost.drawCalls, cost.triangles);
  return FillsOf("A frame", drawFrame);
}

void FrameFills(BenchReport& report) {
  Harness game;
  CityViews()[0].Start(game);
  report.AtMost("frame_fills", FillsPerFrame(game), "fills", 7);
}

void WorstFrameFills(BenchReport& report) {
  PosedFlight view = CityViews()[1];
  view.choice.aircraft = "boeing_747";
  // Just over the roofs, with the whole of Manhattan ahead.
  view.offset = {-12000, 330, -8300};
  view.speed = 100;
  view.weather = WeatherPreset::Stormy;
  view.hour = 23;
  Harness game;
  view.Start(game);
  report.AtMost("worst_frame_fills", FillsPerFrame(game), "fills", 11);
}

void MenuFrameFills(BenchReport& report) {
  Harness game;
  OpenLocation(game);
  report.AtMost("menu_frame_fills", FillsPerFrame(game), "fills", 7);
}

/// The work from the start of the game to the first drawn menu with its aircraft, without the fixed waits between.
void MenuReady(BenchReport& report) {
  std::optional<Harness> game;
  const double seconds = SecondsOf([&game] {
    game.emplace();
    const auto ready = [] {
      const auto* showroom = Scene::Find<MenuSpawnController>();
      return showroom && showroom->lastLiveryLoaded >= 0;
    };
    if (!game->RunUntil(ready, 30)) throw HarnessError("the menu shows no aircraft");
    game->TheGame().Frame(game->FrameSeconds(), true);
    Graphics::Finish();
  });
  report.AtMost("menu_ready_s", seconds, "s", 1);
}

KV_BENCH(FrameFills);
KV_BENCH(WorstFrameFills);
KV_BENCH(MenuFrameFills);
KV_BENCH(MenuReady);

}  // namespace
}  // namespace kv::tool
