#pragma once

#include "engine/environment/almanac.h"
#include "engine/environment/sky_palette.h"
#include "engine/render/renderer.h"

namespace kv {

class Camera;
class Light;
class Mesh;

/// The sky dome with its sun, moon, stars and high cloud. Each frame it sets the scene's `Lighting` and its sun light
/// from the date, the hour and the weather. Its object is the dome: half its scale is the dome's radius.
class Sky : public Renderer {
 public:
  /// After whatever sets the weather or the hour in the same frame.
  static constexpr int kOrder = 100;

  /// The dome's layer of cloud; each 0..1.
  struct CloudSettings {
    float opacity = 1;
    float coverage = 0;
    float brightness = 1;

    void Describe(Fields& fields) { KV_FIELDS(opacity, coverage, brightness); }
  };
  /// Each 0..1.
  struct AtmosphereSettings {
    float brightness = 1;
    float fogginess = 0;

    void Describe(Fields& fields) { KV_FIELDS(brightness, fogginess); }
  };

  /// The enabled sky, or null.
  static Sky* Current();

  DayCycle cycle;
  /// Seconds of the day that pass in a second of the game; 0 stops the clock.
  float progressRate = 1;
  float latitude = 30;  ///< degrees north
  float longitude = 0;  ///< degrees east
  /// 0 where the horizon is a level line, 1 among mountains, where it is lost in haze.
  float ruggedness = 0;
  CloudSettings clouds;
  AtmosphereSettings atmosphere;
  /// The lit side of a cloud, as the sun goes from the zenith to the horizon, and on from there to the nadir; 0..1.
  Gradient dayCloudColor, nightCloudColor;
  SkyPalette palette;
  /// It stands for the sun by day and for the moon by night.
  Ref<Light> sunLight;
  Asset<Mesh> domeMesh, starMesh, moonMesh;
  Asset<Material> starMaterial, moonMaterial;

  /// Degrees between the sun and the point overhead.
  float SunZenith() const;
  bool IsNight() const { return SunZenith() > 90; }
  /// The lit side of a cloud at this hour: the day's colour, which gives way to the night's in the twilight.
  Color CloudColor() const;
  /// Takes up the fields now, without waiting for the end of the frame.
  void Refresh();

  void Submit(DrawList& list) override;
  void Describe(Fields& fields) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnLateUpdate() override;

 private:
  SkyMood Mood() const;
  void AimLight(float sunHeight, const SkyMood& mood) const;
  void DressDome(Material& dome, float sunHeight, const SkyMood& mood) const;

  Almanac almanac_;
  Heavens heavens_;
  /// A frame's time is too fine to add to the hour by itself.
  float uncountedSeconds_ = 0;
};

/// The wind, which drives the dome's clouds. It stands on the sky's object.
class SkyAnimation : public Component {
 public:
  float windDegrees = 0;
  /// The flight sets 0..1, the menu's wind sock 0..100.
  float windSpeed = 0;

  /// `windSpeed` as 0..1, on either scale.
  float WindShare() const { return Clamp01(windSpeed > 1 ? windSpeed / 100 : windSpeed); }
  /// How far the dome's clouds have moved, in repeats of their picture.
  Vec2 CloudDrift() const { return drift_; }

  void Describe(Fields& fields) override { KV_FIELDS(windDegrees, windSpeed); }
  void OnUpdate() override;

 private:
  Vec2 drift_{0};
};

/// On a camera: keeps the dome around it, out to its far plane, and clears to the horizon's colour.
class SkyCamera : public Component {
 public:
  static constexpr int kOrder = Sky::kOrder + 1;

  /// Looks for the sky and the camera again.
  void RefreshComponents();

  void OnEnable() override { RefreshComponents(); }
  void OnLateUpdate() override;

 private:
  Ref<Sky> sky_;
  Ref<Camera> camera_;
};

/// Part of a piece of scenery: tells the sky where on earth that is.
class SkyLocation : public Component {
 public:
  float latitude = 0;   ///< degrees north
  float longitude = 0;  ///< degrees east
  /// See `Sky`.
  float ruggedness = 0;

  void Describe(Fields& fields) override {
    KV_REQUIRED(latitude, longitude);
    KV_FIELDS(ruggedness);
  }
  void OnStart() override;
};

/// Lets content name the components of this folder.
void RegisterEnvironmentComponents();

}  // namespace kv
