/*
 * Photographs a moment of each mission by running the game itself, headless and with fixed time
 * steps. PhotographMission takes a Stage through a set order: the constructor starts the game and
 * waits for the mission, SkipToTheMoment completes the steps before the wanted one, CarryIn pins
 * the aircraft to its pose while frames run, and Shoot renders the view. Much of the state lies in
 * the game's own singletons, so each call builds on what the earlier ones left there. A picture
 * that asks for something the mission lacks ends in a ContentError.
 */
#include "bake/missions/mission_picture.h"

#include "aircraft/kv_aircraft.h"
#include "app/game.h"
#include "bake/content.h"
#include "bake/missions/places.h"
#include "bake/plan.h"
#include "common/temporary_folder.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/preferences.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/scene/scene.h"
#include "framework/kv_tools.h"
#include "hud/navigation/landing_helper.h"
#include "missions/mission.h"
#include "missions/steps/waypoint_module.h"
#include "missions/vehicles/vt_way_point_follow.h"
#include "session/game_manager.h"
#include "world/streaming/kv_city_asset_bundle_loader.h"
#include "world/weather/weather_manager.h"

namespace kv::bake {
namespace {

constexpr float kFrameSeconds = 1.0f / 30;
constexpr float kPatience = 30;    ///< s
constexpr float kCarrySpeed = 40;  ///< m/s, so that smoke trails behind
constexpr float kFieldOfView = 42;
/// The camera aims this share of its distance ahead of the aircraft, to show where it is going.
constexpr float kLead = 0.3f;
constexpr int kMenuWidth = 512;
constexpr int kMenuHeight = 288;

/// The game, with one mission's aircraft in its hands.
class Stage {
 public:
  explicit Stage(const MissionFile& mission);

  void SkipToTheMoment() const;
  void CarryIn();
  ImageData Shoot(int width, int height) const;

 private:
  void RunUntil(const std::function<bool()>& condition);
  /// Where the aircraft is to be seen.
  Place Goal() const;
  const Object& Leader() const;
  void DestroyLeader() const;
  const Module* StepInView() const;

