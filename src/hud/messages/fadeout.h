#pragma once

#include "engine/scene/component.h"

namespace kv {

class Image;
class Text;

/// The overlay that holds one colour over the whole screen and then blends to another. It runs while it is enabled.
class Fadeout : public Component {
 public:
  static inline Ref<Fadeout> instance;
  /// Whether the overlay may show.
  static inline bool isEnabled = true;

  float delay = 2;  ///< s
  float time = 1;   ///< s
  Color onColor = kBlack;
  Color offColor = kTransparent;
  /// Optional; it fades with the image.
  Ref<Text> text;

  /// Restarts the live overlay, if there is one.
  static void Show(Color from, Color to, float time, float delay);
  static void Enable() { SetAllowed(true); }
  static void Disable() { SetAllowed(false); }
  /// Raised when a fade ends. Those who join while there is no overlay hear from the next one.
  static Event<>& OnFadeDone();

  void Describe(Fields& fields) override { KV_FIELDS(delay, time, onColor, offColor, text); }
  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  static void SetAllowed(bool allowed);
  void Paint(Color color) const;

  float elapsed = 0;  ///< s
};

}  // namespace kv
