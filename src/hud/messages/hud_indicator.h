#pragma once

#include "engine/scene/component.h"

namespace kv {

class Image;
class RectTransform;

/// The tutorials' pointer, which draws itself in at a control, and their special hints. The operations do nothing
/// without a live one.
class HUDIndicator : public Component {
 public:
  enum class HUDObjects {
    None = -1,
    SliderThrottle,
    SliderTrim,
    SliderFlap,
    SliderRudder,
    Header,
    TextAltimeter,
    TextRPM,
    Joystick
  };
  enum class SpecialControlDisplays { None = -1, Accelerometer };

  /// How to point at one element.
  struct ShowConfig {
    Ref<RectTransform> rectTransform;
    float time = 0.5f;   ///< s to draw in
    float rotation = 0;  ///< degrees
    Vec3 size{1};
    Vec2 offset;

    void Describe(Fields& fields) {
      KV_REQUIRED(rectTransform);
      KV_FIELDS(time, rotation, size, offset);
    }
  };
  struct SpecialControlDisplay {
    Ref<Object> display;

    void Describe(Fields& fields) { KV_REQUIRED(display); }
  };

  static inline Ref<HUDIndicator> instance;

  /// By `HUDObjects`, and by `SpecialControlDisplays`.
  std::vector<ShowConfig> defaultConfigs;
  std::vector<SpecialControlDisplay> specialControls;
  Ref<Image> image;
  Ref<RectTransform> rectTranform;

  static void ShowAt(HUDObjects target);
  static void ShowAt(const RectTransform* rectTransform, Vec2 offset) { ShowAt(rectTransform, 1, 0, Vec3(1), offset); }
  static void ShowAt(const RectTransform* rectTransform, float time, float rotation, Vec3 size, Vec2 offset);
  /// At an anchored position.
  static void Show(Vec2 position, float time = 1, float rotation = 0, Vec3 size = Vec3(1));
  static void Hide();
  static void Hide(float time);
  static void ShowSpecialControl(SpecialControlDisplays control) { SetSpecialControl(control, true); }
  static void HideSpecialControl(SpecialControlDisplays control) { SetSpecialControl(control, false); }

  void Describe(Fields& fields) override { KV_REQUIRED(defaultConfigs, specialControls, image, rectTranform); }
  void OnCreate() override;
  void OnUpdate() override;

 private:
  static void SetSpecialControl(SpecialControlDisplays control, bool shown);
  /// The anchored position that puts the centre of `to` over that of `from`.
  static Vec2 SwitchToRectTransform(const RectTransform& from, const RectTransform& to);

  float elapsed = 0;  ///< How much is drawn, 0..1.
  float speed = 1;    ///< a second
  float sign = 0;
  /// What it points at, which a banner or a new window size may move.
  Ref<const RectTransform> target_;
  Vec2 targetOffset_;
};

}  // namespace kv
