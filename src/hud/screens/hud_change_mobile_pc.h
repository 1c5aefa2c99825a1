#pragma once

#include "engine/scene/component.h"

namespace kv {

class HUDManager;
class Image;

/// Chooses between the touch HUD and the desktop one. This is the touch build, so it only puts the desktop's parts
/// away. It sits beside the `HUDManager`.
class HUDChangeMobilePC : public Component {
 public:
  /// The desktop's header, and the image that catches the pointer over it.
  Ref<Object> painelPc;
  Ref<Image> imagemMouseOver;
  Ref<HUDManager> hudManager;
  /// Each may be empty.
  Ref<Object> pauseControllerMobile, pauseControllerPC, pauseOptionControllerMobile, pauseOptionControllerPC;

  /// Acts once.
  void configureHudOnPc();
  void hideHeader(bool andCancelRaycast);
  void showHeader();
  void pauseGame();
  void openControllerScreen();

  void Describe(Fields& fields) override;
  void OnCreate() override { configureHudOnPc(); }

 private:
  bool inited = false;
  bool persistCancelRaycast = false;
};

}  // namespace kv
