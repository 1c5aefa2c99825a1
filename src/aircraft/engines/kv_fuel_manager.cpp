#include "aircraft/engines/kv_fuel_manager.h"

#include "engine/core/time.h"

namespace kv {

void KVFuelManager::StartCustom(float fuelCapacity) {
  currentCapacity = fuelCapacity;
  emitting = false;
  myTransform = Owner();
}

void KVFuelManager::UpdateCustom() {
  if (dumpingFuel && currentCapacity >= 0) {
    fuelDump.Play(myTransform->Position(), false);
    // The rate is per frame, and a paused game has frames too.
    if (currentCapacity > 0 && Time::Delta() > 0) currentCapacity -= maxCapacity * fuelDumpRate;
  } else if (emitting) {
    fuelDump.Stop(StopBehaviour::StopEmitting);
    emitting = false;
  }
}

bool KVFuelManager::SetFuelDump(bool dump) {
  dumpingFuel = dump && CanDumpFuel();
  // With `emitting` cleared, no later frame would end the spray.
  if (emitting && !dumpingFuel) fuelDump.Stop(StopBehaviour::StopEmitting);
  emitting = dumpingFuel;
  return dumpingFuel;
}

}  // namespace kv
