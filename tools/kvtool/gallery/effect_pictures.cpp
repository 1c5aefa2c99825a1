#include "aircraft/engines/kv_engine.h"
#include "aircraft/kv_aircraft.h"
#include "aircraft/kv_instruments_manager.h"
#include "aircraft/presentation/kv_particles_controller.h"
#include "app/game.h"
#include "engine/environment/sky.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/graphics.h"
#include "engine/scene/template.h"
#include "kvtool/gallery/gallery.h"

namespace kv::tool {
namespace {

/// Most effects play on a light twin: nine metres long, its engines on the wings two metres out.
constexpr std::string_view kTwin = "baron_58";
/// An afterburner or a rocket plays at the tail of a fighter.
constexpr std::string_view kFighter = "jet_viper";
/// The stand-in's origin is the height of the wheels' axles above the ground, in metres.
constexpr float kAxleHeight = 1;
/// Of the engines' most, when the aircraft is on the move.
constexpr float kCruisingRevolutions = 0.85f;

/// How one effect template is shown on a light twin.
struct EffectShot {
  /// Below "effects/".
  std::string_view effect;
  bool looping = true;
  float speed = 0;    ///< of the stand-in, m/s
  float height = 0;   ///< of the stand-in, m
  float seconds = 1;  ///< from the first play to the picture
  /// From the stand-in.
  Vec3 camera;
  /// Where on the stand-in it plays.
  Vec3 mount;
  float hour = 15;
  std::string_view model = kTwin;
};

constexpr float kFrame = 1.0f / 60;  // s
constexpr Vec3 kWheel{1.2f, -1, 0};
constexpr Vec3 kEngine{2, 0, -0.5f};
constexpr Vec3 kWingTip{5, 0, -0.6f};
constexpr Vec3 kTail{0, 0, -4.6f};
constexpr Vec3 kChase{10, 4, -20};
constexpr Vec3 kAhead{13, 3, 11};

const EffectShot kShots[] = {
    {"explosion", true, 0, 1, 0.35f, {20, 8, -32}},
    {"explosion", true, 0, 1, 1.2f, {20, 8, -32}},
    {"explosion", true, 0, 1, 8, {20, 8, -32}},
    {"explosion", true, 0, 1, 6, {20, 8, -32}, {}, 23},
    {"blast", false, 0, 150, 0.4f, {40, 10, -110}},
    {"wreck_fire", true, 0, 1, 9, {40, 12, -60}},
    {"sparks", false, 35, 1, 1.5f, kAhead, kWheel},
    {"dust", false, 25, 1, 2.5f, kChase, kWheel},
    {"spray", false, 25, 1, 2, kAhead, kWheel},
    {"snow_spray", false, 25, 1, 2, kChase, kWheel},
    {"tyre_smoke", false, 45, 1, 0.5f, kChase, kWheel},
    {"startup_smoke", false, 0, 1, 2, kAhead, kEngine},
    {"vortex", true, 70, 200, 2, kChase, kWingTip},
    {"vapour", true, 70, 200, 2, kChase, kEngine},
    {"contrail", true, 240, 900, 10, {16, 6, 30}, kEngine},
    {"fuel_dump", true, 80, 200, 3, kAhead, kWingTip},
    {"engine_fire", true, 60, 200, 4, kAhead, kEngine},
    {"engine_smoke", true, 60, 200, 4, kChase, kEngine},
    {"oil_leak", true, 60, 200, 4, kAhead, kEngine},
    {"piston_failure", true, 0, 1, 2.9f, kAhead, kEngine},
    {"afterburner", true, 200, 200, 1, {9, 2, -13}, kTail, 15, kFighter},
    {"afterburner", true, 200, 200, 1, {3, 2, -16}, kTail, 23, kFighter},
    {"missile_trail", true, 500, 200, 2, {25, 8, 40}, kTail, 15, kFighter},
    {"exhibition_smoke", true, 70, 200, 8, {16, 6, 30}, kTail},
    {"path_guide", true, 100, 200, 4.5f, {30, 12, -480}},
    {"light_red", true, 0, 1, 0.2f, kAhead, kWingTip},
    {"light_green", true, 0, 1, 0.2f, kAhead, kWingTip, 23},
    {"light_beacon", true, 0, 1, 0.2f, kAhead, {0, 0.8f, 0}, 23},
    {"light_strobe", true, 0, 1, 0.2f, kAhead, kWingTip, 23},
    {"light_landing", true, 0, 1, 0.2f, kAhead, {2, 0, 1}, 23},
    {"landing_spot", true, 0, 2, 0.2f, {4, 6, -24}, {0, 0, 1}, 23},
};

/// The aircraft under the stand-in, painted, its wheels on the ground or up; its engines run when it is on the move.
KVAircraft* PoseAircraft(Object* standIn, std::string_view id, bool flying, bool running) {
  Object* model = Instantiate(id, standIn);
  auto* aircraft = model ? model->Get<KVAircraft>() : nullptr;
  if (!aircraft) {
    LogError("There is no aircraft {} to show the effects on", id);
    return nullptr;
  }
  aircraft->StartCustom(false);
  aircraft->aircraftRigidBody->SetKinematic(true);
  model->SetLocalPosition({0, aircraft->groundPosition.y - kAxleHeight, 0});
  aircraft->aircraftConfig.LoadTexture(0, false, false, aircraft->isHelicopter);
  const size_t count = aircraft->aircraftEngines.size();
  const std::vector states(count, running ? KVEngine::EngineStateEnum::RUNNING : KVEngine::EngineStateEnum::OFF);
  const std::vector speeds(count, running ? aircraft->aircraftEngines.front()->MaxRPM * kCruisingRevolutions : 0);
  aircraft->instrumentsManager->SetAirplaneState(!flying, states, speeds, 0, false);
  return aircraft;
}

/// Plays the effect until the moment of its picture, and returns the stage that it stands on.
Object* StageEffect(const EffectShot& shot) {
  Object* stage = Instantiate("effects/stage");
  Sky::Current()->cycle.hour = shot.hour;
  Object* standIn = stage->Find("Stand-in");
  standIn->SetPosition({0, shot.height, 0});
  const bool flying = shot.height > kAxleHeight;
  KVAircraft* aircraft =
      PoseAircraft(standIn, shot.model, flying, shot.model != kFighter && (flying || shot.speed > 0));
  Object* camera = standIn->Find("Camera");
  camera->SetLocalPosition(shot.camera);
  camera->LookAt(standIn->Position() + Vec3(0, Length(shot.camera) * (shot.speed > 0 ? 0 : 0.12f), -3));

  // On the fighter the effect takes the place of its own, at its engine.
  const bool atTheEngine = shot.model == kFighter && aircraft && !aircraft->aircraftEngines.empty();
  Object* effect = Instantiate(fmt::format("effects/{}", shot.effect),
                               atTheEngine ? aircraft->aircraftEngines.front()->Owner() : standIn);
  effect->SetLocalPosition(atTheEngine ? Vec3(0) : shot.mount);
  auto* controller = effect->Get<KVParticlesController>();
  for (ParticleSystem* system : effect->GetAllInChildren<ParticleSystem>()) {
    system->looping = shot.looping;
    if (!controller) system->Play();
  }

  const bool playsOnce = shot.effect == "tyre_smoke" || shot.effect == "startup_smoke";
  for (int frame = 0; frame < shot.seconds / kFrame; ++frame) {
    standIn->SetPosition(standIn->Position() + kForward * (shot.speed * kFrame));
    if (controller && (frame == 0 || !playsOnce)) controller->Play(effect->Position());
    if (aircraft) aircraft->UpdateCustom(kFrame, Vec3(0));
    Engine::Current()->Frame(kFrame);
  }
  return stage;
}

void PictureEffects(const Album& album) {
  Game game({.headless = true, .engine = {.today = Date{2026, 6, 15}}, .online = {.localRoomPort = 0}});
  int number = 0;
  for (const EffectShot& shot : kShots) {
    Object* stage = StageEffect(shot);
    game.Draw();
    album.Add(fmt::format("effects/{:02}_{}", ++number, shot.effect), Graphics::ReadScreen());
    DestroyNow(stage);
  }
}

void ListEffects(Sittings& sittings) { sittings.push_back({"effects", PictureEffects}); }

KV_GALLERY(ListEffects);

}  // namespace
}  // namespace kv::tool
