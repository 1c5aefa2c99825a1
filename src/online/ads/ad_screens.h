#pragma once

#include "engine/core/curve.h"
#include "engine/scene/component.h"

// The screens of the packaged ad provider. They run in real time, since the game is paused behind an ad.
namespace kv {

class CanvasGroup;
class Image;
class RectTransform;
class Text;

/// Asks whether the player allows tracking, and goes when they have answered.
class ConsentScreen : public Component {
 public:
  Event<bool> answered;

  void Answer(bool given);
  void Describe(Fields& fields) override { KV_OPERATIONS(Answer); }
};

/// The frame around a full-screen creative. It can be closed at any time; a video also closes itself at its end.
class AdScreen : public Component {
 public:
  static constexpr float kVideoSeconds = 10;

  /// Where the creative goes.
  Ref<Object> stage;
  /// Shown only with a video.
  Ref<Object> videoControls;
  Ref<Image> progress;
  Ref<Text> countdown;
  /// With whether a video was watched to its end.
  Event<bool> closed;

  void Play(std::string_view creative, bool video);
  void Close();

  void Describe(Fields& fields) override {
    KV_REQUIRED(stage, videoControls, progress, countdown);
    KV_OPERATIONS(Close);
  }
  void OnUpdate() override;

 private:
  bool video_ = false;
  float elapsed_ = 0;  ///< s
};

/// Tells a developer how the provider stands.
class AdTestScreen : public Component {
 public:
  Ref<Text> report;

  void Close() { Destroy(Owner()); }
  void Describe(Fields& fields) override {
    KV_REQUIRED(report);
    KV_OPERATIONS(Close);
  }
};

/// Animates a piece of a creative by curves over the seconds since it appeared. A curve that is left out changes
/// nothing.
class AdMotion : public Component {
 public:
  /// Added to the rect's place.
  std::optional<Curve> x;
  std::optional<Curve> y;
  std::optional<Curve> angle;  ///< degrees counter-clockwise
  std::optional<Curve> scale;
  std::optional<Curve> alpha;
  float loop = 0;  ///< s after which it starts again; 0 for never

  void Describe(Fields& fields) override { KV_FIELDS(x, y, angle, scale, alpha, loop); }
  void OnStart() override;
  void OnUpdate() override;

 private:
  Ref<RectTransform> rect_;
  Ref<CanvasGroup> group_;
  Vec2 home_;
  float elapsed_ = 0;  ///< s
};

}  // namespace kv
