#pragma once

#include "engine/physics/contact.h"
#include "engine/scene/component.h"

namespace kv {

class Button;
class Image;

/// The player's launcher, beside an enemy group: two missiles, left and right, and then a short wait.
class EquipMissilesModuleExtension : public Component {
 public:
  static constexpr int kLoad = 2;

  Asset<Template> missilePrefeb;
  int side = -1;
  int missiles = kLoad;
  bool recharging = false;
  float rechargeTime = 1;   ///< s
  float rechargeCount = 0;  ///< s

  /// Shows the HUD's fire button.
  void Initialize();
  void Stop();

  void Describe(Fields& fields) override {
    KV_REQUIRED(missilePrefeb);
    KV_FIELDS(rechargeTime);
  }
  void OnUpdate() override;

 private:
  void Fire();
  void Reload();

  Ref<Button> fireMissileButton;
  Ref<Image> fireMissileImage;
};

/// A missile under the city's root. It can't miss the enemy that was targeted at its launch; without one it flies
/// straight on.
class VTInteligentMissiles : public Component, public TriggerListener {
 public:
  /// An inactive effect below the missile.
  Ref<Object> Explosion;
  Ref<Object> targetTransform;

  void Describe(Fields& fields) override { KV_REQUIRED(Explosion); }
  void OnStart() override;
  void OnUpdate() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  Vec3 TargetInCity() const;

  Vec3 SpawnedPosition;   ///< in the city's frame
  float Timerrr = 0;      ///< s that the flight takes
  float ElapsedTime = 0;  ///< s
  bool spent_ = false;
};

}  // namespace kv