  // Refers into the mission passed to the constructor, which must outlive the Stage.
  const MissionFile::Picture& picture_;
  Places places_;
  // Must stay above `game_`: members are built in this order and `game_` takes the folder's path,
  // and on the way out the game goes before its folder does.
  tool::TemporaryFolder profile_;
  Game game_;
};

Stage::Stage(const MissionFile& mission)
    : picture_(mission.picture),
      places_(mission.city, mission.frame),
      game_({.headless = true,
             .engine = {.dataFolder = BakeFolders().data, .deterministic = true, .today = Date{2026, 6, 15}},
             .online = {.profileFolder = profile_.Path()}}) {
  Preferences::SetString("GAME_MODE", "MISSION");
  Preferences::SetString("OPTIONS_CONTROLLER", "JOYSTICK");
  Preferences::SetString("MISSION_SELECTED_PREFAB", mission.Name());
  Preferences::SetString("MISSION_AIRCRAFT", picture_.aircraft.empty() ? mission.aircraft.front() : picture_.aircraft);
  Game::Start();
  RunUntil([] { return KVTools::Exists(); });
  KVTools::LoadScene("GameScene");
  RunUntil([] { return Mission::Instance != nullptr; });
}

void Stage::RunUntil(const std::function<bool()>& condition) {
  for (float time = 0; !condition(); time += kFrameSeconds) {
    // Counts game time, about 900 frames, not the clock's. The condition is tested first, so one
    // that already holds runs no frame.
    if (time > kPatience) throw ContentError("the mission did not start");
    game_.Frame(kFrameSeconds);
  }
}

const Object& Stage::Leader() const {
  const Object* leader = Mission::Instance->Owner()->FindDescendant(picture_.behind);
  if (!leader) throw ContentError("picture: there is no object " + picture_.behind);
  return *leader;
}

void Stage::DestroyLeader() const {
  auto* vehicle = Leader().Get<VTWayPointFollow>();
  if (!vehicle) throw ContentError("picture: only a vehicle can be burning");
  while (!vehicle->IsDestroyed) vehicle->DestroyThis();
}

Place Stage::Goal() const {
  Place place{GameManager::AircraftPosition(), GameManager::AircraftTransform->Angles().y};
  if (!picture_.behind.empty()) {
    // Taking off the world's offset matches the terms of the other goals; CarryIn adds it again
    // when it poses the aircraft.
    place = {Leader().Position() - GameManager::WorldOffset(), Leader().Angles().y};
    place.position = place.Offset(picture_.at.AsVec3());
  } else if (!picture_.at.IsNull()) {
    place = places_.Resolve(picture_.at);
  }
  place.heading += picture_.facing;
  return place;
}

/// The named one, or else the nearest target ahead of the aircraft, or else the last step.
const Module* Stage::StepInView() const {
  const auto& steps = Mission::Instance->modules;
  const Place goal = Goal();
  const Module* nearest = steps.back();
  float least = kInfinity;
  for (const Module* step : steps) {
    if (step->Owner()->Name() == picture_.step) return step;
    // A moving objective counts only until a waypoint or landing ahead is found.
    if (dynamic_cast<const MovingObjective*>(step) && least == kInfinity && picture_.step.empty()) nearest = step;
    if (step->moduleName != "Waypoint" && step->moduleName != "Landing") continue;
    const Vec3 way = step->Owner()->Position() - GameManager::WorldOffset() - goal.position;
    // With a leader no distance is compared. Otherwise a step more than 90 degrees off the heading
    // is passed over: a gate 900 m behind loses to one 1500 m ahead.
    if (!picture_.behind.empty() || Length(way) >= least || Dot(way, Euler(0, goal.heading, 0) * kForward) < 0)
      continue;
    least = Length(way);
    nearest = step;
  }
  if (!picture_.step.empty()) throw ContentError("picture: there is no step " + picture_.step);
  return nearest;
}

void Stage::SkipToTheMoment() const {
  Mission& mission = *Mission::Instance;
  const int wanted = StepInView()->myIndex;
  mission.checkpointInitialized = false;
  // `step` bounds the number of calls, so the loop ends even if a call leaves `mission.index`
  // where it was; `mission.index` ends it early if one call moves on by several.
  for (int step = mission.index; step < wanted && mission.index < wanted; ++step)
    mission.OnModuleComplete(false, false);
  mission.StopBackgroundCinematic();
  mission.ClearPersistent();
  // The aircraft on its way in must not take the gate that it is to be seen with.
  if (auto* gate = dynamic_cast<WaypointModule*>(mission.CurrentModule())) gate->activationDistance = 0;
  if (auto* weather = Scene::Find<WeatherManager>()) weather->firstUpdate = true;
}

void Stage::CarryIn() {
  KVAircraft& aircraft = *GameManager::instance->aircraft;
  // Taken once, before the aircraft moves. Without `at` or `behind` the goal is the aircraft's own
  // pose plus `facing`, so asking again in each frame would add a facing of 10 degrees each time.
  const Place fixed = Goal();
  const auto hold = [&](float secondsLeft) {
    const Place goal = picture_.behind.empty() ? fixed : Goal();
    const Quat attitude = Euler(-picture_.pitch, goal.heading, -picture_.bank);
    // With 3 s left the aircraft is 120 m short of its goal, and it arrives as the time runs out.
    // Behind a leader there is no lag, since the goal is asked anew and moves along.
    const Vec3 lag = picture_.behind.empty() ? attitude * kForward * kCarrySpeed * secondsLeft : Vec3();
    aircraft.aircraftRigidBody->SetKinematic(true);
    // Asked in every frame, since a gear that is moving, or thinks it is on the ground, refuses.
    aircraft.instrumentsManager->SetGearStateImmediate(picture_.gearDown);
    const KVEngine& engine = *aircraft.aircraftEngines.front();
    if (engine.engineState == KVEngine::EngineStateEnum::RUNNING) aircraft.SetEngineRPMs(engine.MaxRPM);
    aircraft.Owner()->SetPose(goal.position - lag + GameManager::WorldOffset(), attitude);
  };
  GameManager::WarpAircraft(fixed.position);
  hold(picture_.seconds);
  RunUntil([] { return GameManager::instance->SceneLoadCompleted(); });
  for (float left = picture_.seconds; left > 0; left -= kFrameSeconds) {
    hold(left);
    // Asked again and again, since a gear that the start is still raising doesn't listen.
    aircraft.instrumentsManager->SetGearStateImmediate(picture_.gearDown);
    // With `seconds` 3 and `burning` 2 the vehicle goes about 1 s in. A `burning` above `seconds`
    // destroys it in the first frame, and 0 never does, as `left` stays above it.
    if (left < picture_.burning) DestroyLeader();
    game_.Frame(kFrameSeconds);
  }
  RunUntil([&] {
    // Part of the condition, so that the pose is set before each frame and once more after the
    // last.
    hold(0);
    return !GameManager::instance->cityAssetLoader->IsStreaming();
  });
  LandingHelper::Instance->SetTargetActive(false, true, true);
}

ImageData Stage::Shoot(int width, int height) const {
  const Object& aircraft = *GameManager::AircraftTransform;
  // Takes the heading only, so the camera stays level while the aircraft banks.
  const Place place{aircraft.Position(), aircraft.Angles().y};
  Camera& camera = *Camera::Main();
  camera.Owner()->SetPosition(place.Offset(picture_.camera));
  // The default camera is 19.1 m away, so it aims 5.7 m ahead of the aircraft and 1.7 m above it.
  camera.Owner()->LookAt(place.Offset(Vec3(0, 0.3f, 1) * kLead * Length(picture_.camera)));
  camera.fieldOfView = kFieldOfView;
  return Graphics::RenderToImage(camera, width, height);
}

void PlanMissionPictures(Plan& plan) {
  for (const std::string& file : ListContent("missions", ".json")) {
    const auto bake = [file](Output& output) {
      const MissionFile mission = LoadMissionFile(ReadContent(file), file);
      // Taken at 1024 by 576 and then halved, which smooths the edges.
      const ImageData large = PhotographMission(mission, 2 * kMenuWidth, 2 * kMenuHeight);
      output.WriteResource(mission.PictureName() + ".png", large.Resized(kMenuWidth, kMenuHeight).Encode());
    };
    plan.push_back({.name = std::string(WithoutExtension(file)) + "/picture",
                    .inputs = {"content/" + file, "content/fragments/missions", "tools/bake/missions",
                               "content/aircraft", "content/cities", "content/shaders"},
                    .run = bake,
                    .stage = 2,
                    .seconds = 4});
  }
}

KV_BAKE_STEP(PlanMissionPictures);

}  // namespace

ImageData PhotographMission(const MissionFile& mission, int width, int height) {
  Stage stage(mission);
  stage.SkipToTheMoment();
  stage.CarryIn();
  return stage.Shoot(width, height);
}

}  // namespace kv::bake
