/*
 * Leaves the touch controls on and the desktop's header off at creation, then answers the
 * operations that show, hide or pause. A hide may also stop the header's image from catching the
 * pointer; `persistCancelRaycast` carries that through later hides until `showHeader` clears it.
 */
#include "hud/screens/hud_change_mobile_pc.h"

#include "engine/ui/image.h"
#include "engine/ui/remap_screen.h"
#include "hud/hud_manager.h"

namespace kv {

void HUDChangeMobilePC::Describe(Fields& fields) {
  KV_REQUIRED(painelPc, imagemMouseOver, hudManager);
  KV_FIELDS(pauseControllerMobile, pauseControllerPC, pauseOptionControllerMobile, pauseOptionControllerPC);
  KV_OPERATIONS(hideHeader, showHeader, pauseGame, openControllerScreen);
}

void HUDChangeMobilePC::configureHudOnPc() {
  if (std::exchange(inited, true)) return;
  hideHeader(false);
  // With its parent off, the panel stays out of sight even when `showHeader` activates it.
  painelPc->Parent()->SetActive(false);
  for (Object* touch : {pauseControllerMobile, pauseOptionControllerMobile}) {
    if (touch) touch->SetActive(true);
  }
  for (Object* desktop : {pauseControllerPC, pauseOptionControllerPC}) {
    if (desktop) desktop->SetActive(false);
  }
}

void HUDChangeMobilePC::hideHeader(bool andCancelRaycast) {
  painelPc->SetActive(false);
  persistCancelRaycast |= andCancelRaycast;
  imagemMouseOver->raycastTarget = !persistCancelRaycast;
}

void HUDChangeMobilePC::showHeader() {
  if (!hudManager->isPaused) painelPc->SetActive(true);
  persistCancelRaycast = false;
}

void HUDChangeMobilePC::pauseGame() {
  hudManager->onPausePress();
  hideHeader(true);
}

void HUDChangeMobilePC::openControllerScreen() { RemapScreen::Open(); }

}  // namespace kv
