#pragma once

#include "bake/aircraft/aircraft_description.h"

namespace kv::bake {

/// Flat colours on the cockpit's picture.
enum class Upholstery { Wall, Frame, Glareshield, Grip, Steel, Red, Blue };

/// Where the instrument panel stands, and where it lies on the cockpit's picture.
struct CockpitLayout {
  static constexpr int kWidth = 1536;
  static constexpr int kHeight = 768;
  static constexpr float kPanelHeight = 0.44f;  // m
  /// Below the panel: a console full of switches, and then the flat colours.
  static constexpr int kConsoleTop = 512;
  static constexpr int kConsoleWidth = 512;
  static constexpr int kSwatchSize = 64;

  explicit CockpitLayout(const CockpitDescription& cockpit);

  /// `point` is in metres right of the panel's middle and above its top.
  Vec2 PanelUv(Vec2 point) const;
  static Vec2 ConsoleUv(Vec2 fraction);
  static Vec2 UpholsteryUv(Upholstery colour);

  float z = 0;
  float top = 0;
  float halfWidth = 0;
  float seatOffset = 0;  // 0 for a single seat.
  float texelsPerMetre = 0;
};

}  // namespace kv::bake
