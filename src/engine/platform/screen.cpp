/*
 * Holds the screen's size, density, insets and wishes in one shared struct, which the getters read
 * with or without a window. With a window, `Resize` goes to it and the new size comes back through
 * `Publish`. Without one, `Resize` calls `Publish` itself.
 */
#include "engine/platform/screen.h"

#include <algorithm>

#include "engine/platform/window.h"

namespace kv {
namespace {

struct ScreenState {
  int width = 1280;
  int height = 720;
  float dpi = 96;
  bool flipped = false;
  ScreenInsets insets;
  int targetFrameRate = 60;
  bool keepAwake = false;
};

ScreenState screen;

}  // namespace

int Screen::Width() { return screen.width; }
int Screen::Height() { return screen.height; }
Vec2 Screen::Size() { return Vec2(screen.width, screen.height); }
float Screen::Dpi() { return screen.dpi; }

ScreenOrientation Screen::Orientation() {
  using enum ScreenOrientation;
  // A square counts as landscape.
  if (screen.width >= screen.height) return screen.flipped ? LandscapeRight : LandscapeLeft;
  return screen.flipped ? PortraitUpsideDown : Portrait;
}

Rect Screen::SafeArea() {
  const ScreenInsets& insets = screen.insets;
  // With 720 rows, 40 taken at the top and 20 at the bottom, this gives y 20 and height 660.
  // Insets larger than the screen give a size of 0, not a negative one.
  return {insets.left, insets.bottom, std::max(Size().x - insets.left - insets.right, 0.0f),
          std::max(Size().y - insets.top - insets.bottom, 0.0f)};
}

void Screen::SetInsets(const ScreenInsets& insets) { screen.insets = insets; }

int Screen::TargetFrameRate() { return screen.targetFrameRate; }
void Screen::SetTargetFrameRate(int framesPerSecond) { screen.targetFrameRate = framesPerSecond; }

void Screen::SetVerticalSync(bool enabled) {
  if (Window* window = Window::Current()) window->SetVerticalSync(enabled);
}

bool Screen::KeepsAwake() { return screen.keepAwake; }

void Screen::SetKeepAwake(bool keepAwake) {
  // Stored even without a window, since `Window` reads it when it starts the video system.
  screen.keepAwake = keepAwake;
  if (Window* window = Window::Current()) window->SetKeepAwake(keepAwake);
}

void Screen::Resize(int width, int height) {
  if (Window* window = Window::Current()) return window->Resize(width, height);
  Publish(width, height, screen.dpi, screen.flipped);
}

void Screen::Reset() { screen = {}; }

void Screen::Publish(int width, int height, float dpi, bool flipped) {
  // At least 1, so that code may divide by either side.
  screen.width = std::max(width, 1);
  screen.height = std::max(height, 1);
  screen.dpi = dpi;
  screen.flipped = flipped;
}

}  // namespace kv
