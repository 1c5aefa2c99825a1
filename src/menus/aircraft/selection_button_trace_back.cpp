/*
 * Passes a tap on a selection button, with the button itself as the argument, to the picker method
 * that its flags name.
 */
#include "menus/aircraft/selection_button_trace_back.h"

#include "engine/ui/button.h"
#include "menus/aircraft/menu_free_flight_selection.h"
#include "menus/menu_audio_manager.h"

namespace kv {

// Must run before the button can be used, as it supplies both the receiver and the click
// subscription.
void SelectionButtonTraceBack::configure(MenuFreeFlightSelection* selection) {
  freeFlightSelection = selection;
  Get<Button>()->onClick.Subscribe(this, &SelectionButtonTraceBack::onClick);
}

void SelectionButtonTraceBack::onClick() {
  MenuAudioManager::playClickSound();
  if (isFamily) freeFlightSelection->setFamily(Owner());
  if (isAircraft) freeFlightSelection->SetAircraft(Owner());
  if (isLivery) freeFlightSelection->SetLivery(Owner());
}

}  // namespace kv
