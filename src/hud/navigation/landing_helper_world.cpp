/*
 * Turns a square at the objective towards the camera and keeps an arrow with a pin visible at long
 * range. The update does nothing until initLandingHelper has found the sky and the main camera,
 * and SetSquareActive has switched the marker on. It then works out the arrow's place first, since
 * the arrow's scale depends on how far away it ended up. The texts and the on-screen flag come
 * from the LandingHelper, which updates earlier in the same frame.
 */
#include "hud/navigation/landing_helper_world.h"

#include "engine/environment/sky.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "hud/navigation/landing_helper.h"

namespace kv {
namespace {

/// Nearer than this the square stops turning, so that it can be flown through.
constexpr float kFacingDistance = 100;
// How far the arrow stays inside the sky's dome and the camera's far plane.
constexpr float kDomeMargin = 100;
/// From this scale on, the pin stands in for the square.
constexpr float kPinScale = 3;
// The arrow stops shrinking below this distance while the square is hidden.
constexpr float kNearestScaledDistance = 70;

}  // namespace

void LandingHelperWorld::Describe(Fields& fields) {
  KV_REQUIRED(landingSquare, landingArrow, landingSquareImage, pinImage, textETA, textDistance, scaleFactor);
}

void LandingHelperWorld::initLandingHelper(Object* aircraftTransform) {
  playerTransform = aircraftTransform;
  SetSquareActive(false, true);
  // Neither need be running yet: the session is created before the rest of its scene.
  const Sky* sky = Scene::Find<Sky>(Search::All);
  for (Camera* camera : Scene::FindAll<Camera>(Search::All)) {
    if (camera->Owner()->Tag() == Camera::kMainTag) mainCamera = camera;
  }
  if (!sky || !mainCamera)
    return LogError("Error on landing helper : the scene has no {}", sky ? "main camera" : "sky");
  skydomeTransform = sky->Owner();
  inited = true;
  // Copied just once, so the LandingHelper's AwakeCustom must have run by now.
  usingLandingArrow = LandingHelper::Instance->useWorldPositionArrow;
  usingText = LandingHelper::Instance->useWorldPositionText;
}

void LandingHelperWorld::SetSquareActive(bool value, bool hideSquare) {
  isEnabled = value;
  isSquareActive = !hideSquare;
  landingSquareImage->SetEnabled(!hideSquare);
  pinImage->SetEnabled(value);
  landingArrow->SetActive(value && usingLandingArrow);
}

float LandingHelperWorld::GetDistanceToObjective() const {
  // Without an aircraft the objective reads as 0 metres away.
  return playerTransform ? Distance(landingSquare->Position(), playerTransform->Position()) : 0;
}

void LandingHelperWorld::OnLateUpdate() {
  if (!inited || !isEnabled) return;
  const float distance = GetDistanceToObjective();
  if (distance > kFacingDistance) {
    landingSquare->SetRotation(LookRotation(landingSquare->Position() - mainCamera->Owner()->Position()));
  }
  if (!usingLandingArrow) return;
  // Off the screen, the screen's own pin takes over from this arrow.
  landingArrow->SetActive(LandingHelper::Instance->objectiveOnScreen);
  ScaleArrow(PlaceArrow(distance));
  if (!usingText) return;
  textETA->text = LandingHelper::Instance->etaTxt;
  textDistance->text = LandingHelper::Instance->distanceTxt;
}

float LandingHelperWorld::PlaceArrow(float distance) const {
  // Past the dome or the far plane the arrow would not be seen. With a dome scale of 20,000 and a
  // far plane at 15,000, it goes no farther than 14,900.
  const float distanceThreshold = std::min(skydomeTransform->Scale().x / 2, mainCamera->farClipPlane) - kDomeMargin;
  if (distance <= distanceThreshold) {
    landingArrow->SetLocalPosition(Vec3(0));
    return distance;
  }
  const Vec3 player = playerTransform->Position();
  // Pulled in along the line from the aircraft, the arrow still shows in the objective's
  // direction.
  landingArrow->SetPosition(player + Normalized(landingSquare->Position() - player) * distanceThreshold);
  return distanceThreshold;
}

void LandingHelperWorld::ScaleArrow(float distanceLandingArrow) const {
  // Scale grows with distance, so the arrow looks about the same size from anywhere: at 0.001 per
  // metre it is 5 at 5000 m, and 0.07 from 70 m inwards.
  float arrowScale = scaleFactor * std::max(distanceLandingArrow, kNearestScaledDistance);
  if (isSquareActive) {
    // With the square in use the scale doesn't drop below 1, its natural size. At 0.001 per metre,
    // 2000 m gives 2 and shows the square, while 3000 m gives 3 and shows the pin.
    arrowScale = std::max(distanceLandingArrow * scaleFactor, 1.0f);
    pinImage->SetEnabled(arrowScale >= kPinScale);
    landingSquareImage->SetEnabled(arrowScale < kPinScale);
  }
  landingArrow->SetLocalScale({arrowScale, arrowScale, 1});
}

}  // namespace kv
