/*
 * Draws the airliner display's small dials and readouts from the motion of the bound aircraft.
 * Binding stores the aircraft and starts a timer that calls the instrument's own redraw. The
 * heading strip also slides on each frame between the redraws of its labels, and the horizon
 * filter needs no aircraft at all.
 */
#include "hud/instruments/small_instruments.h"

#include "aircraft/kv_aircraft.h"
#include "engine/platform/screen.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace kv {
namespace {

constexpr float kLargestAngleOfAttack = 16;

// Each degree turns the needle by 45 up to an angle of 2, by 11.25 up to 8 and by 2.8125 beyond,
// so 1 gives 45, 8 gives 180 and 16 gives 225.
float NeedleDegrees(float angle) {
  if (angle <= 2) return angle * 45;
  if (angle <= 8) return angle * 11.25f + 90;
  return angle * 2.8125f + 180;
}

}  // namespace

void DisplayInstrument::Bind(KVAircraft* boundAircraft, float period, std::function<void()> redraw) {
  aircraft = boundAircraft;
  // Binding again must not leave the earlier timer running beside the new one.
  CancelAllCalls();
  CallRepeating(period, period, std::move(redraw));
}

void INDICATOR_AngleAttack::aircraftOnScene(KVAircraft* boundAircraft) {
  // The needle's angle in the scene is the dial's zero, so it is read before a redraw turns it.
  startRotation = imgNeedle->Owner()->LocalAngles().z;
  Bind(boundAircraft, 0.1f, [this] { updateNeedle(); });
}

void INDICATOR_AngleAttack::updateNeedle() {
  constexpr float kStep = 0.1f;
  constexpr float kSnap = 0.15f;
  const Vec3 velocity = aircraft->aircraftRigidBody->Velocity();
  const float measured = LengthSquared(velocity) > 1 ? Angle(aircraft->Owner()->Forward(), velocity) : 0;
  float& target = angleAttackHasToBeOld;
  if (std::abs(measured - target) > kStep) target = std::min(measured, kLargestAngleOfAttack);
  angleAttack += angleAttack < target ? kStep : -kStep;
  // The snap is wider than a step, or the needle would swing about its target: at rest on 5 it
  // steps to 4.9 and is put back.
  if (std::abs(angleAttack - target) <= kSnap) angleAttack = target;
  imgNeedle->SetAngle(NeedleDegrees(angleAttack) + startRotation);
  TxtVerticalSpeed->Format("{:.1f}", angleAttack);
}

void NVICompass::aircraftOnScene(KVAircraft* boundAircraft) {
  Bind(boundAircraft, 0.05f, [this] { updateCompass(); });
}

void NVICompass::updateCompass() const {
  const float yaw = aircraft->Owner()->Angles().y;
  compass->SetAngle(yaw);
  TxtCompass->Format("H {}", static_cast<int>(yaw));
}

void NVIVertical::aircraftOnScene(KVAircraft* boundAircraft) {
  Bind(boundAircraft, 0.05f, [this] { updateNeedle(); });
}

void NVIVertical::updateNeedle() const {
  constexpr float kLargestRate = 40;
  constexpr float kScale = 80;
  constexpr int kSmallestShown = 3;
  const float rate = Clamp(aircraft->instrumentsManager->GetRateOfClimbMPS(), -kLargestRate, kLargestRate);
  // The clamp limits this to 3200 either way, and a rate of 0.03 gives 2, which shows as 0.
  const int shown = static_cast<int>(rate * kScale);
  TxtVerticalSpeed->Format("{} VS", std::abs(shown) < kSmallestShown ? 0 : shown);
}

void HUDBankIndicator::aircraftOnScene(KVAircraft* boundAircraft) {
  Bind(boundAircraft, 0.2f, [this] { updateBank(); });
}

void HUDBankIndicator::updateBank() const {
  const float roll = aircraft->Owner()->Angles().z;
  bankImage->SetAngle(-roll);
  // The signed angle keeps the brick on the side of the bank: a roll of 350 counts as -10 and puts
  // it at -5.
  bankSquare->anchoredPosition.x = DeltaAngle(0, roll) / 2;
}

void INDICATOR_SimpleCompass::Describe(Fields& fields) {
  KV_REQUIRED(simpleCompass0, simpleCompass1, simpleCompass2);
  KV_REQUIRED(simpleCompass0_middle, simpleCompass1_middle, simpleCompass2_middle);
}

void INDICATOR_SimpleCompass::aircraftOnScene(KVAircraft* boundAircraft) {
  // Measured before the strip first slides, since OnUpdate leaves the marks alone until Bind has
  // set the aircraft.
  step = (std::abs(simpleCompass0->anchoredPosition.x) + std::abs(simpleCompass2->anchoredPosition.x)) / 2;
  const auto labelOf = [](const RectTransform* mark) { return mark->Owner()->GetInChildren<Text>(Search::All); };
  Texts0 = labelOf(simpleCompass0);
  Texts1 = labelOf(simpleCompass1);
  Texts2 = labelOf(simpleCompass2);
  Bind(boundAircraft, 0.2f, [this] { changeText(); });
}

void INDICATOR_SimpleCompass::OnUpdate() {
  if (!aircraft) return;
  // At a yaw of 93 the marks start at -1.3 steps and follow half a step apart: the one labelled 9
  // lands at -0.3 and the one labelled 10 at 0.7, with 93 in the centre.
  float x = -step - step * Repeat(aircraft->Owner()->Angles().y / 10, 1);
  for (RectTransform* mark : {simpleCompass0, simpleCompass0_middle, simpleCompass1, simpleCompass1_middle,
                              simpleCompass2, simpleCompass2_middle}) {
    mark->anchoredPosition.x = x;
    mark->Owner()->SetActive(std::abs(x) <= step);
    x += step / 2;
  }
}

void INDICATOR_SimpleCompass::changeText() const {
  constexpr int kNorth = 36;
  // A yaw of 4 gives the labels 35, 36 and 1.
  const int tens = static_cast<int>(aircraft->Owner()->Angles().y / 10);
  Texts0->Format("{}", tens == 0 ? kNorth - 1 : tens - 1);
  Texts1->Format("{}", tens == 0 ? kNorth : tens);
  Texts2->Format("{}", tens + 1);
}

void IndicatorHorizonte::OnUpdate() {
  constexpr float kLowest = 0.2f;
  constexpr float kHighest = 0.82f;
  for (Image* image : imgs) {
    // A share of the screen's height, so the limits hold at any resolution.
    const float height = image->Transform()->ScreenPosition().y / Screen::Size().y;
    image->SetEnabled(height > kLowest && height < kHighest);
  }
}

}  // namespace kv
