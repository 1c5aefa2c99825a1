/*
 * Blinks an icon for each engine failure that is on, in a box that stays away while there is none.
 * Damage events from the player's aircraft set the flags, the update flips one phase that the
 * icons share, and both redraw through Show.
 */
#include "hud/instruments/damage_viewer_controller.h"

#include "aircraft/kv_aircraft.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "hud/hud_support.h"

namespace kv {
namespace {

constexpr float kBlinkSeconds = 0.35f;

}  // namespace

void DamageViewerController::Describe(Fields& fields) {
  KV_REQUIRED(OilLeakImg, PistonFailImg, EngineFireImg, EngineDmgImg, HeaderText, BoxBackground);
}

void DamageViewerController::OnStart() {
  Show();
  const KVAircraft* aircraft = PlayerAircraft();
  if (!aircraft || !aircraft->instrumentsManager) return;
  aircraft->instrumentsManager->engineDamaged.Subscribe(this, &DamageViewerController::OnEngineDamaged);
}

void DamageViewerController::OnEngineDamaged(KVEngineDamageManager::EngineDamageTypes damageType, int /*engineIndex*/,
                                             bool state) {
  using enum KVEngineDamageManager::EngineDamageTypes;
  if (damageType == OilLeak) OilLeaking = state;
  if (damageType == PistonFailure) PistonFailing = state;
  if (damageType == Fire) EngineFiring = state;
  if (damageType == Damage) EngineDmging = state;
  // A full count makes the next update flip the phase instead of waiting out the period, so a
  // failure that comes in the dark half lights up almost at once.
  TimeBlink = kBlinkSeconds;
  Show();
}

void DamageViewerController::OnUpdate() {
  // Nothing is left to redraw here: the event that cleared the last flag has already put the box
  // away.
  if (!AnyFailure()) return;
  TimeBlink += Time::Delta();
  if (TimeBlink <= kBlinkSeconds) return;
  BlinkState = !BlinkState;
  TimeBlink = 0;
  Show();
}

void DamageViewerController::Show() const {
  HeaderText->SetEnabled(AnyFailure());
  BoxBackground->Owner()->SetActive(AnyFailure());
  OilLeakImg->SetEnabled(OilLeaking && BlinkState);
  PistonFailImg->SetEnabled(PistonFailing && BlinkState);
  EngineFireImg->SetEnabled(EngineFiring && BlinkState);
  EngineDmgImg->SetEnabled(EngineDmging && BlinkState);
}

}  // namespace kv
