#pragma once

namespace kv {

/// What the game keeps for a whole run of the application lives in statics: whether the online services have started,
/// the units read from the store, the menu's conditions for the next flight, the flight hours, the bundle cache and a
/// few flags between scenes. The application runs once in its process, so it never calls this. Whatever starts the game
/// again in the same process calls it first, and the new game then starts as a restart of the application would.
void ResetRunState();

}  // namespace kv
