#include "world/streaming/simulation_area_bounds.h"

#include "aircraft/kv_aircraft.h"
#include "engine/scene/scene.h"
#include "session/check_airplane_position.h"
#include "session/game_manager.h"

namespace kv {

void SimulationAreaBounds::OnUpdate() {
  const GameManager* session = GameManager::instance;
  if (!session || !session->aircraft) return;
  const Vec3 position = glm::abs(GameManager::AircraftPosition());
  // A wreck counts as inside, so that one that is revived outside is warned afresh.
  const bool outside = std::max(position.x, position.z) > halfSize && !session->aircraft->destroyed;
  if (outside == std::exchange(outside_, outside)) return;
  auto* guard = Scene::Find<CheckAirplanePosition>(Search::All);
  if (guard) outside ? guard->ShowWarning() : guard->SetEnabled(false);
}

}  // namespace kv
