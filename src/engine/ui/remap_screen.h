#pragma once

#include "engine/input/action_map.h"
#include "engine/ui/text.h"

namespace kv {

/// One line of the remapping screen: one direction of an action, with a button for its key and one for its pad control.
class RemapRow : public Component {
 public:
  Ref<Text> title;
  Ref<Text> keyLabel;
  Ref<Text> padLabel;

  void Show(const InputAction& action, ActionSide side);
  void Refresh();
  void ChangeKey();
  void ChangePad();

  void Describe(Fields& fields) override {
    KV_REQUIRED(title, keyLabel, padLabel);
    KV_OPERATIONS(ChangeKey, ChangePad);
  }

 private:
  void Change(ControlDevice device, std::string_view request);

  std::string action_;
  ActionSide side_ = ActionSide::Positive;
};

/// Lists the player's actions and lets each be given another key or pad control. It works while the game is paused.
class RemapScreen : public Component {
 public:
  /// An inactive row that is copied for each line.
  Ref<RemapRow> rowModel;
  /// Shown while a control is awaited.
  Ref<Object> prompt;
  Ref<Text> promptTitle;
  Ref<Text> promptMessage;

  /// Shows the packaged template "input/remap_screen" over everything else, unless it is showing.
  static void Open();
  void Close();
  void RestoreDefaults();
  void ShowPrompt(std::string_view heading, std::string_view request);
  void CancelPrompt();

  void Describe(Fields& fields) override {
    KV_REQUIRED(rowModel, prompt, promptTitle, promptMessage);
    KV_OPERATIONS(Close, RestoreDefaults, CancelPrompt);
  }
  void OnCreate() override;
  void OnUpdate() override;
  void OnDisable() override { CancelPrompt(); }

  /// Before the screens beneath it, which must not see the key that closes it.
  static constexpr int kOrder = -100;

 private:
  void RefreshRows();
};

}  // namespace kv
