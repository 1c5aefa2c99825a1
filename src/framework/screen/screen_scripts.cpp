/*
 * Implements small, independent interface components: they poll the back key, show the frame rate,
 * open links, blink a label and hide objects by platform. They share no state, and each acts only
 * through its own object or the widgets it refers to.
 */
#include "framework/screen/screen_scripts.h"

#include <numeric>

#include "engine/core/text.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/platform/url_opener.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "session/game_manager.h"

namespace kv {

void KVButtonCloseInvoke::OnUpdate() {
  // Raises the click event itself, so its handlers must cope with being run in frame after frame.
  if (Input::KeyHeld(Key::Escape)) Ref<Button>(Get<Button>())->onClick.Raise();
}

void KVFrameRateDisplay::OnEnable() {
  if (Application::IsDebugBuild()) return Owner()->KeepAcrossScenes();
  Owner()->SetActive(false);
  SetEnabled(false);
}

void KVFrameRateDisplay::OnUpdate() {
  // The array is a ring: the newest frame replaces the oldest. 120 frames that took 2 s in total
  // show as 60. OnStart fills it, so the first averages are not distorted by zeros.
  avgReads[count] = Time::UnscaledDelta();
  count = (count + 1) % avgReads.size();
  const double total = std::accumulate(avgReads.begin(), avgReads.end(), 0.0);
  fpsText->text = prevText + FormatGrouped(static_cast<double>(avgReads.size()) / total, 1) + postText;
}

void RichTextHyperLinks::OnPointerClick(const PointerEvent& event) {
  if (!textMessage) textMessage = Get<Text>();
  const std::string link = textMessage->LinkAt(event.position).value_or("");
  if (link.empty()) return;
  LogInfo("Open link {0}", link);
  UrlOpener::Open(link);
}

void BlinkText::OnUpdate() {
  constexpr float kShownSeconds = 1;
  constexpr float kHiddenSeconds = 0.25f;
  t -= Time::Delta();
  if (t >= 0) return;
  textm->SetEnabled(!textm->IsEnabled());
  // Set afresh rather than added to, so a long frame can't cause a burst of switches.
  t = textm->IsEnabled() ? kShownSeconds : kHiddenSeconds;
}

void QuitOnEscapeOrBack::OnUpdate() {
  if (Input::KeyPressed(Key::Escape)) Application::Quit();
}

void HideOnMobile::OnEnable() {
  // Checked on each enable, so an object that is switched on again hides again.
  if (!GameManager::IsPCBuild()) Owner()->SetActive(false);
}

void HideOnStandAlone::OnEnable() {
  if (GameManager::IsPCBuild()) Owner()->SetActive(false);
}

void StandAloneMaximizeQuitButton::QuitButtonPressed() { Application::Quit(); }

// The enum's order matters: LeftOrBottom is passed as 0 and RightOrTop as 1.
void CorrectImageFillOrigin::OnStart() { Ref<Image>(Get<Image>())->fillOrigin = static_cast<int>(fillOrigin); }

}  // namespace kv
