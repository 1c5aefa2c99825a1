/*
 * Each Update places the label on the followed aircraft, fades it, then writes one of four pieces
 * of information. Place runs first because it measures the distance that the fade and the distance
 * text use. One timer turns the information over about every three seconds, another limits how
 * often a figure is formatted again. The object starts inactive and Show switches it on, so the
 * cycle has to begin with a name, as the figures write the text without going through Show.
 */
#include "multiplayer/hud_user_name.h"

#include "aircraft/kv_conversions.h"
#include "engine/assets/resources.h"
#include "engine/render/camera.h"
#include "engine/scene/template.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "multiplayer/player_mutiplayer_controller.h"
#include "session/game_manager.h"

namespace kv {
namespace {

// The two scales meet at 0.03 / 0.00075 = 40 m. Beyond that the scale grows with distance, which
// keeps the size on the screen steady; nearer, it stays at 0.03 and the label looks larger.
constexpr float kMinimumScale = 0.03f;
constexpr float kScalePerMetre = 0.00075f;
constexpr float kMarkerDistance = 200;  // m
constexpr float kFadeDistance = 3000;   // m
constexpr float kLabelFade = 0.65f;
constexpr float kMarkerFade = 0.85f;
constexpr float kInformationSeconds = 3;
constexpr float kRefreshSeconds = 0.5f;
constexpr float kMetresPerKilometre = 1000;
// Shares of the screen's height from its bottom. Above the first the label would sit under the HUD's top strip, so it
// hangs below the aircraft until it is back under the second; the gap keeps it from flickering at the edge.
constexpr float kLabelBelowFrom = 0.8f;
constexpr float kLabelAboveFrom = 0.76f;
constexpr Vec2 kFlagPosition{0, 42};  // tag units in from the label's edge

// The index is a position in the listing, so it means the same flag only where the listings agree.
// An index out of range gives an empty sprite, for which the constructor turns the flag image off.
Sprite FlagSprite(int index) {
  const std::vector<std::string> flags = Resources::Store().List("FlagSprites/flags/");
  return index >= 0 && index < std::ssize(flags) ? Sprite::Find(flags[index]) : Sprite();
}

}  // namespace

HUDUserName::HUDUserName(Object* followed, std::string name, std::string aicraftName, int userFlag, Object* parentHUD,
                         Camera* mainCam)
    : userName(std::move(name)),
      aircraftName(std::move(aicraftName)),
      flagIndex(userFlag),
      transform(followed),
      camera(mainCam),
      object_(Instantiate("HUDUserName", parentHUD)) {
  object_->SetName("HUDUserName - " + userName);
  object_->SetSiblingIndex(0);
  object_->SetActive(false);
  text = object_->GetInChildren<Text>();
  text->richText = false;
  // The template's child order matters: the flag is the first child and the marker the second.
  flagImg = object_->Child(0)->Get<Image>();
  flagImg->sprite = FlagSprite(userFlag);
  flagImg->SetEnabled(static_cast<bool>(flagImg->sprite));
  targetImage = object_->Child(1)->Get<Image>();
}

void HUDUserName::Update() {
  if (!object_ || !transform || !PlayerMutiplayerController::MyPlayerTransform) return;
  Place();
  Fade();
  ShowInformation();

  TimeToChangeInfo += Time::Delta();
  if (TimeToChangeInfo <= kInformationSeconds) return;
  TimeToChangeInfo = 0;
  // Starting the refresh timer full makes the new figure appear on the next frame; otherwise the
  // previous text would stay for another half second.
  TimeToCalculate = kRefreshSeconds;
  hudInfoType = static_cast<HudInfoType>((static_cast<int>(hudInfoType) + 1) % static_cast<int>(HudInfoType::Length));
}

void HUDUserName::Place() {
  const Vec3 position = transform->Position();
  DistanceFromPlayer = Distance(position, PlayerMutiplayerController::MyPlayerTransform->Position());
  object_->SetPosition(position);
  if (camera) {
    // The direction runs from the camera to the label, not back, so that the text is not seen
    // mirrored.
    object_->SetRotation(LookRotation(position - camera->Owner()->Position()));
    KeepClearOfTheTop(camera->WorldToViewportPoint(position).y);
  }
  scaleMultiplier = std::max(kMinimumScale, DistanceFromPlayer * kScalePerMetre);
  object_->SetLocalScale({scaleMultiplier, scaleMultiplier, 1});
}

void HUDUserName::KeepClearOfTheTop(float height) {
  // At a height of 0.78 the label stays on whichever side it already is: it goes below only past
  // 0.8 and returns above only at 0.76 or less.
  const bool below = labelBelow_ ? height > kLabelAboveFrom : height > kLabelBelowFrom;
  if (below == labelBelow_) return;
  labelBelow_ = below;
  text->alignment = below ? Anchor::Bottom : Anchor::Top;
  const Vec2 flagSize = flagImg->Owner()->Get<RectTransform>()->sizeDelta;
  flagImg->Owner()->Get<RectTransform>()->Place(below ? Anchor::Bottom : Anchor::Top, kFlagPosition, flagSize);
}

void HUDUserName::Fade() {
  // At exactly 200 m the marker keeps its present state.
  if (DistanceFromPlayer != kMarkerDistance) isKVHidden = DistanceFromPlayer < kMarkerDistance;
  targetImage->SetEnabled(!isKVHidden);
  // At 1500 m `far` is 0.5, so the text has an alpha of 0.675 and the marker 0.575. From 3000 m on
  // they stay at 0.35 and 0.15.
  const float far = Clamp01(DistanceFromPlayer / kFadeDistance);
  flagImg->color.a = text->color.a = 1 - kLabelFade * far;
  targetImage->color.a = 1 - kMarkerFade * far;
}

void HUDUserName::ShowInformation() {
  if (hudInfoType == HudInfoType::PlayerName) return Show(userName);
  if (hudInfoType == HudInfoType::AircraftName) return Show(aircraftName);
  if (!IsRefreshDue()) return;
  if (hudInfoType == HudInfoType::Distance) return ShowDistance();
  altitude = transform->Position().y;
  ShowLength("Altitude", altitude);
}

bool HUDUserName::IsRefreshDue() {
  // Time is counted here only while a figure is showing, since the two names return before this is
  // called.
  TimeToCalculate += Time::Delta();
  if (TimeToCalculate <= kRefreshSeconds) return false;
  TimeToCalculate = 0;
  return true;
}

void HUDUserName::ShowDistance() {
  distance = DistanceFromPlayer;
  if (distance <= kMetresPerKilometre) return ShowLength("Distance", distance);
  const bool imperial = GameManager::MenuConfigs.IsImperial();
  const float kilometres = distance / kMetresPerKilometre;
  // A speed factor serves for the length, because km/h to mph is the same ratio as km to miles.
  // 1500 m reads "1.50 km".
  text->Format("Distance: {:.2f} {}", imperial ? kilometres * KVConversions::KmhToMph : kilometres,
               imperial ? "mi" : "km");
}

void HUDUserName::ShowLength(std::string_view caption, float metres) {
  const bool imperial = GameManager::MenuConfigs.IsImperial();
  text->Format("{}: {} {}", caption, std::lround(imperial ? metres * KVConversions::MetersToFeet : metres),
               imperial ? "ft" : "m");
}

void HUDUserName::Show(std::string_view label) {
  // The first call comes after Place in the same Update, so the label is never shown before it has
  // its position.
  if (std::exchange(IsHidden, false)) object_->SetActive(true);
  text->SetText(label);
}

// The qualifier is needed because this method hides the free function of the same name.
void HUDUserName::Destroy(float time) { kv::Destroy(object_.Get(), time); }

}  // namespace kv
