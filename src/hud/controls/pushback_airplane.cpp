/*
 * Shows the push-back button while the aircraft is on the ground below 10 km/h, and sends the
 * push-back input in each such frame while the button is held. StartCustom must run first, because
 * it finds the image that OnUpdate works with; for a helicopter it switches the whole object off.
 */
#include "hud/controls/pushback_airplane.h"

#include "aircraft/kv_aircraft.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "hud/hud_support.h"
#include "menus/menu_audio_manager.h"

namespace kv {
namespace {

constexpr float kReappearSeconds = 2.5f;
constexpr float kTopSpeedKMH = 10;

}  // namespace

void PushbackAirplane::StartCustom() {
  MyImg = Get<Image>();
  if (PlayerAircraft()->isHelicopter) Owner()->SetActive(false);
  initialized = true;
}

void PushbackAirplane::PushBackPressed(bool State) {
  MenuAudioManager::playClickSound();
  Clicked = State;
}

void PushbackAirplane::OnUpdate() {
  if (!initialized) return;
  if (!MyImg->IsEnabled()) {
    timeToReAppear += Time::Delta();
    // Once hidden, the button stays away for at least 2.5 s, so it doesn't flicker when the speed
    // hovers around the limit. The timer restarts only when the button is hidden again.
    if (timeToReAppear < kReappearSeconds) return;
  }
  const KVInstrumentsManager& instruments = PlayerInstruments();
  if (instruments.IsOnGround() && instruments.GetAirspeedKMH() < kTopSpeedKMH) {
    Offer(true);
    if (Clicked) PlayerAircraft()->inputManager->SetInput(KVControllerSurface::PUSH_BACK, -1, true);
  } else if (MyImg->IsEnabled()) {
    Offer(false);
    timeToReAppear = 0;
  }
}

void PushbackAirplane::Offer(bool offered) {
  MyImg->SetEnabled(offered);
  // The icon goes with the image, and a hidden button takes no touches.
  if (auto* group = Get<CanvasGroup>()) {
    group->alpha = offered ? 1 : 0;
    group->blocksTouches = offered;
  }
}

}  // namespace kv
