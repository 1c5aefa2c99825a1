#pragma once

#include "engine/scene/component.h"

namespace kv {

class Graphic;
class HUDNamesFade;

/// Locks and dims the controls during a mission's scripted moments.
class HUDInputBlocker : public Component {
 public:
  Ref<Object> inputBlockerPanel;
  /// Everything drawn on and below these is dimmed.
  std::vector<Ref<Object>> targetParents;
  Ref<HUDNamesFade> namesFade;

  void CreateUiElementsList();
  /// Multiplies the present opacities.
  void FreezeUI(float opacity);
  void UnfreezeUI();

  void Describe(Fields& fields) override { KV_REQUIRED(inputBlockerPanel, targetParents, namesFade); }

 private:
  struct UiElement {
    Ref<Graphic> graphic;
    float originalOpacity;
  };
  std::vector<UiElement> uiElements;
};

}  // namespace kv
