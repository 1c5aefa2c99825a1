/*
 * Switches an aircraft's lights and resizes the glowing ones with camera distance. StartCustom
 * must run first: it collects the projectors, fits the distance scale to the aircraft's size and
 * leaves the light off. ActivateLights then carries a switch through to the bone, material, glows
 * and projectors and reports it to the instruments manager. UpdateCustom turns the light to the
 * camera, holds back a waiting beacon and updates the size.
 */
#include "aircraft/presentation/kv_aircraft_light.h"

#include <algorithm>

#include "aircraft/kv_aircraft.h"
#include "aircraft/kv_instruments_manager.h"
#include "engine/effects/blob_shadow_projector.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

namespace kv {
namespace {

constexpr float kMetresPerSizeClass = 10;
constexpr float kLargestSmallClass = 1.5f;
constexpr float kMostClassSteps = 10;
// The ends of the distance scale for a small aircraft, and what each size class adds, m².
constexpr float kNearEnd = 93;
constexpr float kNearEndPerClass = 366;
constexpr float kFarEnd = 856;
constexpr float kFarEndPerClass = 2974;
// Between these sizes (m) the lights would look too large for the airframe.
constexpr float kMidSizeFrom = 11;
constexpr float kMidSizeTo = 20;
constexpr float kMidSizeFactor = 0.65f;

constexpr float kNavigationFactor = 0.8f;
constexpr float kLeastAircraftScale = 0.2f;
constexpr int kBeaconPhases = 3;
constexpr float kBeaconPhaseDelay = 1.2f;  // s

}  // namespace

void KVAircraftLight::Describe(Fields& fields) {
  KV_FIELDS(lightType, associatedBone, lookAtCam, childLightParts, aircraft, lightMaterialToSwitch, maxLightScale);
  KV_OPERATIONS(turnBeconLightsOn);
}

void KVAircraftLight::StartCustom() {
  const auto projectors = Owner()->GetAllInChildren<BlobShadowProjector>();
  childProjectors.assign(projectors.begin(), projectors.end());
  lightOriginalScale = Owner()->LocalScale();
  FitDistanceScale();

  lightTypeFactor = lightType == LightTypes::Navigation ? kNavigationFactor : 1;
  updateLightSizes =
      lightType == LightTypes::Beacon || lightType == LightTypes::Strobe || lightType == LightTypes::Navigation;
  if (lightType == LightTypes::Beacon) {
    turnBeconOff = true;
    ++indexForLight;
    // The counter is raised first, so the first three beacons wait 1.2 s, 2.4 s and 0 s, and then
    // the pattern repeats.
    CallAfter(static_cast<float>(indexForLight % kBeaconPhases) * kBeaconPhaseDelay, [this] { turnBeconLightsOn(); });
  }
  // Passing the light's own kind always gets through the filter in ActivateLights. The projectors
  // must have been collected by now to be switched off too.
  ActivateLights(lightType, false);
}

void KVAircraftLight::UpdateCustom(Vec3 lookAtPosition) {
  if (lookAtCam) Owner()->LookAt(lookAtPosition);
  if (!updateLightSizes) return;
  // Repeated on each update, since switching the light on in the meantime can activate projector
  // objects again.
  if (turnBeconOff) SetChildrenActive(false);
  if (++ctdPerformance % 2 == 0 && aircraft->mainCameraTransform) ScaleWithDistance();
}

void KVAircraftLight::ActivateLights(LightTypes typeToTurnOn, bool turnOn) {
  if (typeToTurnOn != LightTypes::None && typeToTurnOn != lightType) return;
  lightIsOn = turnOn;
  aircraft->instrumentsManager->LightStateChanged(lightType, turnOn, Owner()->Name());

  if (associatedBone) associatedBone->SetLocalScale(Vec3(turnOn ? 0 : 1));
  if (lightMaterialToSwitch && lightMaterialToSwitch->material) {
    lightMaterialToSwitch->OwnMaterial()->SetFloat("_Lights", turnOn ? 1 : 0);
  }
  for (KVParticlesConfig& glow : childLightParts) {
    if (turnOn) {
      glow.Play(Owner()->Position(), true);
    } else {
      glow.Stop(StopBehaviour::StopEmittingAndClear);
    }
  }
  for (const auto& projector : childProjectors) projector->Owner()->SetActive(turnOn);
}

void KVAircraftLight::turnBeconLightsOn() {
  SetChildrenActive(true);
  turnBeconOff = false;
}

void KVAircraftLight::FitDistanceScale() {
  const float size = aircraft->airplaneSize.x;
  const float sizeClass = size / kMetresPerSizeClass;
  sizeAircraft = sizeClass > kLargestSmallClass ? sizeClass : 1;
  // A 12 m aircraft counts as class 1 with 0 steps and keeps the ends 93 and 856. At 36 m the
  // class is 3.6, and 2.6 steps give about 1045 and 8588. From 110 m on the steps stay at 10.
  const float steps = std::min(sizeAircraft - 1, kMostClassSteps);
  minDistanceEquals1 = kNearEnd + kNearEndPerClass * steps;
  maxDistanceEqualsMaxSize = kFarEnd + kFarEndPerClass * steps;
  // Changes the field in place, 8 to 5.2 for instance, so StartCustom should run once per light; a
  // second run would shrink it again.
  if (size > kMidSizeFrom && size < kMidSizeTo) maxLightScale *= kMidSizeFactor;
}

void KVAircraftLight::ScaleWithDistance() {
  const float squaredDistance = LengthSquared(aircraft->mainCameraTransform->Position() - Owner()->Position());
  // Works on squared distances, which saves a square root. For a small aircraft the range is 763,
  // so at 20 m growth is 400 / 763 = 0.52, and a maximum of 8 gives a scale of about 5.2.
  const float growth = std::max(squaredDistance, 1.0f) / (maxDistanceEqualsMaxSize - minDistanceEquals1);
  lightScaleAux = Vec3(Clamp(maxLightScale * growth + 1, lightOriginalScale.x, maxLightScale));
  // Worked out once, as the clamped result is never negative. An aircraft scaled by 2 gives 0.5,
  // one scaled by 0.5 stops at 1.
  if (aircraftScale < 0) aircraftScale = Clamp(1 / aircraft->Owner()->LocalScale().x, kLeastAircraftScale, 1);
  Owner()->SetLocalScale(lightScaleAux * (lightTypeFactor * aircraftScale));
}

void KVAircraftLight::SetChildrenActive(bool active) {
  for (Object* child : Owner()->Children()) child->SetActive(active);
}

}  // namespace kv
