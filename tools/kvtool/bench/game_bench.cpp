// What the whole game costs when it isn't drawn, and the size of its data.

#include <filesystem>

#include "bake/content.h"
#include "kvtool/bench/bench.h"
#include "kvtool/pilot/test_pilot.h"

namespace kv::tool {
namespace {

// The speed is simulated seconds over wall-clock seconds: 30 flown in 0.25 give 120, which meets
// the target of 100.
void FreeFlight(BenchReport& report) {
  constexpr double kSeconds = 30;
  constexpr int kFrames = 301;
  Harness game;
  game.StartFlight();
  TestPilot pilot(game);
  if (!pilot.TakeOff() || !pilot.Establish({.track = 180, .height = 600}))
    throw HarnessError("the trainer did not get up");
  pilot.LetGo();
  report.AtLeast("sim_speed", kSeconds / SecondsOf([&] { game.Run(kSeconds); }), "x real time", 100);
  const auto allocationsOfAFrame = [&game] {
    // The counter belongs to this thread, so allocations by workers during the frame are not in
    // the difference.
    const int64_t before = allocationCount;
    game.TheGame().Frame(game.FrameSeconds());
    return static_cast<double>(allocationCount - before);
  };
  // The median of 301 samples is the 151st in order, so up to 150 frames may allocate and the
  // figure is still 0.
  report.AtMost("frame_allocations", MedianOf(kFrames, allocationsOfAFrame), "allocations", 0);
}

void DataSize(BenchReport& report) {
  const std::filesystem::path folder = bake::BakeFolders().data;
  uintmax_t bytes = 0;
  for (const std::string& file : ListFiles(folder)) bytes += std::filesystem::file_size(folder / file);
  // A megabyte is 1048576 bytes here.
  report.AtMost("data_mb", static_cast<double>(bytes) / (1 << 20), "MB", 200);
}

KV_BENCH(FreeFlight);
KV_BENCH(DataSize);

}  // namespace
}  // namespace kv::tool
