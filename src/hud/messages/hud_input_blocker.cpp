/*
 * Records the opacity of the graphics under the target parents, dims them while a panel is up, and
 * puts the recorded values back on release, so the list has to be built before the first freeze.
 */
#include "hud/messages/hud_input_blocker.h"

#include "engine/ui/graphic.h"
#include "hud/messages/hud_names_fade.h"

namespace kv {

void HUDInputBlocker::CreateUiElementsList() {
  uiElements.clear();
  for (const Object* parent : targetParents) {
    for (Graphic* graphic : parent->GetAllInChildren<Graphic>()) uiElements.push_back({graphic, graphic->color.a});
  }
}

void HUDInputBlocker::FreezeUI(float opacity) {
  inputBlockerPanel->SetActive(true);
  for (const UiElement& element : uiElements) element.graphic->color.a *= opacity;
}

void HUDInputBlocker::UnfreezeUI() {
  inputBlockerPanel->SetActive(false);
  for (const UiElement& element : uiElements) element.graphic->color.a = element.originalOpacity;
  // The restored opacities could show a name label that was caught mid-fade, so the labels are
  // hidden and their counters put to rest.
  namesFade->Initialize();
}

}  // namespace kv
