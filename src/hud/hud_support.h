#pragma once

// What the HUD's components share.

#include <string>

#include "engine/core/math.h"

namespace kv {

class KVAircraft;
class KVInstrumentsManager;

/// Null outside a flight.
KVAircraft* PlayerAircraft();
/// Only in a flight.
KVInstrumentsManager& PlayerInstruments();

/// The stored game mode: "FREEFLIGHT", "MISSION" or "MULTIPLAYER".
std::string StoredGameMode();
/// "5 MIN" under an hour, then "01:05".
std::string FlightClock(int totalMinutes);
inline int WholeMinutes(float seconds) { return static_cast<int>(seconds) / 60; }

/// Real seconds of this frame, but none while the game is paused.
float RunningRealDelta();
/// How far a panel slides in this frame: one screen width in a second of the game.
float SlideStep();

}  // namespace kv
