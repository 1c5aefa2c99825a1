/*
 * Builds a row for each side of an action that has default bindings, and lets a row ask for a new
 * control. The action map does the listening; the screen looks at each update whether that has
 * ended, then hides the prompt and refreshes the rows. Rows keep the action's name and side and
 * look the binding up again at each refresh.
 */
#include "engine/ui/remap_screen.h"

#include "engine/core/text.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"

namespace kv {

void RemapRow::Show(const InputAction& action, ActionSide side) {
  action_ = action.name;
  side_ = side;
  // A side without a title of its own takes that of the action.
  title->text = action.On(side).title.empty() ? action.title : action.On(side).title;
  Owner()->SetName(title->text);
  // The copy comes from an inactive model, so it has to be switched on.
  Owner()->SetActive(true);
  Refresh();
}

void RemapRow::Refresh() {
  for (const auto& [label, device] : {std::pair{keyLabel, ControlDevice::Keyboard}, {padLabel, ControlDevice::Pad}}) {
    const std::string binding = Input::Actions().BindingTitle(action_, side_, device);
    label->text = binding.empty() ? "·" : binding;
  }
}

void RemapRow::ChangeKey() { Change(ControlDevice::Keyboard, "Press the new key."); }
void RemapRow::ChangePad() { Change(ControlDevice::Pad, "Press a button or move a stick on the game pad."); }

void RemapRow::Change(ControlDevice device, std::string_view request) {
  Input::Actions().Listen(action_, side_, device);
  Owner()->GetInParent<RemapScreen>()->ShowPrompt(ToUpper(title->text), request);
}

void RemapScreen::Open() {
  if (!Scene::Find<RemapScreen>()) Instantiate("input/remap_screen");
}

void RemapScreen::Close() { Destroy(Owner()); }

void RemapScreen::RestoreDefaults() {
  Input::Actions().RestoreDefaults();
  RefreshRows();
}

void RemapScreen::ShowPrompt(std::string_view heading, std::string_view request) {
  promptTitle->text = heading;
  promptMessage->text = request;
  prompt->SetActive(true);
}

// The prompt stays up until the next `OnUpdate` finds that nothing is listening. `OnDisable` comes
// here too, so the listening does not outlast the screen.
void RemapScreen::CancelPrompt() { Input::Actions().StopListening(); }

void RemapScreen::OnCreate() {
  Object* model = rowModel->Owner();
  for (const InputAction& action : Input::Actions().All()) {
    for (const ActionSide side : {ActionSide::Positive, ActionSide::Negative}) {
      // An action with defaults on one side only gets a single row.
      if (!action.On(side).defaults.empty()) Clone(model, model->Parent())->Get<RemapRow>()->Show(action, side);
    }
  }
}

void RemapScreen::OnUpdate() {
  if (prompt->IsActive() && !Input::Actions().IsListening()) {
    prompt->SetActive(false);
    RefreshRows();
  }
  if (Input::KeyPressed(Key::Escape) || Input::ButtonPressed("PAUSE")) {
    Input::SwallowPresses();
    Close();
  }
}

void RemapScreen::RefreshRows() {
  for (RemapRow* row : Owner()->GetAllInChildren<RemapRow>()) row->Refresh();
}

}  // namespace kv
