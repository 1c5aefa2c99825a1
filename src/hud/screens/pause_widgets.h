#pragma once

// The small components of the pause screen.

#include "engine/scene/component.h"

namespace kv {

class Image;
class RectTransform;

/// A choice whose selected picture lies over its plain one.
class HUDPauseToggleButton : public Component {
 public:
  Ref<Object> selected, deSelected;
  bool startSelected = false;
  bool isSelected = false;
  /// Code sets its first state.
  bool preventAutoStart = false;

  void toggleButton();
  void setToggleToSelected(bool setSelected);
  void updateImages() const;

  void Describe(Fields& fields) override;
  void OnStart() override { setToggleToSelected(preventAutoStart ? isSelected : startSelected); }
};

/// A dash of the waiting ring, which dims in game time.
class HUDTracoFade : public Component {
 public:
  /// The object's own when not set.
  Ref<Image> myImage;

  void Light(float opacity, bool fades);
  void OnUpdate() override;

 private:
  float time = 0;  ///< s
  bool fadeOutEnable = false;
};

/// A little aircraft that steps round a ring of dashes while the game waits.
class HUDResumeGame : public Component {
 public:
  /// The dashes are the children of this that have a `HUDTracoFade`: at least 30.
  Ref<Object> ring;
  Ref<RectTransform> aviao;

  void Describe(Fields& fields) override { KV_REQUIRED(ring, aviao); }
  void OnStart() override;
  void OnUpdate() override;

 private:
  void Step();
  HUDTracoFade& DashAhead(int places) const;

  std::vector<Ref<HUDTracoFade>> tracosFades;
  float time = 0;  ///< real s
  int index = 3;
};

/// Tells the player for a moment that a game pad came or went.
class HUDJoystickChanged : public Component {
 public:
  void enablePopUp();
  void disablePopUp() { Owner()->SetActive(false); }

  void Describe(Fields& fields) override { KV_OPERATIONS(disablePopUp); }
  void OnUpdate() override;

 private:
  float time = 0;  ///< real s
};

/// Shows the variant of a button that belongs to this build's store.
class PauseBestMomentsDisabler : public Component {
 public:
  Ref<Object> iOSButton, gplayButton, amazonButton;

  void Describe(Fields& fields) override { KV_REQUIRED(iOSButton, gplayButton, amazonButton); }
  void OnEnable() override;
};

/// Hides its image, which only guides the layout.
class HUDDesactivateOnPlay : public Component {
 public:
  void OnStart() override;
};

/// These two only mark their objects.
class HUDBUGImage : public Component {};
class HUDFailures : public Component {};

}  // namespace kv
