/*
 * Opens and closes a spoiler over time and turns its models with it; the coefficients follow the
 * angle reached, so their effect grows gradually. A switch press calls SetSpoilerPosition, and
 * UpdateCustom carries the travel on from the next frame. The length of a travel rests on the rate
 * that SetSpoiler works out at loading.
 */
#include "aircraft/aero/kv_spoiler.h"

#include "aircraft/aero/hinged_models.h"
#include "aircraft/kv_aircraft.h"

namespace kv {

void KVSpoiler::StartCustom() { visualSpoilersStartRotation = RestRotations(visualSpoilers); }

void KVSpoiler::SetSpoilerPosition(bool open) {
  isOpen = open;
  desiredSpoilerAngle = open ? maxSpoilerAngle : 0;
  // At 20 degrees a second, a spoiler reversed on its way at 30 degrees closes from there in 1.5
  // s.
  startSpoilerAngle = actualSpoilerAngle;
  StartTravel(startSpoilerAngle, desiredSpoilerAngle);
}

void KVSpoiler::UpdateCustom() {
  if (!Approximately(actualSpoilerAngle, desiredSpoilerAngle)) {
    actualSpoilerAngle = Travel(startSpoilerAngle, desiredSpoilerAngle);
    if (!visualSpoilers.empty()) normalizedAnimationPosition = actualSpoilerAngle / maxSpoilerAngle;
    TurnFromRest(visualSpoilers, visualSpoilersStartRotation, actualSpoilerAngle, kRight);
  }
  if (aircraft->IsPressed(KVControllerSurface::SPOILER_SWITCH)) SetSpoilerPosition(!isOpen);
}

void KVSpoiler::SetSpoiler(float _CL_scalar, float _CD_scalar, float _CM_scalar, float _extendingTime,
                           float spoiler_limit) {
  CL_scalar = _CL_scalar;
  CD_scalar = _CD_scalar;
  CM_scalar = _CM_scalar;
  extendingTime = _extendingTime;
  maxSpoilerAngle = spoiler_limit;
  anglePerSeconds = spoiler_limit / _extendingTime;
}

void KVSpoiler::Describe(Fields& fields) {
  LiftDevice::Describe(fields);
  KV_FIELDS(visualSpoilers, maxSpoilerAngle);
}

void KVSpoiler::OnLoaded(Loader& /*loader*/) {
  SetSpoiler(CL_scalar, CD_scalar, CM_scalar, extendingTime, maxSpoilerAngle);
}

}  // namespace kv
