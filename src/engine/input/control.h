#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kv {

enum class ControlDevice { Keyboard, Pad };

/// A key, a pad's button or trigger, or one direction of a stick: anything that reads from 0 to 1.
struct Control {
  static constexpr int kKeyCount = 512;
  static constexpr int kPadButtonCount = 32;
  static constexpr int kPadAxisCount = 6;
  static constexpr int kCount = kKeyCount + kPadButtonCount + 2 * kPadAxisCount;

  /// Keys come first, then pad buttons, then the two directions of each pad axis.
  int index = 0;

  static Control PadButton(int button) { return {kKeyCount + button}; }
  static Control PadAxis(int axis, bool negative) {
    return {kKeyCount + kPadButtonCount + 2 * axis + (negative ? 1 : 0)};
  }

  /// By SDL's name. A stick's direction ends in "+" or "-" ("leftx-"); without either it is the positive one.
  static std::optional<Control> Parse(ControlDevice device, std::string_view name);

  ControlDevice Device() const { return index < kKeyCount ? ControlDevice::Keyboard : ControlDevice::Pad; }
  bool IsAnalog() const { return index >= kKeyCount + kPadButtonCount; }
  /// The other direction of the same axis.
  Control Opposite() const { return {index ^ 1}; }

  /// The name that `Parse` takes.
  std::string Name() const;
  /// The name shown to the player.
  std::string Title() const;

  bool operator==(const Control&) const = default;
};

}  // namespace kv
