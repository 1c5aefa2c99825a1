/*
 * Moves a flap between the angles of a curve and feeds the angle reached so far into the
 * coefficients that LiftDevice reports. A key press calls SetFlapPosition, which picks the target
 * and starts a timed travel; UpdateCustom then advances the angle each frame until it meets the
 * target. SetFlap has to run before that, since the travel needs the rate and the number of
 * positions worked out there.
 */
#include "aircraft/aero/kv_flap.h"

#include <algorithm>

#include "aircraft/kv_aircraft.h"
#include "aircraft/presentation/sound/kv_aircraft_sound_manager.h"
#include "engine/effects/animator.h"

namespace kv {
namespace {

constexpr float kVaporSpeed = 30;  // m/s

}  // namespace

void KVFlap::StartCustom() {
  animationName = "flaps";
  hasVaporTrail = vaporTrail.HasTemplate();
  myTransform = Owner();
}

void KVFlap::SetFlapPosition(int pos) {
  aircraft->instrumentsManager->FlapStateChanged(pos, Owner()->Name());
  // Counting at least one position gives the clamp a valid range, 0 to 0, when the curve has no
  // keys.
  const int positions = std::max(maxFlapPositions, 1);
  flapPosition = std::clamp(pos, 0, positions - 1);
  desiredFlapAngle = flapsAnglePerPosition.Evaluate(static_cast<float>(flapPosition));
  // Starting from the present angle keeps a flap that is reversed in mid-travel from jumping. At 5
  // degrees a second, going from 10 to 20 takes 2 s.
  startFlapAngle = actualFlapAngle;
  StartTravel(startFlapAngle, desiredFlapAngle);
  normalizedPosition = static_cast<float>(flapPosition) / static_cast<float>(positions);
  if (aircraft->soundsManager) aircraft->soundsManager->PlayFlapsSound();
}

void KVFlap::UpdateCustom() {
  if (!Approximately(actualFlapAngle, desiredFlapAngle)) {
    actualFlapAngle = Travel(startFlapAngle, desiredFlapAngle);
    normalizedAnimationPosition = actualFlapAngle / maxFlapAngle;
    if (animationFlapAircraft) animationFlapAircraft->SetFloat(animationName, normalizedAnimationPosition);
  }
  if (aircraft->IsPressed(KVControllerSurface::FLAP_OPEN)) {
    SetFlapPosition(flapPosition + 1);
  } else if (aircraft->IsPressed(KVControllerSurface::FLAP_CLOSE)) {
    SetFlapPosition(flapPosition - 1);
  }
  if (hasVaporTrail) ShowVapor();
}

void KVFlap::ShowVapor() {
  // With a largest angle of 40, the vapour needs more than 20 degrees.
  if (flapType == FlapType::Trailing && actualFlapAngle > maxFlapAngle / 2 &&
      aircraft->instrumentsManager->GetAirspeedMS() > kVaporSpeed) {
    vaporTrail.Play(myTransform->Position(), false);
  } else {
    vaporTrail.Stop(StopBehaviour::StopEmitting);
  }
}

void KVFlap::SetFlap(FlapType _flapType, FlapSystemType _flapSystemType, std::vector<float> _flapAngles,
                     float _CL_scalar, float _CD_scalar, float _CM_scalar, float _spanOutboard, float _extendingTime,
                     float _damagingSpeed, float _blowoutSpeed, Curve _flapsAnglePerPosition) {
  flapType = _flapType;
  flapSystemType = _flapSystemType;
  flapAngles = std::move(_flapAngles);
  CL_scalar = _CL_scalar;
  CD_scalar = _CD_scalar;
  CM_scalar = _CM_scalar;
  spanOutboard = _spanOutboard;
  extendingTime = _extendingTime;
  damagingSpeed = _damagingSpeed;
  blowoutSpeed = _blowoutSpeed;
  flapsAnglePerPosition = std::move(_flapsAnglePerPosition);
  const auto& keys = flapsAnglePerPosition.Keys();
  maxFlapPositions = static_cast<int>(keys.size());
  // The last key stands for the largest angle, so the curve has to end on its highest value. With
  // 40 there and an extendingTime of 8 s, the rate is 5 degrees a second.
  maxFlapAngle = keys.empty() ? 0 : keys.back().value;
  anglePerSeconds = maxFlapAngle / extendingTime;
}

void KVFlap::Describe(Fields& fields) {
  LiftDevice::Describe(fields);
  KV_REQUIRED(flapsAnglePerPosition, flapAngles);
  KV_FIELDS(flapType, flapSystemType, spanOutboard, damagingSpeed, blowoutSpeed, animationFlapAircraft, vaporTrail);
}

void KVFlap::OnLoaded(Loader& /*loader*/) {
  // The arguments go by value, so the members are copied before SetFlap overwrites them.
  SetFlap(flapType, flapSystemType, flapAngles, CL_scalar, CD_scalar, CM_scalar, spanOutboard, extendingTime,
          damagingSpeed, blowoutSpeed, flapsAnglePerPosition);
}

}  // namespace kv
