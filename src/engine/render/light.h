#pragma once

#include "engine/render/live_entry.h"
#include "engine/scene/component.h"

namespace kv {

enum class LightShadows { None, Soft };

/// Shines along its object's forward axis. One directional light is the sun, and any others add to the ambient
/// light. Of the point and spot lights, the two nearest to the camera count.
class Light : public Component {
 public:
  enum class Kind { Directional, Point, Spot };

  static const std::vector<Light*>& Enabled() { return LiveEntry<Light>::All(); }
  /// The brightest enabled directional light that casts shadows, else the brightest at all, else null.
  static Light* Sun();

  Kind type = Kind::Directional;
  Color color = kWhite;
  float intensity = 1;
  float range = 10;      ///< m
  float spotAngle = 30;  ///< degrees, from edge to edge
  LightShadows shadows = LightShadows::Soft;

  /// Colour times intensity, in linear light.
  Vec3 Radiance() const { return Vec3(color.ToVec4() * color.ToVec4()) * intensity; }

  void Describe(Fields& fields) override { KV_FIELDS(type, color, intensity, range, spotAngle, shadows); }
  void OnEnable() override { live_.Join(this); }
  void OnDisable() override { live_.Leave(); }

 private:
  LiveEntry<Light> live_;
};

}  // namespace kv
