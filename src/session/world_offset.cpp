/*
 * Keeps the player's aircraft near the horizontal origin by moving the world instead.
 * SetWorldOffset shifts terrain and aircraft and then tells the listeners; WarpAircraft reaches a
 * place through it.
 */
#include "aircraft/kv_aircraft.h"
#include "engine/core/text.h"
#include "session/game_manager.h"

namespace kv {

void GameManager::SetWorldOffset(const Vec3& value) {
  const bool jetman = AircraftTransform && Contains(ToLower(AircraftTransform->Name()), "jetman");
  if (jetman && std::exchange(JETMAN_HACK_FIX, true)) return;
  const Vec3 offset = Horizontal(value);
  // The limit is on the squared length, so shifts shorter than 0.00001 are dropped.
  if (LengthSquared(offset - worldOffset) < 1e-10f) return;

  prevWorldOffset = std::exchange(worldOffset, offset);
  if (TerrainTransform) TerrainTransform->SetPosition(worldOffset);
  if (AircraftTransform && instance) {
    // Read before anything moves: a player at (30, 500, -20) has every aircraft shifted by (-30,
    // 0, 20).
    const Vec3 player = AircraftTransform->Position();
    for (KVAircraft* each : instance->allAircraftsOnScene) {
      if (each) each->OffsetMoved(-Horizontal(player));
    }
    AircraftTransform->SetPosition({0, player.y, 0});
  }
  OnWorldOffsetChanged.Raise(worldOffset);
}

void GameManager::WarpAircraft(const Vec3& position) {
  if (!AircraftTransform) return;
  AircraftTransform->SetPosition({0, position.y, 0});
  LogInfo("warpando para: ({:.2f}, {:.2f}, {:.2f})", -position.x, -position.y, -position.z);
  // Negated, because the world moves towards the aircraft: x 100 needs an offset of -100.
  SetWorldOffset(-position);
}

}  // namespace kv
