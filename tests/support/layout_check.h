#pragma once

#include <string>
#include <vector>

#include "engine/platform/screen.h"

namespace kv {

/// A screen that every layout has to fit.
struct ScreenShape {
  const char* name;
  int width;
  int height;
  ScreenInsets insets;

  /// Resizes the running game's screen; give it a frame or two to follow.
  void Apply() const;
};

inline constexpr ScreenShape kScreenShapes[] = {{"1280x720", 1280, 720, {}},
                                                {"2400x1080 with a notch", 2400, 1080, {.left = 120, .right = 40}},
                                                {"1024x768", 1024, 768, {}}};

/// What is wrong with the interface as it stands, one line a fault: a text or control outside the safe area or under
/// the banner, a text that overflows its rect, texts or controls that overlap, and a control smaller than a finger.
/// What a dialog covers is not looked at, and neither are widgets whose paths contain one of `ignored`, such as markers
/// that follow the world.
std::vector<std::string> LayoutFaults(const std::vector<std::string>& ignored = {});

}  // namespace kv
