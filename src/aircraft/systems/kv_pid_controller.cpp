/*
 * Turns a measured value and a target into a control output. getOutput sums the gain terms, lets
 * Integrate update the error sum, then applies ramp, limits and filter in that order. lastActual,
 * lastOutput and errorSum carry over to the next call, so each controlled value needs its own
 * instance.
 */
#include "aircraft/systems/kv_pid_controller.h"

namespace kv {

void KVPIDController::setPID(float p, float i, float d) {
  P = p;
  D = d;
  // Comes last because it ends in checkSigns, which gives the gains just set their sign.
  setI(i);
}

void KVPIDController::setI(float i) {
  if (I != 0) errorSum = i == 0 ? 0 : I * errorSum / i;
  if (maxIOutput != 0) maxError = i == 0 ? 0 : maxIOutput / i;
  I = i;
  checkSigns();
}

void KVPIDController::setMaxIOutput(float maximum) {
  maxIOutput = maximum;
  if (I != 0) maxError = maximum / I;
}

void KVPIDController::setOutputLimits(float minimum, float maximum) {
  if (maximum < minimum) return;
  minOutput = minimum;
  maxOutput = maximum;
  if (maxIOutput == 0 || maxIOutput > maximum - minimum) setMaxIOutput(maximum - minimum);
}

void KVPIDController::setInvertedDirection(bool inverted) {
  reversed = inverted;
  checkSigns();
}

void KVPIDController::checkSigns() {
  for (float* gain : {&P, &I, &D, &F}) *gain = reversed ? -std::abs(*gain) : std::abs(*gain);
}

void KVPIDController::setOutputFilter(float strength) {
  if (strength >= 0 && strength < 1) outputFilter = strength;
}

float KVPIDController::getOutput(float actual, float target) {
  setpoint = target;
  if (setpointRange != 0) target = constrain(target, actual - setpointRange, actual + setpointRange);
  const float error = target - actual;
  float output = F * target + P * error;
  if (firstRun) {
    // Without a previous sample the first call uses its own, so the derivative is 0 and the ramp
    // starts from this output.
    lastActual = actual;
    lastOutput = output;
    firstRun = false;
  }
  // Follows the measured value rather than the error, so a jump of the setpoint causes no kick.
  output -= D * (actual - lastActual);
  lastActual = actual;
  output += maxIOutput != 0 ? constrain(I * errorSum, -maxIOutput, maxIOutput) : I * errorSum;
  // Runs after the integral term was added, so the current error counts from the next call.
  Integrate(error, output);

  if (outputRampRate != 0) output = constrain(output, lastOutput - outputRampRate, lastOutput + outputRampRate);
  if (minOutput != maxOutput) output = constrain(output, minOutput, maxOutput);
  if (outputFilter != 0) output = lastOutput * outputFilter + output * (1 - outputFilter);
  lastOutput = output;
  return output;
}

/// The sum starts afresh whenever a limit holds the output back, so that it doesn't wind up.
void KVPIDController::Integrate(float error, float output) {
  // bounded excludes its ends, so an output exactly on a limit also counts as held back.
  const bool limited = minOutput != maxOutput && !bounded(output, minOutput, maxOutput);
  const bool ramped = outputRampRate != 0 && !bounded(output, lastOutput - outputRampRate, lastOutput + outputRampRate);
  if (limited || ramped) {
    errorSum = error;
  } else if (maxIOutput != 0) {
    errorSum = constrain(errorSum + error, -std::abs(maxError), std::abs(maxError));
  } else {
    errorSum += error;
  }
}

void KVPIDController::Describe(Fields& fields) {
  KV_FIELDS(enabled, P, I, D, F, maxIOutput, maxError, maxOutput, minOutput, setpoint, outputRampRate, outputFilter,
            setpointRange, firstRun, reversed);
}

}  // namespace kv
