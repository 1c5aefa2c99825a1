#include "hud/navigation/landing_helper.h"

#include "aircraft/kv_aircraft.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "hud/hud_manager.h"
#include "hud/navigation/landing_helper_world.h"
#include "session/game_manager.h"

namespace kv {
namespace {

constexpr float kTextSeconds = 1;
constexpr float kEdgeMargin = 20;
constexpr float kLongestETA = 99 * 60;

}  // namespace

void LandingHelper::Describe(Fields& fields) {
  KV_REQUIRED(textETA, textDistance, spinningArrow, objectivePin, hudManager);
  KV_FIELDS(drawSetting);
}

void LandingHelper::AwakeCustom() {
  Instance = this;
  useWorldPositionArrow = drawSetting != DrawSetting::ScreenSpace;
  useWorldPositionText = drawSetting == DrawSetting::WorldPositionArrowAndText;
}

void LandingHelper::StartCustom(KVAircraft* player) {
  targetRect = Get<RectTransform>();
  SetTargetActive(false, true, true);
  aircraft = player;
  GameManager::OnWorldOffsetChanged.Subscribe(this, &LandingHelper::OnWorldOffsetChanged);
}

void LandingHelper::SetTargetActive(bool value, bool hideSquare, bool staticTarget) {
  isEnabled = value;
  isTargetStatic = staticTarget;
  hudManager->landingHelperWorld->SetSquareActive(value, hideSquare);
  for (Text* text : {textETA, textDistance}) text->SetEnabled(value);
  for (Image* image : {spinningArrow, objectivePin}) image->SetEnabled(value);
  textCounter = kTextSeconds;
}

void LandingHelper::SetTargetPosition(Vec3 position) {
  objectivePosition = position;
  hudManager->landingHelperWorld->SetSquarePosition(position);
}

void LandingHelper::OnWorldOffsetChanged(Vec3 offset) {
  SetTargetPosition(objectivePosition + offset - GameManager::PrevWorldOffset());
}

void LandingHelper::OnLateUpdate() {
  if (!isEnabled) return;
  if (!isTargetStatic && targetTransform) SetTargetPosition(targetTransform->Position());
  textCounter += Time::Delta();
  if (textCounter >= kTextSeconds) RefreshTexts();
  PlaceMarker();
  for (Text* text : {textETA, textDistance}) text->SetEnabled(!useWorldPositionText && objectiveOnScreen);
  spinningArrow->SetEnabled(!useWorldPositionArrow && objectiveOnScreen);
  if (useWorldPositionArrow) objectivePin->SetEnabled(!objectiveOnScreen);
}

void LandingHelper::RefreshTexts() {
  textCounter = 0;
  const float distance = hudManager->landingHelperWorld->GetDistanceToObjective();
  etaTxt.assign("ETA: ").append(FormatETA(distance, aircraft ? aircraft->instrumentsManager->GetAirspeedMS() : 0));
  distanceTxt.assign("DISTANCE: ").append(FormatDistance(distance, GameManager::MenuConfigs.IsImperial()));
  textETA->text = etaTxt;
  textDistance->text = distanceTxt;
}

void LandingHelper::PlaceMarker() {
  const Camera* camera = Camera::Main();
  if (!camera) return;
  const Vec3 seen = camera->WorldToScreenPoint(objectivePosition);
  const UiFrame screen = UiFrame::Of(Owner()->Parent());
  const Vec2 limit = screen.rect.Size() / 2.0f - kEdgeMargin;
  Vec2 point = screen.ScreenToLocal(Vec2(seen)) - screen.rect.Center();
  if (seen.z < 0) {
    // What lies behind is projected mirrored, and never counts as on screen; straight behind, it shows below.
    point = (LengthSquared(point) > 1 ? -Normalized(point) : Vec2(0, -1)) * Length(limit);
  }
  objectiveOnScreen = std::abs(point.x) <= limit.x && std::abs(point.y) <= limit.y && seen.z >= 0;
  point = glm::clamp(point, -limit, limit);
  targetRect->SetLocalPosition(screen.rect.Center() + point);
  targetRect->SetAngle(objectiveOnScreen ? 0 : std::atan2(point.x, -point.y) * kRadiansToDegrees);
}

std::string LandingHelper::FormatETA(float metres, float metresPerSecond) {
  if (metres >= metresPerSecond * kLongestETA) return "---";
  const int seconds = static_cast<int>(metres / metresPerSecond);
  return fmt::format("{}:{:02}", seconds / 60, seconds % 60);
}

std::string LandingHelper::FormatDistance(float metres, bool imperial) {
  if (metres >= 1000) {
    return imperial ? fmt::format("{:.1f} mi", metres * KVConversions::MetersToMiles)
                    : fmt::format("{:.1f} km", metres / 1000);
  }
  return imperial ? fmt::format("{} ft", static_cast<int>(metres * KVConversions::MetersToFeet))
                  : fmt::format("{} m", static_cast<int>(metres));
}

}  // namespace kv
