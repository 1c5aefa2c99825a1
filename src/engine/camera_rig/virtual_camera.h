#pragma once

#include "engine/scene/component.h"

namespace kv {

/// A point of view that a `CameraBrain` can show. Its object is moved by a body and turned by an aim stage, if it has
/// them, or else by whoever holds it.
class VirtualCamera : public Component {
 public:
  int priority = 0;
  float fieldOfView = 45;      ///< degrees
  float nearClipPlane = 0.5f;  ///< m

  /// Runs its body and its aim.
  void Place() const;
  /// The enabled one of the highest priority, or null.
  static VirtualCamera* Leading();

  void Describe(Fields& fields) override { KV_FIELDS(priority, fieldOfView, nearClipPlane); }
  void OnEnable() override;
  void OnDisable() override;
};

/// Keeps a virtual camera at an offset in a target's frame. Without a target it leaves the camera where it is.
class FollowBody : public Component {
 public:
  Ref<Object> target;
  Vec3 followOffset;  ///< m
  /// What the camera stays above.
  LayerMask groundLayers;

  void Place() const;
  void Describe(Fields& fields) override { KV_FIELDS(target, followOffset, groundLayers); }

 protected:
  virtual Vec3 Offset() const { return followOffset; }
};

/// A body whose offset is swung about the target's vertical axis.
class OrbitalBody : public FollowBody {
 public:
  float headingOffset = 0;  ///< degrees

 protected:
  Vec3 Offset() const override { return AngleAxis(headingOffset, kUp) * followOffset; }
};

/// Turns a virtual camera towards a target.
class AimStage : public Component {
 public:
  Ref<Object> target;

  void Describe(Fields& fields) override { KV_REQUIRED(target); }
};

/// On a camera: while it is enabled, the camera cuts to the leading virtual camera.
class CameraBrain : public Component {
 public:
  /// Before whatever follows the camera.
  static constexpr int kOrder = -40;

  void OnLateUpdate() override;
};

inline void RegisterCameraRigComponents() {
  RegisterComponents<VirtualCamera, FollowBody, OrbitalBody, AimStage, CameraBrain>();
}

}  // namespace kv
