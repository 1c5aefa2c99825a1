#pragma once

// The banner that plays when a mission ends. It runs in real time, whatever the simulation's speed.

#include "engine/scene/component.h"

namespace kv {

class RectTransform;
class Text;

/// The banner's root.
class MCManager : public Component {
 public:
  Ref<Text> textoLine0, textoLine1, textoLine2;
  /// The last line's colour for each outcome.
  Color colorComplete{0, 0, 1, 1};
  Color colorFailed{1, 0, 0, 1};
  Ref<Object> animationAccomplished, animationFailed;

  void missionComplete() const;
  void missionFailed() const;
  /// "02:05"; minutes don't become hours.
  static std::string FormatTime(float seconds);

  void Describe(Fields& fields) override;

 private:
  void Announce(Object& animation, std::string_view outcome, std::string_view remark, Color color) const;
};

/// A square that lights up, holds and dies away.
class MCSquareFade : public Component {
 public:
  float waitToFadeIn = 0;  ///< s
  float timeOnFadeIn = 1;  ///< s
  /// Opacity a frame.
  float fadeInSpeed = 0.01f;
  float fadeOutSpeed = 0.01f;

  void Describe(Fields& fields) override { KV_FIELDS(waitToFadeIn, timeOnFadeIn, fadeInSpeed, fadeOutSpeed); }
  void OnCreate() override;
  void OnUpdate() override;

 private:
  enum class State { Waiting, FadingIn, Holding, FadingOut };
  State state = State::Waiting;
  float time = 0;  ///< s
};

/// Lines the squares below it up and sends a wave along them.
class MCSquareManager : public Component {
 public:
  /// Do so in the next frame.
  bool executar = false;
  float startTime = 0;  ///< s

  void Describe(Fields& fields) override { KV_FIELDS(executar, startTime); }
  void OnUpdate() override;
};

/// A line that slides in from the left or from below, rests, and goes on.
class MCTextMove : public Component {
 public:
  Ref<RectTransform> myText;
  float waitingTime = 0;  ///< s
  Vec2 firstPosition, lastPosition;
  float timeToGoAway = 2;  ///< s

  void Describe(Fields& fields) override;
  void OnCreate() override;
  void OnUpdate() override;

 private:
  Vec2 step_;                 ///< units a second
  float timeToWaitStart = 0;  ///< s
  float time = 0;             ///< s since it came to rest
  bool moveAway = false;
};

/// The little aircraft that crosses the banner and pulls up, or with a negative `speedRotation` goes down. Its picture
/// is a side view that faces right, which is its forward axis.
class MCPearlHarborEffect : public Component {
 public:
  Vec3 direction{kForward};
  float speedForward = 0;   ///< units a second
  float timeToRotate = 2;   ///< s
  float speedRotation = 1;  ///< degrees a frame
  float sleepTime = 0;      ///< s
  bool missionAccomplished = true;

  void Describe(Fields& fields) override;
  void OnUpdate() override;

 private:
  void Turn();

  Quat attitude_ = Euler(0, 90, 0);
  float timeToBegin = 0, time = 0;           ///< s
  float maxRotation = 0, maxRotationUP = 0;  ///< Degrees turned so far in each phase.
  int ctd = 0;                               ///< Frames of the second phase.
};

}  // namespace kv
