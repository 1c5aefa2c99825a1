/*
 * Drives the pause screen's small parts: toggles with two pictures, the waiting ring, the game
 * pad's pop-up, and objects set once for this build. They work apart from one another except in
 * the ring, where `HUDResumeGame` steps in real time and sets the dashes' opacity through `Light`,
 * and each dash then dims itself in game time.
 */
#include "hud/screens/pause_widgets.h"

#include "engine/ui/image.h"
#include "framework/kv_tools.h"
#include "menus/menu_audio_manager.h"

namespace kv {
namespace {

constexpr int kTrailDashes = 25;
constexpr float kRingStepSeconds = 0.5f;
constexpr float kIconAngle = 195;
constexpr float kDimSeconds = 0.03f;
constexpr float kDimStep = 0.0016f;
constexpr float kPopUpSeconds = 5;

}  // namespace

void HUDPauseToggleButton::Describe(Fields& fields) {
  KV_REQUIRED(selected, deSelected);
  KV_FIELDS(startSelected, preventAutoStart);
  KV_OPERATIONS(toggleButton, setToggleToSelected);
}

void HUDPauseToggleButton::toggleButton() {
  MenuAudioManager::playClickSound();
  setToggleToSelected(!isSelected);
}

void HUDPauseToggleButton::setToggleToSelected(bool setSelected) {
  isSelected = setSelected;
  updateImages();
}

void HUDPauseToggleButton::updateImages() const {
  selected->SetActive(isSelected);
  deSelected->SetActive(true);
}

void HUDTracoFade::Light(float opacity, bool fades) {
  // Fading is enabled only here, so `OnUpdate` finds the image already set.
  if (!myImage) myImage = Get<Image>();
  myImage->color.a = opacity;
  fadeOutEnable = fades;
}

void HUDTracoFade::OnUpdate() {
  if (!fadeOutEnable) return;
  time += Time::Delta();
  if (time < kDimSeconds) return;
  time = 0;
  const float opacity = std::max(myImage->color.a - kDimStep, 0.0f);
  // A step comes at most every 0.03 s, so from full opacity the 625 steps take at least 18.75 s.
  // At 0 the fading switches itself off.
  Light(opacity, opacity > 0);
}

void HUDResumeGame::OnStart() {
  for (HUDTracoFade* dash : ring->GetAllInChildren<HUDTracoFade>()) tracosFades.emplace_back(dash);
  // An empty ring would make `Step` divide by zero.
  if (tracosFades.empty()) return SetEnabled(false);
  // The first step moves `index` from 3 to 4, and the trail is laid from there: in a ring of 30,
  // dash 5 gets 0 and dash 29 gets 0.96.
  Step();
  for (int place = 0; place < kTrailDashes; ++place)
    DashAhead(place + 1).Light(static_cast<float>(place) / kTrailDashes, true);
}

void HUDResumeGame::OnUpdate() {
  time += Time::UnscaledDelta();
  if (time >= kRingStepSeconds) Step();
}

void HUDResumeGame::Step() {
  time = 0;
  index = (index + 1) % static_cast<int>(tracosFades.size());
  aviao->Owner()->SetParent(DashAhead(0).Owner(), false);
  aviao->SetAngle(kIconAngle);
  // The dash under the aircraft holds full light, and starts to fade when it comes to lie 25
  // places ahead. In a ring of 30 that is five steps, or 2.5 s, later.
  DashAhead(kTrailDashes).Light(1, true);
  DashAhead(0).Light(1, false);
}

HUDTracoFade& HUDResumeGame::DashAhead(int places) const { return *tracosFades[(index + places) % tracosFades.size()]; }

void HUDJoystickChanged::enablePopUp() {
  // A second change while the pop-up is open gives it its full five seconds again.
  time = 0;
  Owner()->SetActive(true);
}

void HUDJoystickChanged::OnUpdate() {
  time += KVTools::realDeltaTime;
  if (time > kPopUpSeconds) disablePopUp();
}

void PauseBestMomentsDisabler::OnEnable() {
  iOSButton->SetActive(false);
  amazonButton->SetActive(false);
  gplayButton->SetActive(true);
}

void HUDDesactivateOnPlay::OnStart() { Get<Image>()->SetEnabled(false); }

}  // namespace kv
