/*
 * Arms the player during an enemy group's step and flies the missiles. The launcher borrows the
 * HUD's fire button: each press creates a missile under the terrain's root, and an empty load
 * locks the button until the frame updates have counted off the wait. A missile takes its target
 * from the active enemy group once, when it starts, and then closes in on it in the terrain's
 * frame until it touches a vehicle or its lifetime ends.
 */
#include "missions/combat/missiles.h"

#include "engine/physics/collider.h"
#include "engine/scene/template.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "hud/hud_manager.h"
#include "menus/menu_audio_manager.h"
#include "missions/combat/enemy_group_module.h"
#include "missions/mission.h"
#include "missions/vehicles/vt_way_point_follow.h"
#include "session/game_manager.h"

namespace kv {
namespace {

constexpr float kRailOffset = 10;     ///< m to the side of the aircraft
constexpr float kHomingSpeed = 500;   ///< m/s
constexpr float kUnguidedStep = 10;   ///< m a frame
constexpr float kLongestFlight = 10;  ///< s

}  // namespace

void EquipMissilesModuleExtension::Initialize() {
  fireMissileButton = GameManager::instance->aircraftUI->fireMissileButton;
  fireMissileImage = fireMissileButton->Get<Image>();
  fireMissileButton->Owner()->SetActive(true);
  fireMissileButton->onClick.Subscribe(this, &EquipMissilesModuleExtension::Fire);
  // The launcher of an earlier step or attempt may have left the button half way through its wait.
  Reload();
}

void EquipMissilesModuleExtension::Stop() {
  // A launcher that was never initialized has no button, and nothing to undo.
  if (!fireMissileButton) return;
  fireMissileButton->Owner()->SetActive(false);
  // The button belongs to the HUD and is used again by later launchers. A listener left on it
  // would go on firing missiles for this one.
  fireMissileButton->onClick.Clear();
}

void EquipMissilesModuleExtension::Fire() {
  MenuAudioManager::playClickSound();
  const Object& aircraft = *GameManager::AircraftTransform;
  // `side` alternates between -1 and 1, so the first missile leaves 10 m to the left and the next
  // 10 m to the right.
  const Vec3 spawnPosition = aircraft.Position() + aircraft.Right() * (static_cast<float>(side) * kRailOffset);
  side = -side;
  Instantiate(*missilePrefeb, spawnPosition, aircraft.Rotation(), GameManager::TerrainTransform);
  // With a load of two, the first press leaves 1 and returns; the second leaves 0 and starts the
  // wait.
  if (--missiles > 0) return;
  recharging = true;
  rechargeCount = 0;
  fireMissileButton->interactable = false;
  fireMissileImage->fillAmount = 0;
}

void EquipMissilesModuleExtension::OnUpdate() {
  if (!recharging) return;
  rechargeCount += Time::Delta();
  fireMissileImage->fillAmount = Clamp01(rechargeCount);
  if (rechargeCount >= rechargeTime) Reload();
}

void EquipMissilesModuleExtension::Reload() {
  recharging = false;
  missiles = kLoad;
  fireMissileButton->interactable = true;
  fireMissileImage->fillAmount = 1;
}

void VTInteligentMissiles::OnStart() {
  Destroy(Owner(), kLongestFlight);
  SpawnedPosition = Owner()->LocalPosition();
  const EnemyGroupModule* group = Mission::Instance ? Mission::Instance->GetActiveEnemyGroup() : nullptr;
  if (group) targetTransform = group->NearestTarget;
  // The flight time is fixed at launch: 1500 m at 500 m/s gives 3 s. Since the path always ends at
  // the enemy's present position, an enemy that moves changes the missile's speed but not its time
  // of arrival.
  if (targetTransform) Timerrr = Distance(SpawnedPosition, TargetInCity()) / kHomingSpeed;
}

// The missile is a child of the terrain, so its local position can be compared only with a target
// brought into the same frame.
Vec3 VTInteligentMissiles::TargetInCity() const {
  return GameManager::TerrainTransform->InverseTransformPoint(targetTransform->Position());
}

void VTInteligentMissiles::OnUpdate() {
  if (targetTransform) {
    ElapsedTime += Time::Delta();
    // An enemy right at the spawn point gives a flight time of 0, and the factor 1 avoids dividing
    // by it.
    Owner()->SetLocalPosition(Lerp(SpawnedPosition, TargetInCity(), Timerrr > 0 ? ElapsedTime / Timerrr : 1));
    Owner()->LookAt(targetTransform->Position());
  } else if (Time::Delta() > 0) {
    Owner()->SetPosition(Owner()->Position() + Owner()->Forward() * kUnguidedStep);
  }
}

void VTInteligentMissiles::OnTriggerEnter(Collider& other) {
  auto* vehicle = other.Get<VTWayPointFollow>();
  // The order matters: `spent_` is set only by a vehicle, so other colliders don't use up the
  // missile, and a second contact before it is gone destroys nothing more.
  if (!vehicle || std::exchange(spent_, true)) return;
  vehicle->DestroyThis();
  // Taken out from below the missile first, or the effect would be destroyed along with it.
  Explosion->SetParent(GameManager::TerrainTransform);
  Explosion->SetActive(true);
  Destroy(Owner());
}

}  // namespace kv
