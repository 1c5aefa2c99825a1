#pragma once

#include "engine/scene/component.h"

namespace kv {

class Text;

/// The words that show beside the gear, spoiler, brake and camera buttons for a moment after each is used.
class HUDNamesFade : public Component {
 public:
  Ref<Text> lblGear, lblSpoiler, lblBrake, lblCamera;
  /// Frames that a label takes to come, stay and go.
  int max = 200;

  /// Hides them all.
  void Initialize();
  void fadeInGear(std::string_view text);
  void fadeInSpoiler() { ctdSpoiler = 0; }
  /// It stays for as long as the brake is pressed.
  void fadeInBrake(bool pressed);
  void fadeInCamera(std::string_view cameraName);

  void Describe(Fields& fields) override;
  void OnCreate() override { Initialize(); }
  void OnUpdate() override;

 private:
  void Advance(Text& label, int& counter) const;

  // Frames since each was triggered.
  int ctdGear = 0, ctdSpoiler = 0, ctdBrake = 0, ctdCamera = 0;
  bool brakePressed = false;
};

}  // namespace kv
