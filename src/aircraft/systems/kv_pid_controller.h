#pragma once

#include "engine/core/fields.h"

namespace kv {

/// A PID controller with feed-forward. It has no time step: each call is one sample. A limit of 0 is no limit.
struct KVPIDController {
  bool enabled = false;  ///< The owner's switch; the controller ignores it.
  float P = 0;
  float I = 0;
  float D = 0;
  float F = 0;
  float maxIOutput = 0;
  float maxError = 0;   ///< Of the error sum.
  float maxOutput = 0;  ///< Equal to `minOutput` when there are no limits.
  float minOutput = 0;
  float setpoint = 0;
  float outputRampRate = 0;  ///< The largest change in one call.
  float outputFilter = 0;    ///< The weight of the previous output.
  float setpointRange = 0;   ///< The setpoint is held this close to the measured value.
  float errorSum = 0;
  float lastActual = 0;
  float lastOutput = 0;
  bool firstRun = true;
  bool reversed = false;  ///< The gains are negative.

  void setPID(float p, float i, float d);
  /// Keeps the integral's contribution as it is; a gain of 0 forgets it.
  void setI(float i);
  void setMaxIOutput(float maximum);
  void setOutputLimits(float output) { setOutputLimits(-output, output); }
  void setOutputLimits(float minimum, float maximum);
  void setInvertedDirection(bool inverted);
  void checkSigns();
  void setSetPoint(float target) { setpoint = target; }
  void setOutputRampRate(float rate) { outputRampRate = rate; }
  void setSetpointRange(float range) { setpointRange = range; }
  /// From 0 up to but not including 1.
  void setOutputFilter(float strength);
  float getOutput(float actual, float target);
  float getOutput(float actual) { return getOutput(actual, setpoint); }
  static float constrain(float value, float min, float max) { return Clamp(value, min, max); }
  static bool bounded(float value, float min, float max) { return min < value && value < max; }

  void Describe(Fields& fields);

 private:
  void Integrate(float error, float output);
};

}  // namespace kv
