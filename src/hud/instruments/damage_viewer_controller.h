#pragma once

#include "aircraft/engines/kv_engine_damage_manager.h"
#include "engine/scene/component.h"

namespace kv {

class Image;
class Text;

/// The warning box that blinks the icons of the engine failures that are on.
class DamageViewerController : public Component {
 public:
  Ref<Image> OilLeakImg, PistonFailImg, EngineFireImg, EngineDmgImg;
  Ref<Text> HeaderText;
  Ref<Image> BoxBackground;

  void Describe(Fields& fields) override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  void OnEngineDamaged(KVEngineDamageManager::EngineDamageTypes damageType, int engineIndex, bool state);
  bool AnyFailure() const { return OilLeaking || PistonFailing || EngineFiring || EngineDmging; }
  void Show() const;

  bool OilLeaking = false, PistonFailing = false, EngineFiring = false, EngineDmging = false;
  bool BlinkState = false;
  float TimeBlink = 0;  ///< s
};

}  // namespace kv
