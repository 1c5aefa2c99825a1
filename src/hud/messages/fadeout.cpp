/*
 * Holds the overlay's first colour for the delay, blends it to the second, then switches itself
 * off and raises the done event.
 */
#include "hud/messages/fadeout.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace kv {

Event<>& Fadeout::OnFadeDone() {
  static Event<> done;
  return done;
}

void Fadeout::Show(Color from, Color to, float time, float delay) {
  if (!instance) return;
  instance->onColor = from;
  instance->offColor = to;
  instance->time = time;
  instance->delay = delay;
  instance->elapsed = 0;
  instance->Paint(from);
  instance->SetEnabled(true);
}

void Fadeout::SetAllowed(bool allowed) {
  isEnabled = allowed;
  if (instance) instance->Owner()->SetActive(allowed);
}

void Fadeout::OnCreate() {
  instance = this;
  Paint(onColor);
  if (!isEnabled) Owner()->SetActive(false);
}

void Fadeout::OnDestroy() {
  // A flight that is left from the calibrate screen must not take the next one's fade away.
  if (instance == this) isEnabled = true;
}

void Fadeout::OnUpdate() {
  elapsed += Time::Delta();
  if (elapsed < delay) return;
  // With a time of 0 this branch is never taken, so nothing is divided by zero.
  if (elapsed < delay + time) return Paint(Lerp(onColor, offColor, (elapsed - delay) / time));
  Paint(offColor);
  // Off before the event, so that a listener may call Show and have its new fade go on running.
  SetEnabled(false);
  OnFadeDone().Raise();
}

void Fadeout::Paint(Color color) const {
  Get<Image>()->color = color;
  if (text) text->color.a = color.a;
}

}  // namespace kv
