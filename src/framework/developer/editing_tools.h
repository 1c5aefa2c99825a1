#pragma once

// Components that a developer puts on an object for a moment, to check or tidy what is below it.

#include "engine/scene/component.h"
#include "engine/ui/sprite.h"

namespace kv {

/// Audits the interface below its object for what costs draw calls or blurs, and mends what it safely can.
class FindDrawCallOnCanvas : public Component {
 public:
  /// Set it to run once.
  bool executar = false;
  Sprite toReplaceWhenNull;
  /// Names of stock sprites that must not ship.
  std::vector<std::string> toCompare = {
      "UISprite", "InputFieldBackground", "UIMask", "Knob", "DropdownArrow", "Checkmark", "Background"};

  void Describe(Fields& fields) override { KV_FIELDS(executar, toReplaceWhenNull, toCompare); }
  void OnUpdate() override;

 private:
  using ArtNames = std::map<Asset<ImageData>, std::string>;
  void Audit(Object& object, const ArtNames& art) const;
};

/// Scenery clean-ups, each run by hand.
class Gambiarras : public Component {
 public:
  /// Sound versions of airport fingers.
  std::vector<Asset<Template>> FingersOk;

  void RemoveControlTowerLods() const;
  void DestroyInactive() const;
  /// Replaces each child whose name contains that of one of `FingersOk` by a copy of it.
  void ReplaceFingers() const;
  /// Destroys about half of the poles and small containers.
  void ThinOutClutter() const;

  void Describe(Fields& fields) override {
    KV_FIELDS(FingersOk);
    KV_OPERATIONS(RemoveControlTowerLods, DestroyInactive, ReplaceFingers, ThinOutClutter);
  }
};

/// Numbers the fading dashes among its children, and links each to its image.
class RotateAll : public Component {
 public:
  /// Set it to run once.
  bool executar = false;

  void Describe(Fields& fields) override { KV_FIELDS(executar); }
  void OnUpdate() override;
};

// These only mark an object.
class TestCompression : public Component {};
class PlayMultipleAnimations : public Component {};
class KVSkyHelper : public Component {};
class KVDependencyMarker : public Component {};

}  // namespace kv
