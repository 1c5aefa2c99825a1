#pragma once

#include "kvtool/pilot/test_pilot.h"

namespace kv::tool {

/// Flies one aircraft at one payload through its whole card, at Saint Martin, and notes the figures.
class FlightCard {
 public:
  /// `payload` is 0 for the least and 1 for the most.
  FlightCard(std::string id, float payload);

  /// The figures, with "faults" listing each bound that was missed.
  Data Fly();

 private:
  void Board();
  void FlyAeroplane();
  void FlyHelicopter();
  void Stand();
  void PushBack();
  void RunStraight();
  void TakeOff();
  void FindTopSpeed();
  void FlyHandsOff();
  void Roll();
  void FlyAutopilotTurn(int framesPerSecond);
  void Land();
  void Hover();
  void FlyAutopilotLeg();
  void LandOnPad();
  void ShakeTheControls();

  /// Cruising at the card's height, with `metres` of the flyable area to go, `turn` degrees to the right of the track.
  void LineUp(float metres, float turn = 0);
  void SetAutopilot(bool on, float heading);
  void Expect(const std::string& figure, float value, float least, float most);
  /// Throws, which ends the card, when a manoeuvre failed.
  void Require(bool done, std::string_view manoeuvre) const;

  std::string id_;
  float payload_;
  Harness harness_;
  std::optional<TestPilot> pilot_;
  KVAircraft* aircraft_ = nullptr;
  Data figures_ = Data::Map();
  std::vector<std::string> faults_;
};

}  // namespace kv::tool
