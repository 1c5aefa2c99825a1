/*
 * Points at a control by moving an image over it and filling it in, and later empties it again.
 * The Show calls place the image and set a direction and a speed. OnUpdate then runs the fill
 * between 0 and 1, stops at either end, and keeps the image on its target while any of it is
 * drawn.
 */
#include "hud/messages/hud_indicator.h"

#include "engine/ui/image.h"
#include "session/game_manager.h"

namespace kv {
namespace {

constexpr float kShortestSeconds = 1e-3f;

}  // namespace

void HUDIndicator::OnCreate() {
  instance = this;
  image->fillAmount = 0;
  for (const SpecialControlDisplay& control : specialControls) control.display->SetActive(false);
}

void HUDIndicator::OnUpdate() {
  if (target_ && elapsed > 0)
    rectTranform->anchoredPosition = SwitchToRectTransform(*target_, *rectTranform) + targetOffset_;
  if (sign == 0) return;
  // The fill goes on from where it stands, so a Show during a hide doesn't start over. A time of
  // 0.5 s makes the speed 2 a second.
  elapsed = Clamp01(elapsed + Time::Delta() * sign * speed);
  if (elapsed == (sign > 0 ? 1 : 0)) sign = 0;
  image->fillAmount = elapsed;
}

void HUDIndicator::ShowAt(HUDObjects target) {
  const int index = static_cast<int>(target);
  // None is -1 and ends here, as does a target without a preset.
  if (!instance || index < 0 || index >= std::ssize(instance->defaultConfigs)) return;
  const ShowConfig& preset = instance->defaultConfigs[index];
  ShowAt(preset.rectTransform, preset.time, preset.rotation, preset.size, preset.offset);
}

void HUDIndicator::ShowAt(const RectTransform* rectTransform, float time, float rotation, Vec3 size, Vec2 offset) {
  if (!instance || !rectTransform) return;
  Show(SwitchToRectTransform(*rectTransform, *instance->rectTranform) + offset, time, rotation, size);
  // Set after Show, which clears the target because a plain position has none to follow.
  instance->target_ = rectTransform;
  instance->targetOffset_ = offset;
}

void HUDIndicator::Show(Vec2 position, float time, float rotation, Vec3 size) {
  if (!instance) return;
  instance->target_ = nullptr;
  instance->rectTranform->anchoredPosition = position;
  instance->rectTranform->SetAngle(rotation);
  instance->rectTranform->Owner()->SetLocalScale(size);
  instance->speed = 1 / std::max(time, kShortestSeconds);
  instance->sign = 1;
}

void HUDIndicator::Hide() {
  if (instance) instance->sign = -1;
}

void HUDIndicator::Hide(float time) {
  if (instance) instance->speed = 1 / std::max(time, kShortestSeconds);
  Hide();
}

void HUDIndicator::SetSpecialControl(SpecialControlDisplays control, bool shown) {
  const int index = static_cast<int>(control);
  if (!instance || index < 0 || index >= std::ssize(instance->specialControls)) return;
  // With the joystick controller the pointer stands in for this hint, whose own display stays off.
  const bool stick = control == SpecialControlDisplays::Accelerometer &&
                     GameManager::ControllerType() == GameManager::ControllerTypes::Joystick;
  if (stick) shown ? ShowAt(HUDObjects::Joystick) : Hide();
  instance->specialControls[index].display->SetActive(shown && !stick);
}

Vec2 HUDIndicator::SwitchToRectTransform(const RectTransform& from, const RectTransform& to) {
  const Vec2 center = UiFrame::Of(to.Owner()->Parent()).ScreenToLocal(from.LocalToScreen(from.LocalRect().Center()));
  // Adds the distance between the two centres: with an anchored x of 5, a local x of 20, a rect
  // centre of 10 and a target at 100, the result is 75, a move of 70.
  return to.anchoredPosition + center - to.LocalPosition() - to.LocalRect().Center();
}

}  // namespace kv
