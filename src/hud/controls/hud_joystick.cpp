/*
 * Turns a drag on the on-screen stick into aileron and elevator input and draws the knob and arrow
 * to match. SetJoystick writes both channels on each pointer event, and OnUpdate writes them again
 * while the stick is held. Nothing happens until StartCustom has supplied the sizes and the
 * aircraft.
 */
#include "hud/controls/hud_joystick.h"

#include "aircraft/kv_aircraft.h"
#include "engine/ui/image.h"
#include "session/game_manager.h"

namespace kv {
namespace {

using enum KVControllerSurface;

constexpr float kArrowReach = 1.475f;
constexpr float kFadeStep = 0.02f;
constexpr float kRestingOpacity = 0.3f;

}  // namespace

void HUDJoystick::Describe(Fields& fields) {
  KV_REQUIRED(rectJoystickParent, rectCenter, rectFeedback, imgArea, imgBorda, imgCenter, imgFeedBack);
}

void HUDJoystick::StartCustom(GameManager* gameManager) {
  halfArea = rectJoystickParent->Size() / 2.0f;
  // Keeps the knob inside the area: 200 wide with a knob of 80 leaves a travel of 60.
  maxDesloc = halfArea.x - rectCenter->Size().x / 2;
  myAircraft = gameManager->aircraft;
  initialized = true;
}

void HUDJoystick::SetJoystick(const PointerEvent& eventData, ClickEventType type) {
  if (!initialized) return;
  lastEvent = type;
  const bool held = type == ClickEventType::Click;
  // Maps the area to -1..1 from its lower left corner: in a 200 by 200 area, the point (150, 50)
  // gives (0.5, -0.5). The clamp covers drags that leave the area.
  input =
      held ? glm::clamp(rectJoystickParent->ScreenToLocal(eventData.position) / halfArea - 1.0f, -1.0f, 1.0f) : Vec2(0);
  PlaceKnob();
  myAircraft->inputManager->SetInput(AILERON, input.x, true);
  myAircraft->inputManager->SetInput(ELEVATOR, input.y, true);
}

void HUDJoystick::PlaceKnob() {
  Vec2 offset = input * halfArea.x;
  // Limits only the drawing to a circle; input keeps its full value, so both channels can reach 1
  // in a corner.
  if (Length(offset) >= maxDesloc) offset = Normalized(input) * maxDesloc;
  rectCenter->anchoredPosition = offset;
  // The arrow stays at its last place while it fades out.
  if (lastEvent == ClickEventType::Release) return;
  rectFeedback->anchoredPosition = offset * kArrowReach;
  rectFeedback->SetAngle(std::atan2(-offset.y, -offset.x) * kRadiansToDegrees);
}

void HUDJoystick::OnUpdate() {
  if (!initialized || myAircraft->inputManager->useAccelerometer) return;
  KVInputManager& channels = *myAircraft->inputManager;
  const bool held = lastEvent == ClickEventType::Click;
  // At rest it hands on the keys and the pad, which its own zero would otherwise overwrite.
  channels.SetInput(AILERON, held || !channels.IsEnabled() ? input.x : Input::Axis("AILERON"), true);
  // At rest the elevator is left alone here.
  if (held) channels.SetInput(ELEVATOR, input.y, true);

  for (Image* image : {imgArea, imgBorda, imgCenter}) {
    image->color.a = Clamp(image->color.a + (held ? kFadeStep : -kFadeStep), kRestingOpacity, 1);
  }
  // Goes fully out and at twice the speed, from 1 to 0 in 25 frames, while the other images stop
  // at 0.3.
  imgFeedBack->color.a = Clamp01(imgFeedBack->color.a + (held ? kFadeStep : -2 * kFadeStep));
}

}  // namespace kv
