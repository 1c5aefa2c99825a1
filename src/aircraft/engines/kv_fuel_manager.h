#pragma once

#include "aircraft/presentation/kv_particles_config.h"

namespace kv {

/// The one tank of an aircraft.
class KVFuelManager : public Component {
 public:
  float maxCapacity = 0;
  float currentCapacity = 0;  ///< A dump can take it a little below 0.
  float fuelDumpRate = 0;     ///< Share of the capacity dumped in a frame; 0 when it can't dump.
  KVParticlesConfig fuelDump;
  bool dumpingFuel = false;
  bool emitting = false;  ///< The spray has yet to be stopped.
  Ref<Object> myTransform;

  void StartCustom(float fuelCapacity);
  void UpdateCustom();
  /// Whether it is dumping now.
  bool SetFuelDump(bool dump);
  bool CanDumpFuel() const { return !Approximately(fuelDumpRate, 0); }
  float GetFuelNormalized() const { return maxCapacity > 0 ? currentCapacity / maxCapacity : 0; }

  void Describe(Fields& fields) override { KV_FIELDS(maxCapacity, currentCapacity, fuelDumpRate, fuelDump); }
};

}  // namespace kv
