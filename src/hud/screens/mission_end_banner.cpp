/*
 * Writes the banner's text for a mission's outcome and animates its parts: a wave of squares, a
 * sliding line and a little aircraft. `MCManager` only sets the text and activates one outcome's
 * object; the moving parts then run from their own updates and timers. Waits and travel go by real
 * seconds, while the squares' opacity and the aircraft's turns change by a fixed amount a frame,
 * so their pace follows the frame rate.
 */
#include "hud/screens/mission_end_banner.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "hud/hud_support.h"
#include "missions/mission.h"

namespace kv {

void MCManager::Describe(Fields& fields) {
  KV_REQUIRED(textoLine0, textoLine1, textoLine2, animationAccomplished, animationFailed);
  KV_FIELDS(colorComplete, colorFailed);
}

void MCManager::missionComplete() const {
  Announce(*animationAccomplished, "ACCOMPLISHED", "CONGRATULATIONS       TIME " + FormatTime(Mission::MissionTime()),
           colorComplete);
}

void MCManager::missionFailed() const { Announce(*animationFailed, "FAILED", "YOU NEED TO TRY AGAIN", colorFailed); }

void MCManager::Announce(Object& animation, std::string_view outcome, std::string_view remark, Color color) const {
  animation.SetActive(true);
  textoLine0->text = "MISSION";
  textoLine1->text = outcome;
  textoLine2->text = remark;
  textoLine2->color = color;
}

std::string MCManager::FormatTime(float seconds) {
  // Two digits are a minimum, not a limit: 6005 s gives "100:05".
  return fmt::format("{:02}:{:02}", WholeMinutes(seconds), static_cast<int>(seconds) % 60);
}

void MCSquareFade::OnCreate() { Get<Image>()->color.a = 0; }

void MCSquareFade::OnUpdate() {
  time += RunningRealDelta();
  float& opacity = Get<Image>()->color.a;
  switch (state) {
    case State::Waiting:
      if (time > waitToFadeIn) state = State::FadingIn;
      break;
    case State::FadingIn:
      opacity = Clamp01(opacity + fadeInSpeed);
      // The clamp ends on exactly 1, so the comparison is sure to be met.
      if (opacity == 1) state = State::Holding;
      break;
    case State::Holding:
      // `time` is never set back, so the hold counts from the start of the fade in: a wait of 1 s
      // and 0.4 s of light end at 1.4 s, or once the square is fully lit if that is later.
      if (time > waitToFadeIn + timeOnFadeIn) state = State::FadingOut;
      break;
    case State::FadingOut: opacity = Clamp01(opacity - fadeOutSpeed); break;
  }
}

void MCSquareManager::OnUpdate() {
  constexpr float kSquareDelay = 0.025f;
  constexpr float kSquarePitch = 80;
  if (!std::exchange(executar, false)) return;
  float place = 0;
  for (MCSquareFade* square : Owner()->GetAllInChildren<MCSquareFade>()) {
    square->timeOnFadeIn = 0.4f;
    square->fadeInSpeed = 0.1f;
    square->fadeOutSpeed = 0.01f;
    // Places count from 0: the square at place 4 lights up 0.1 s after the first and lies at 320.
    // Both lines need the same place, so it advances only in the second.
    square->waitToFadeIn = startTime + kSquareDelay * place;
    square->Get<RectTransform>()->anchoredPosition.x = kSquarePitch * place++;
  }
}

void MCTextMove::Describe(Fields& fields) {
  KV_REQUIRED(myText);
  KV_FIELDS(waitingTime, firstPosition, lastPosition, timeToGoAway);
}

void MCTextMove::OnCreate() {
  constexpr float kSlideSeconds = 0.8f;
  // Each axis gets its own speed, so both arrive together after 0.8 s: from -800 to 0 is 1000
  // units a second.
  step_ = glm::abs(firstPosition - lastPosition) / kSlideSeconds;
  myText->anchoredPosition = firstPosition;
}

void MCTextMove::OnUpdate() {
  constexpr float kLeavingSpeed = 1.5f;
  constexpr float kLifeSeconds = 20;
  const float seconds = Time::UnscaledDelta();
  timeToWaitStart += seconds;
  if (timeToWaitStart <= waitingTime) return;
  Vec2& position = myText->anchoredPosition;
  if (!moveAway) {
    // The minimum stops each axis exactly at its goal, which makes the equality test reliable. The
    // slide can only go right or up; an axis that starts beyond its goal jumps there at once.
    position = glm::min(position + step_ * seconds, lastPosition);
    moveAway = position == lastPosition;
    return;
  }
  time += seconds;
  if (time > timeToGoAway) position += kLeavingSpeed * step_ * seconds;
  if (time > kLifeSeconds) Destroy(this);
}

void MCPearlHarborEffect::Describe(Fields& fields) {
  KV_FIELDS(direction, speedForward, timeToRotate, speedRotation, sleepTime, missionAccomplished);
}

void MCPearlHarborEffect::OnUpdate() {
  const float seconds = Time::UnscaledDelta();
  timeToBegin += seconds;
  if (timeToBegin <= sleepTime) return;
  // The first attitude turns the forward axis to screen right. Once `Turn` changes it, the path
  // bends with the nose, and the depth is dropped.
  Get<RectTransform>()->anchoredPosition += Vec2(attitude_ * direction) * speedForward * seconds;
  time += seconds;
  if (time > timeToRotate) Turn();
  // Turning back by the first attitude's 90 degrees leaves the picture upright until `Turn`
  // starts.
  Owner()->SetLocalRotation(attitude_ * Euler(0, -90, 0));
}

void MCPearlHarborEffect::Turn() {
  constexpr float kPullUpDegrees = 85;
  constexpr int kFramesBeforeLevelling = 100;
  maxRotation += speedRotation;
  // At 1 degree a frame the nose pitches for 84 frames, and the 85th starts the second phase. The
  // sum goes on growing, so the first phase doesn't return.
  if (std::abs(maxRotation) < kPullUpDegrees) {
    attitude_ *= Euler(-speedRotation, 0, 0);
    return;
  }
  const float half = speedRotation / 2;
  maxRotationUP += half;
  // The second phase turns at half speed: a `speedRotation` of 1 turns the aircraft sideways for
  // 59 frames, 29.5 degrees, after a success.
  if (std::abs(maxRotationUP) < (missionAccomplished ? 30.0f : 180.0f)) attitude_ *= Euler(0, -half, 0);
  if (++ctd > kFramesBeforeLevelling) attitude_ *= Euler(half, 0, 0);
}

}  // namespace kv
