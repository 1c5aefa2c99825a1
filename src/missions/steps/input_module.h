#pragma once

#include <span>

#include "missions/module.h"

namespace kv {

/// The comparisons of a value with one limit, or with two.
struct ValueComparison {
  using Limits = std::span<const float>;

  static bool Greater(float x, Limits p) { return x > p[0]; }
  static bool GreaterOrEqual(float x, Limits p) { return x >= p[0]; }
  static bool Less(float x, Limits p) { return x < p[0]; }
  static bool LessOrEqual(float x, Limits p) { return x <= p[0]; }
  static bool Equal(float x, Limits p) { return x == p[0]; }
  static bool NotEqual(float x, Limits p) { return !Equal(x, p); }
  static bool Between(float x, Limits p) { return p[0] <= x && x <= p[1]; }
};

/// Holds a control or a flight value to a condition: for a time, or with `persist` until it is stopped.
class InputModule : public Module {
 public:
  enum class InputType {
    Throttle,
    Rudder,
    Wheels,
    Trim,
    Aileron,
    Elevator,
    Airspeed,  ///< mph
    Altitude,  ///< ft above the sea
    Heading,
    RateOfClimb,  ///< m/s
    EngineRPM,
    FlapOpen,
    FlapClose,
    FlapPosition,
    BankDegrees,
    BankDegreesSigned,
    Stall,
    Brakes,
    OnGround
  };
  enum class Operator { Greater, GreaterOrEqual, Less, LessOrEqual, Equal, Between, NotEqual };
  enum class ControllerSource { Airplane, HUD, Both };
  using Operation = bool (*)(float, ValueComparison::Limits);

  InputModule() : Module("Input") {}

  InputType input = InputType::Throttle;
  Operator conditionalOperator = Operator::Greater;
  ControllerSource controllerSource = ControllerSource::Airplane;
  float value = 0;
  float minValue = 0;
  float maxValue = 0;
  float successTime = 0;  ///< s
  float failTime = 0;     ///< s; 0 never fails unless the step persists
  bool persist = false;
  bool showProgress = false;
  /// "%v" stands for the value. The alternative is for metric players.
  std::string progressText;
  std::string progressTextAlternative;

  bool hasValueDisplay = false;
  Operation operation = nullptr;
  std::vector<float> param;
  bool conditionAchieved = false;
  float successCounter = 0;      ///< s
  float failCounter = 0;         ///< s
  float failMessageCounter = 0;  ///< s

  float ReadValue() const;
  /// What a persistent step tells a pilot who is off its condition; it may be nothing.
  std::string Warning() const;

  void Initialize() override;
  void Stop() override;
  void Describe(Fields& fields) override;
  void OnUpdate() override;

 private:
  const std::string& ShownText() const;
  void ShowValue(float reading);
  void CountMiss();

  std::string text_;
};

}  // namespace kv
