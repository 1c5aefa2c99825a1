#pragma once

// Small components that tune the light and the sky.

#include "engine/scene/component.h"

namespace kv {

class Camera;
class Light;
class Material;
class SkyCamera;
class Texture;

/// Gives one light the brightness of another.
class CopyDirectionalLightParameters : public Component {
 public:
  Ref<Light> sourceLight;
  Ref<Light> destLight;
  float mult = 1;
  bool shadowEnabled = false;

  void Describe(Fields& fields) override { KV_FIELDS(sourceLight, destLight, mult, shadowEnabled); }
  void OnStart() override;
  void OnUpdate() override;
};

/// Switches on the main camera's `SkyCamera`.
class SkyManager : public Component {
 public:
  /// Sky pieces that a scene may list with it; nothing reads them.
  std::vector<Ref<Object>> skyObj;
  Ref<Camera> myCamera;

  void Describe(Fields& fields) override { KV_FIELDS(skyObj); }
  void OnStart() override;
};

/// Has the `SkyCamera` look for its sky again whenever this is enabled.
class SkyFog : public Component {
 public:
  Ref<SkyCamera> skyCamera;

  void UpdateComponents();

  void Describe(Fields& fields) override { KV_FIELDS(skyCamera); }
  void OnEnable() override { UpdateComponents(); }
  void OnStart() override;
};

/// A daylight control for scenes with a fixed sky: a slider turns and dims the sun.
class ChangeEnviroment : public Component {
 public:
  Ref<Light> directionalLight;
  Asset<Material> skyMaterial;
  /// The sky all around, as six faces side by side; drawn anew with each change. Made when content names none.
  Asset<Texture> cubemap;
  Ref<Camera> skyCamera;

  /// 0 is night and 1 is noon.
  void OnSliderChange(float newValue);

  void Describe(Fields& fields) override;
  void OnCreate() override;
  void OnStart() override { OnSliderChange(1); }

 private:
  void RenderCubemap();
};

/// An airport's searchlight. It starts switched off, and turns once something activates it.
class HolofoteRotate : public Component {
 public:
  void OnStart() override { Owner()->SetActive(false); }
  void OnUpdate() override;
};

}  // namespace kv
