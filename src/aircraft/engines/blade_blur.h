#pragma once

// How propellers and rotors are shown turning.

#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace kv {

inline bool HasMaterial(const Renderer* renderer) { return renderer && renderer->material; }

/// Turns the hub about its own z axis by one frame's worth.
inline void Spin(Object& hub, float rpm) {
  constexpr float kDegreesPerSecondPerRpm = 6;
  hub.Rotate({0, 0, rpm * kDegreesPerSecondPerRpm * Time::Delta()});
}

/// Fades the blades into their blur as `ratio` goes from 0 to 1. Either may be null.
inline void ShowBlur(Renderer* blur, Renderer* blades, float ratio) {
  if (blur) blur->OwnMaterial()->SetFloat("_Alpha", ratio);
  if (blades) blades->OwnMaterial()->SetFloat("_Alpha", 1 - ratio);
}

}  // namespace kv
