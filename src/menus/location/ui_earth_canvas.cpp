/*
 * Turns the globe by touch. A drag is measured from a baseline of pointer and rotation, and each
 * frame sets the globe to the baseline rotation plus the whole drag so far, so rounding does not
 * build up. While the finger moves, the throw is worked out as well, and after release `RunOn`
 * spends it with growing braking. `FindGlobe` must have run before any of this, since `earth` is
 * used unchecked.
 */
#include "menus/location/ui_earth_canvas.h"

#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_system.h"
#include "menus/location/earth_canvas_managers.h"

namespace kv {
namespace {

constexpr float kSpinDegreesPerSecond = 0.2f;
/// A finger that rests for longer than this lets go without a throw, s.
constexpr float kRestSeconds = 0.05f;
constexpr float kTapPixels = 3;

}  // namespace

void UIEarthCanvas::FindGlobe() {
  if (earth) return;
  earthCanvasWorldManager = Scene::Find<EarthCanvasWorldManager>(Search::All);
  earth = earthCanvasWorldManager->Owner();
}

void UIEarthCanvas::restart(const Vec3& eulerAngleInicial) {
  FindGlobe();
  startDrag = clickedBehind = accelerating = false;
  // Passing null reopens the selected city's label, which then slides out afresh each time the
  // globe is shown.
  earthCanvasWorldManager->toggleEarthCityComponents(nullptr);
  earth->SetAngles(eulerAngleInicial);
}

void UIEarthCanvas::onInputBegin() {
  startDrag = true;
  lastMousePosition = Input::MousePosition();
  TakeBaseline();
}

void UIEarthCanvas::onInputEnd() {
  startDrag = false;
  // `clickedBehind` alone is not enough, as a drag may also end in a click; a pointer 3 pixels or
  // more from the baseline leaves the labels alone.
  if (clickedBehind && Distance(Input::MousePosition(), firstPosition) < kTapPixels) {
    earthCanvasWorldManager->toggleEarthCityComponents(nullptr);
  }
  clickedBehind = false;
}

void UIEarthCanvas::TakeBaseline() {
  firstPosition = Input::MousePosition();
  firstRotation = earth->Rotation();
  accelerationTime = 0;
  releaseAcceleration = Vec2(0);
}

void UIEarthCanvas::OnUpdate() {
  if (Input::TouchCount() > 0) {
    const Touch& touch = Input::Touches()[0];
    if (touch.phase == TouchPhase::Began) {
      // A finger that scrolls a list elsewhere on the screen leaves the globe alone.
      const Object* touched = Ui::ObjectAt(touch.position);
      if (!touched || touched->IsWithin(Owner())) onInputBegin();
    }
    if (touch.IsLifted()) onInputEnd();
  }
  if (startDrag) {
    FollowPointer();
  } else if (accelerating) {
    RunOn();
  }
  earth->Rotate(kUp * (kSpinDegreesPerSecond * Time::Delta()));
}

void UIEarthCanvas::FollowPointer() {
  const Vec2 pointer = Input::MousePosition();
  // Movement of less than a pixel counts as rest. After 0.05 s of it the baseline moves to the
  // present spot, which drops the throw, so only movement after the pause can spin the globe on.
  if (Distance(pointer, lastMousePosition) >= 1) {
    stopCounter = 0;
    accelerating = true;
    accelerationTime += Time::Delta();
  } else {
    stopCounter += Time::Delta();
    if (stopCounter > kRestSeconds) {
      accelerating = false;
      TakeBaseline();
    }
  }
  speedHorizontal = (firstPosition.x - pointer.x) / Screen::Size().x;
  speedVertical = (pointer.y - firstPosition.y) / Screen::Size().y;
  const Vec2 dragged(speedHorizontal, speedVertical);
  earth->SetRotation(firstRotation);
  // Dragging left across half the screen gives 0.5 * 360 = 180, which `Turn` halves to 90 degrees
  // with the default factor.
  Turn(dragged * 360.0f);
  rotated = 0;
  // Degrees a frame, before the factors: a share of 0.5 in 0.2 s of movement gives 0.5 / (0.1 +
  // 0.1) = 2.5. The added 0.1 avoids a division by zero right after a new baseline and limits very
  // short flicks.
  releaseAcceleration = dragged / (accelerationTime * 0.5f + 0.1f);
  lastMousePosition = pointer;
}

void UIEarthCanvas::RunOn() {
  // Braking grows with the distance run: it is `Time::Delta()` a frame at first and twice that
  // once `rotated` reaches 360.
  const float braking = Time::Delta() * (std::abs(rotated) + 360) / 360;
  releaseAcceleration = MoveTowards(Vec3(releaseAcceleration, 0), Vec3(0), braking);
  Turn(releaseAcceleration);
  rotated += Length(releaseAcceleration);
}

void UIEarthCanvas::Turn(const Vec2& degrees) const {
  earth->RotateAround(earth->Position(), kUp, degrees.x * earthFactorX);
  earth->RotateAround(earth->Position(), kRight, degrees.y * earthFactorY);
}

}  // namespace kv
