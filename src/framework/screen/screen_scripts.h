#pragma once

// Single-purpose components for a scene's interface.

#include "engine/ui/pointer.h"

namespace kv {

class Text;

/// Clicks its button in every frame in which the back key is held.
class KVButtonCloseInvoke : public Component {
 public:
  void OnUpdate() override;
};

/// Shows the frame rate, averaged over 120 frames, in a debug build only.
class KVFrameRateDisplay : public Component {
 public:
  Ref<Text> fpsText;
  std::string prevText;
  std::string postText;

  void Describe(Fields& fields) override {
    KV_REQUIRED(fpsText);
    KV_FIELDS(prevText, postText);
  }
  void OnEnable() override;
  void OnStart() override { avgReads.fill(Time::UnscaledDelta()); }
  void OnUpdate() override;

 private:
  std::array<float, 120> avgReads{};  ///< s
  size_t count = 0;
};

/// Opens the link that is tapped in a rich text.
class RichTextHyperLinks : public Component, public PressHandler {
 public:
  /// The object's own when not set.
  Ref<Text> textMessage;

  void Describe(Fields& fields) override { KV_FIELDS(textMessage); }
  void OnPointerClick(const PointerEvent& event) override;
};

/// Shows a label for a second and hides it for a quarter, in turn.
class BlinkText : public Component {
 public:
  Ref<Text> textm;
  float t = 1;  ///< s until the next switch

  void Describe(Fields& fields) override {
    KV_REQUIRED(textm);
    KV_FIELDS(t);
  }
  void OnUpdate() override;
};

/// Quits the application on the back key.
class QuitOnEscapeOrBack : public Component {
 public:
  void OnUpdate() override;
};

/// Keeps its object for the desktop build.
class HideOnMobile : public Component {
 public:
  void OnEnable() override;
};

/// Keeps its object out of the desktop build.
class HideOnStandAlone : public Component {
 public:
  void OnEnable() override;
};

/// The desktop build's quit button, hidden in this one.
class StandAloneMaximizeQuitButton : public Component {
 public:
  static void QuitButtonPressed();

  void Describe(Fields& fields) override { KV_OPERATIONS(QuitButtonPressed); }
  void OnCreate() override { Owner()->SetActive(false); }
};

/// Sets the side that its image fills from.
class CorrectImageFillOrigin : public Component {
 public:
  enum class OriginType { LeftOrBottom, RightOrTop };
  OriginType fillOrigin = OriginType::LeftOrBottom;

  void Describe(Fields& fields) override { KV_FIELDS(fillOrigin); }
  void OnStart() override;
};

}  // namespace kv
