#pragma once

#include "engine/scene/component.h"

namespace kv {

class Button;
class HUDDrawerComponent;
class Image;
class RectTransform;
class Text;

/// An item of a drawer that switches one engine or one kind of light.
class HUDOnOffComponent : public Component {
 public:
  enum class OnOffState { On, Off, Switching };

  /// The engine's index or the light's kind.
  int index = 0;
  Ref<RectTransform> myRect;
  Ref<Image> buttonOn, buttonOff;
  Ref<Text> label;
  OnOffState state = OnOffState::On;

  void onClick();
  void changeState(OnOffState newState);
  void setDrawerComponent(HUDDrawerComponent* component);
  bool IsOn() const { return state == OnOffState::On; }
  void SetOn(bool on) { changeState(on ? OnOffState::On : OnOffState::Off); }

  void Describe(Fields& fields) override;

 private:
  Ref<HUDDrawerComponent> drawerComponent;
};

/// Lays a drawer's items out side by side and makes the drawer wide enough for them.
class HUDDrawerCreateAutomatically : public Component {
 public:
  float widthElement = 160;
  float offsetFromStart = 145;
  Ref<RectTransform> rectBackgroundBlack, rectDrawer, rectMascaraLayout;
  Asset<Template> itemTemplate;

  void createDrawer(const std::vector<Ref<HUDOnOffComponent>>& lst) const;
  void Widen(float width) const;

  void Describe(Fields& fields) override;
};

/// A panel that slides out from behind a handle at the side of the screen.
class HUDDrawerComponent : public Component {
 public:
  enum State { STATE_OPENED = 1, STATE_CLOSED, STATE_OPENING, STATE_CLOSING };

  /// The handle, and the panel, which the scene puts at its open position.
  Ref<RectTransform> myRect, drawer;
  Ref<Image> imgBackgroundSelected;
  Ref<Image> imgDrawerDeselected, imgDrawerSelected;
  /// The first opens it and the second closes it.
  Ref<Button> btnDrawerDeselected, btnDrawerSelected;
  Ref<HUDDrawerCreateAutomatically> drawerAutomatic;
  State state = STATE_CLOSED;

  void init();
  void showDrawer();
  void hideDrawer();
  void moveDrawer();
  virtual void OnItemClick(HUDOnOffComponent& /*onOffComponent*/) {}

  void Describe(Fields& fields) override;

 protected:
  HUDOnOffComponent* AddItem(int index, std::string_view label, bool on);

  /// 0 when open and 1 when closed.
  float percentMovement = 1;
  bool animating = false;

 private:
  void Enter(State next);

  Vec2 firstPosition, closedPosition;
};

}  // namespace kv
