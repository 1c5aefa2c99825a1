#pragma once

// What several kinds of step ask of the flight.

#include <optional>
#include <string_view>

#include "engine/core/math.h"

namespace kv {

class Collider;
class HUDManager;
class KVAircraft;

/// The aircraft's sound level while someone speaks, and after a spoken number.
inline constexpr float kVolumeUnderSpeech = 0.06f;
inline constexpr float kVolumeAfterPhrase = 0.25f;

HUDManager& FlightHud();
/// In the message box, from nobody and with no skip button.
void ShowPlainText(std::string_view text);
/// Scripted vehicles and missiles cross triggers too.
bool BelongsToPlayer(const Collider& collider);
/// The first surface within `reach` metres straight down. It looks through aircraft.
std::optional<Vec3> GroundBelow(Vec3 point, float reach);
/// Gives the aircraft its attitude at rest, and returns where it then stands from a point of the ground.
Vec3 TurnToRest(const KVAircraft& aircraft, float heading);

}  // namespace kv
