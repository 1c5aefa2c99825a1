/*
 * Gives mission steps short ways to the HUD, the message box, the ground and the aircraft's
 * resting pose, all for the aircraft that GameManager holds.
 */
#include "missions/mission_support.h"

#include "aircraft/kv_aircraft.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "hud/hud_manager.h"
#include "hud/messages/hud_chat_box.h"
#include "session/game_manager.h"

namespace kv {

HUDManager& FlightHud() { return *GameManager::instance->aircraftUI; }

void ShowPlainText(std::string_view text) {
  GameManager::ChatBox()->showBox(text, false, HUDChatBox::ChatBoxPrefix::None);
}

bool BelongsToPlayer(const Collider& collider) { return collider.Owner()->IsWithin(GameManager::AircraftTransform); }

std::optional<Vec3> GroundBelow(Vec3 point, float reach) {
  // Without clearing this bit, a ray from above a parked aircraft would report its hull as ground.
  const LayerMask layers{Physics::kDefaultLayers.bits & ~LayerMask::Of({"KV_AIRCRAFT"}).bits};
  const std::optional<RaycastHit> hit = Physics::Raycast(point, kDown, reach, layers);
  return hit ? std::optional(hit->point) : std::nullopt;
}

Vec3 TurnToRest(const KVAircraft& aircraft, float heading) {
  constexpr float kClearance = 0.05f;
  Object& body = *aircraft.Owner();
  body.SetAngles({aircraft.groundAngle.x, heading, aircraft.groundAngle.z});
  // Forward() must be read after SetAngles. A groundPosition.y of 1.2 gives 1.25 m of height.
  return kUp * (aircraft.groundPosition.y + kClearance) - body.Forward() * aircraft.groundPosition.z;
}

}  // namespace kv
