#pragma once

#include "aircraft/kv_aircraft.h"
#include "engine/scene/engine.h"
#include "support/test_support.h"

namespace kv {

/// One aircraft with its flight model and nothing to see or hear, on level asphalt.
class FlightStage : public testing::Test {
 protected:
  FlightStage();

  /// Standing at the origin, as the player's. `changes` replaces keys of the description.
  KVAircraft& Spawn(const std::string& id = "air_grob", const std::string& changes = "{}");
  void PutInTheAir(float height, float speed);
  /// Keeps a channel at a value from the next frame on.
  void Hold(KVControllerSurface channel, float value) { held[channel] = value; }
  /// Sets a button's channel for one frame.
  void Press(KVControllerSurface button);
  void Run(float seconds) { engine.Run(seconds, framesPerSecond); }
  Vec3 Position() const { return aircraft->aircraftTransform->Position(); }

  Engine engine;
  ErrorLog errors;
  Object* ground = nullptr;
  KVAircraft* aircraft = nullptr;
  KVInstrumentsManager* instruments = nullptr;
  std::map<KVControllerSurface, float> held;
  Vec3 worldOffset;
  int framesPerSecond = 60;

 private:
  class Driver;
};

}  // namespace kv
