#pragma once

namespace kv {

class KVAircraft;

/// An aircraft's engine failures. Each kind is on at most one engine, and takes away a part of its throttle.
class KVEngineDamageManager {
 public:
  enum class EngineDamageTypes { None, Fire, Damage, OilLeak, PistonFailure };
  static constexpr int kNoEngine = -1;

  explicit KVEngineDamageManager(KVAircraft* owner) : aircraft(owner) {}

  KVAircraft* const aircraft;
  int engineOnFire = kNoEngine;
  int engineDamaged = kNoEngine;
  int engineOilLeaking = kNoEngine;
  int enginePistonFailing = kNoEngine;

  /// These put the failure on a random engine, or take it off the one that has it.
  void SwitchEngineFire() { Switch(EngineDamageTypes::Fire); }
  void SwitchEngineDamage() { Switch(EngineDamageTypes::Damage); }
  void SwitchEngineOilLeak() { Switch(EngineDamageTypes::OilLeak); }
  void SwitchPistonFailure() { Switch(EngineDamageTypes::PistonFailure); }
  void SetEngineFire(int index, bool enable, bool clearParticles) {
    Set(EngineDamageTypes::Fire, index, enable, clearParticles);
  }
  void SetEngineDamage(int index, bool enable, bool clearParticles) {
    Set(EngineDamageTypes::Damage, index, enable, clearParticles);
  }
  void SetEngineOilLeak(int index, bool enable, bool clearParticles) {
    Set(EngineDamageTypes::OilLeak, index, enable, clearParticles);
  }
  void SetEnginePistonFailure(int index, bool enable, bool clearParticles) {
    Set(EngineDamageTypes::PistonFailure, index, enable, clearParticles);
  }

  /// The same by kind; `None` does nothing.
  void Switch(EngineDamageTypes type);
  void Set(EngineDamageTypes type, int index, bool enable, bool clearParticles);
};

}  // namespace kv
