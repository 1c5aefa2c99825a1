/*
 * Tests the engines from the switch and the throttle down to fuel and failures. Input channels or
 * the instruments act on a spawned aircraft, and the results are read from the engines' state,
 * speed and damage multiplier or from the events they raise.
 */
#include "aircraft/engines/kv_fuel_manager.h"
#include "aircraft/flight_stage.h"

namespace kv {
namespace {

using enum KVControllerSurface;
using enum KVEngine::EngineStateEnum;
using Failure = KVEngineDamageManager::EngineDamageTypes;

// One entry placed 2 to the side yields two engines, which the failure test reads as 0 and 1.
constexpr const char* kTwin = R"({"engines": [{"kind": "Piston", "power": 90, "at": [2, 0, 2], "diameter": 1.5}]})";

TEST_F(FlightStage, OnePressSwitchesTheEngineOnceAtAnyFrameRate) {
  // The press must act once, however many frames it spans.
  for (const int rate : {10, 60, 240}) {
    framesPerSecond = rate;
    Spawn();
    std::vector<KVEngine::EngineStateEnum> states;
    instruments->engineStateChanged.SubscribeForever([&](auto state, int /*index*/) { states.push_back(state); });
    for (int press = 0; press < 2; ++press) {
      Press(SWITCH_ENGINES);
      Run(1);
    }
    EXPECT_THAT(states, testing::ElementsAre(SHUTTING_DOWN, OFF, STARTING, RUNNING)) << rate;
  }
}

TEST_F(FlightStage, ThrottleAndReverserExcludeEachOther) {
  KVEngine& motor = *Spawn().aircraftEngines.front();
  motor.minThrottleLimit = -0.5f;
  // Throttle, reverser, authority and expected demand. Half reverser gives 0.5 * -0.5 = -0.25, a
  // throttle of 0.2 overrules the reverser, a slight reverser takes 0.0125 off 0.05, and a
  // negative authority counts as 0.
  const std::array<float, 4> kCases[] = {
      {0.05f, 0.5f, 1, -0.25f}, {0.2f, 1, 1, 0.2f}, {0.05f, 0.025f, 1, 0.0375f}, {1, 0, 0.25f, 0.25f}, {1, 0, -1, 0}};
  for (const auto& [throttle, reverser, authority, demand] : kCases) {
    Hold(THROTTLE, throttle);
    Hold(REVERSER, reverser);
    motor.damageMultiplier = authority;
    Run(0.1f);
    EXPECT_NEAR(motor.DesiredRPM, LerpUnclamped(motor.IdleRPM, motor.MaxRPM, demand), 0.1f)
        << throttle << " " << reverser;
  }
}

TEST_F(FlightStage, PushBackStopsPushingAtFiveKnots) {
  Spawn();
  Hold(PUSH_BACK, -1);
  Run(15);
  // Five knots are about 2.58 m/s, negative because the aircraft rolls backwards.
  EXPECT_NEAR(instruments->GetAirspeedMSSigned(), -5 / 1.94f, 0.1f);
}

TEST_F(FlightStage, AnEmptyTankStopsTheEngineAndNoStartSucceeds) {
  KVFuelManager& tank = *Spawn().fuelManager;
  EXPECT_FALSE(instruments->SetEngineFuelDrop(true));
  Hold(THROTTLE, 1);
  Run(3);
  EXPECT_LT(tank.GetFuelNormalized(), 1);
  tank.fuelDumpRate = 0.01f;
  EXPECT_TRUE(instruments->SetEngineFuelDrop(true));
  // No fuel may drain while time stands still; otherwise the engine would be off at the check
  // after 1.6 s.
  Time::SetScale(0);
  Run(5);
  Time::SetScale(1);
  Run(1.6f);
  EXPECT_EQ(aircraft->aircraftEngines.front()->engineState, RUNNING);
  Run(0.2f);
  EXPECT_EQ(aircraft->aircraftEngines.front()->engineState, OFF);
  // The start is asked for with an empty tank, so the engine has to be off again a second later.
  instruments->SetEngineState(0, true);
  Run(1);
  EXPECT_EQ(aircraft->aircraftEngines.front()->engineState, OFF);
}

TEST_F(FlightStage, FailuresMoveBetweenEnginesAndGiveBackExactlyWhatTheyTook) {
  KVEngineDamageManager& damage = *Spawn("air_grob", kTwin).damageManager;
  std::string events;
  instruments->engineDamaged.SubscribeForever(
      [&](Failure, int index, bool on) { events += fmt::format("{}{}", on ? '+' : '-', index); });
  const auto authority = [&] {
    return Vec2(aircraft->aircraftEngines[0]->damageMultiplier, aircraft->aircraftEngines[1]->damageMultiplier);
  };
  damage.SetEngineFire(0, true, false);
  damage.SetEngineFire(0, true, false);
  damage.SetEngineFire(7, true, false);
  damage.SetEnginePistonFailure(1, true, false);
  // The fire has left engine 0, and both failures now sit on engine 1; the index 7 names no third
  // engine.
  EXPECT_EQ(events, "+0-0+1+1");
  EXPECT_EQ(authority(), Vec2(1, 0));
  damage.SwitchEngineFire();
  damage.SwitchPistonFailure();
  // Ending an oil leak that never began must not raise the multiplier above 1.
  damage.SetEngineOilLeak(0, false, true);
  EXPECT_EQ(authority(), Vec2(1, 1));
}

}  // namespace
}  // namespace kv
