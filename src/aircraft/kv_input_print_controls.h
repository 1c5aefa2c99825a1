#pragma once

#include "engine/input/action_map.h"
#include "engine/scene/component.h"

namespace kv {

class Text;

/// The desktop layout's list of key bindings, which the H key shows and hides.
class KVInputPrintControls : public Component {
 public:
  enum class Range { Full, Positive, Negative };
  /// One line of the list.
  struct Row {
    const InputAction* action = nullptr;
    Range actionRange = Range::Full;
    std::string inputName;
    std::string inputKey;  ///< Empty when nothing is bound.
  };

  Ref<Text> listControlText;
  Ref<Text> pressHforHelpText;
  Ref<Object> controlObj;
  /// There is one set of bindings and one device of each kind, so these three select nothing.
  std::string category = "Default";
  std::string layout = "Default";
  int selectedControllerId = 0;
  ControlDevice selectedControllerType = ControlDevice::Keyboard;
  std::vector<Row> rows;

  void HideHforHelp();

  void Describe(Fields& fields) override;
  void OnStart() override { Owner()->SetActive(false); }
  void OnUpdate() override;

 private:
  void Rebuild();
  void AddSide(const InputAction& action, ActionSide side, std::string name);
};

}  // namespace kv
