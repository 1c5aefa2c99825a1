#include "app/components/components.h"
#include "session/game_manager.h"

namespace kv {

void RegisterSessionComponents() { RegisterComponents<GameManager>(); }

}  // namespace kv
