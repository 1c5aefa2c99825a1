/*
 * Gets an aircraft flying under the test pilot, then calls its fixed updates and the physics step
 * directly, in batches, and reports the median time of a step and the allocations summed over the
 * batches.
 */
#include "aircraft/kv_aircraft.h"
#include "engine/physics/physics_system.h"
#include "kvtool/bench/bench.h"
#include "kvtool/pilot/test_pilot.h"

namespace kv::tool {
namespace {

/// The trainer's forces and the physics step, 200 m up over Saint Martin's shore.
void FlightStep(BenchReport& report) {
  constexpr int kSteps = 50;
  const Course course{.track = 261, .height = 200};
  Harness harness;
  harness.StartFlight({.spawn = "Runway 28"});
  TestPilot pilot(harness);
  if (!pilot.TakeOff() || !pilot.Establish(course)) throw HarnessError("the trainer did not reach its height");

  KVAircraft& aircraft = *Harness::Aircraft();
  PhysicsSystem& physics = *harness.TheGame().Find<PhysicsSystem>();
  int64_t allocations = 0;
  const auto steps = [&] {
    const int64_t before = allocationCount;
    for (int step = 0; step < kSteps; ++step) {
      aircraft.aircraftRigidBody->OnFixedStep();
      aircraft.FixedUpdateCustom();
      physics.FixedStep();
    }
    allocations += allocationCount - before;
  };
  const double seconds = MedianOf(101, [&] {
    // The batches step the aircraft without the pilot, so it is flown back onto the course before
    // each one, outside the timing.
    pilot.Hold(course, 0.5f);
    return SecondsOf(steps);
  });
  // A batch of 50 steps in 0.0004 s comes to 8 us a step, just at the limit.
  report.AtMost("flight_step_us", seconds / kSteps * 1e6, "us", 8);
  report.AtMost("flight_step_allocations", static_cast<double>(allocations), "allocations", 0);
}
KV_BENCH(FlightStep);

}  // namespace
}  // namespace kv::tool
