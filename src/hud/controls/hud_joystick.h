#pragma once

#include "engine/ui/pointer.h"

namespace kv {

class GameManager;
class Image;
class KVAircraft;
class RectTransform;

/// The on-screen stick for ailerons and elevator. It fades while it is not held.
class HUDJoystick : public Component, public PressHandler, public DragHandler {
 public:
  enum class ClickEventType { Click, Release };

  /// The area; its pivot is its lower left corner.
  Ref<RectTransform> rectJoystickParent;
  /// The knob and the arrow beyond it.
  Ref<RectTransform> rectCenter, rectFeedback;
  Ref<Image> imgArea, imgBorda, imgCenter, imgFeedBack;
  ClickEventType lastEvent = ClickEventType::Release;
  /// Aileron and elevator, each -1..1.
  Vec2 input;

  void StartCustom(GameManager* gameManager);
  void SetJoystick(const PointerEvent& eventData, ClickEventType type);

  void Describe(Fields& fields) override;
  void OnUpdate() override;
  bool DragsAtOnce() const override { return true; }
  void OnDrag(const PointerEvent& event) override { SetJoystick(event, ClickEventType::Click); }
  void OnPointerUp(const PointerEvent& event) override { SetJoystick(event, ClickEventType::Release); }

 private:
  void PlaceKnob();

  Vec2 halfArea;
  float maxDesloc = 0;  ///< The knob's travel.
  Ref<KVAircraft> myAircraft;
  bool initialized = false;
};

}  // namespace kv
