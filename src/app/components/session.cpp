/*
 * Registers the two component types of a game session, so that content may name them.
 */
#include "app/components/components.h"
#include "session/check_airplane_position.h"
#include "session/game_manager.h"

namespace kv {

void RegisterSessionComponents() { RegisterComponents<GameManager, CheckAirplanePosition>(); }

}  // namespace kv
