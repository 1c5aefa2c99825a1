/*
 * Turns the table of input actions into a text of keys and titles, and toggles the panel showing
 * it. Rows are built first, one for each button and three for each axis, and the text is then
 * drawn from those with a key.
 */
#include "aircraft/kv_input_print_controls.h"

#include "engine/input/input.h"
#include "engine/ui/text.h"

namespace kv {

void KVInputPrintControls::HideHforHelp() {
  if (pressHforHelpText) pressHforHelpText->Owner()->SetActive(false);
}

void KVInputPrintControls::OnUpdate() {
  if (!Input::KeyPressed(Key::H)) return;
  // Rebuilding at each press, before the panel is toggled, lets the list show bindings changed
  // since the last time.
  Rebuild();
  controlObj->SetActive(!controlObj->IsActiveSelf());
}

void KVInputPrintControls::Rebuild() {
  rows.clear();
  for (const InputAction& action : Input::Actions().All()) {
    if (action.kind == ActionKind::Button) {
      AddSide(action, ActionSide::Positive, action.title);
      continue;
    }
    // Controls are bound to one side each, so the row of the whole axis has none.
    rows.push_back({&action, Range::Full, action.title, ""});
    for (const auto& [side, sign] : {std::pair(ActionSide::Positive, " +"), std::pair(ActionSide::Negative, " -")}) {
      // A side without its own title borrows the axis's: Roll becomes "Roll +" and "Roll -".
      AddSide(action, side, action.On(side).title.empty() ? action.title + sign : action.On(side).title);
    }
  }

  std::string list = "Input key/axis map\n\n";
  for (const Row& row : rows) {
    if (!row.inputKey.empty()) list += row.inputKey + "\t-\t" + row.inputName + "\n";
  }
  listControlText->SetText(list + "\nRemap controls at Options menu!");
}

void KVInputPrintControls::AddSide(const InputAction& action, ActionSide side, std::string name) {
  // The row points at the action instead of copying it, so it is valid only while that action
  // stays in place.
  rows.push_back({&action, side == ActionSide::Positive ? Range::Positive : Range::Negative, std::move(name),
                  Input::Actions().BindingTitle(action.name, side, selectedControllerType)});
}

void KVInputPrintControls::Describe(Fields& fields) {
  KV_REQUIRED(listControlText, controlObj);
  KV_FIELDS(pressHforHelpText, category, layout, selectedControllerType, selectedControllerId);
  KV_OPERATIONS(HideHforHelp);
}

}  // namespace kv
