/*
 * Follows one finger for turning and two for zooming; a press is assigned once, to the interface
 * or to the view, and keeps that owner until a frame in which no finger is down.
 */
#include "session/camera/look_pointer.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/ui/ui_system.h"

namespace kv {

void LookPointer::Update() {
  const std::span<const Touch> touches = Input::Touches();
  // Also true when there are no touches, so an empty frame clears the press as well.
  if (std::ranges::all_of(touches, &Touch::IsLifted)) {
    *this = {};
    return;
  }
  if (!touchOverUI && !touchOverGame) (Ui::IsPointerOver() ? touchOverUI : touchOverGame) = true;
  auto finger = std::ranges::find(touches, fingerIDToRotate, &Touch::fingerId);
  if (finger == touches.end()) finger = touches.begin();
  fingerIDToRotate = finger->fingerId;
  movement_ = touchOverGame ? finger->delta / Screen::Size() : Vec2();
}

float LookPointer::Zoom() const {
  if (touchOverUI) return 0;
  const std::span<const Touch> touches = Input::Touches();
  if (touches.size() != 2) return Input::MouseWheel();
  const Vec2 spread = touches[0].position - touches[1].position;
  // The second length is last frame's spread: fingers that go from 180 to 200 apart give 20 times
  // the frame time.
  return Time::Delta() * (Length(spread) - Length(spread - touches[0].delta + touches[1].delta));
}

}  // namespace kv
