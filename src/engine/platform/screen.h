#pragma once

#include "engine/core/math.h"

namespace kv {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

/// Pixels at each edge of the screen that a notch or a rounded corner takes.
struct ScreenInsets {
  float left = 0;
  float right = 0;
  float top = 0;
  float bottom = 0;
};

/// The surface that the game is shown on. It answers without a window too (1280x720), so tests need none.
class Screen {
 public:
  static int Width();
  static int Height();
  static Vec2 Size();
  static float Dpi();
  static ScreenOrientation Orientation();

  /// The part that is free of notches and rounded corners, in pixels from the bottom left.
  static Rect SafeArea();
  static void SetInsets(const ScreenInsets& insets);

  /// Frames a second that the main loop aims for; 0 or less means as many as it can.
  static int TargetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);

  static void SetVerticalSync(bool enabled);
  static bool KeepsAwake();
  static void SetKeepAwake(bool keepAwake);

  /// Resizes the window too, if there is one.
  static void Resize(int width, int height);

 private:
  friend class Engine;
  friend class Window;
  static void Publish(int width, int height, float dpi, bool flipped);
  /// An engine without a window starts with the windowless screen, whatever an earlier window or resize left.
  static void Reset();
};

}  // namespace kv
