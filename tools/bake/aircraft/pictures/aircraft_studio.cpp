/*
 * Runs the game without a window, sets an aircraft in a studio scene and renders pictures of it.
 * Show must come first: it creates the aircraft that the other methods work on and gathers the
 * outline that Portrait fits into its frame. Portrait and ViewFrom share one camera, so each sets
 * its pose, field of view, near plane and layers anew before Take renders.
 */
#include "bake/aircraft/pictures/aircraft_studio.h"

#include <algorithm>

#include "aircraft/engines/kv_engine.h"
#include "aircraft/kv_aircraft.h"
#include "aircraft/kv_instruments_manager.h"
#include "aircraft/presentation/kv_aircraft_camera.h"
#include "bake/aircraft/fleet.h"
#include "bake/aircraft/model/aircraft_model.h"
#include "bake/content.h"
#include "engine/environment/sky.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/scene/template.h"

namespace kv::bake {
namespace {

constexpr float kHeading = 205;  // Puts the morning sun on the side that portraits show.
constexpr float kPortraitFieldOfView = 24;
constexpr float kFrameSeconds = 1.0f / 60;

}  // namespace

AircraftStudio::AircraftStudio(const std::string& dataFolder)
    : game_({.headless = true, .engine = {.dataFolder = dataFolder}}) {
  const Object* set = Instantiate(Template(ReadContent("fragments/aircraft_studio.json")));
  ground_ = set->Find("Ground");
  camera_ = set->GetInChildren<Camera>();
}

KVAircraft& AircraftStudio::Show(const std::string& id, Stance stance) {
  if (aircraft_) Destroy(aircraft_->aircraftTransform.Get());
  game_.Frame(kFrameSeconds);
  Object* object = Instantiate(id);
  if (object == nullptr) throw ContentError("there is no aircraft " + id);
  aircraft_ = object->Get<KVAircraft>();
  const bool flying = stance == Stance::Flying;
  ground_->SetActive(!flying);
  object->SetPose(kUp * aircraft_->groundPosition.y,
                  flying ? Euler(3, kHeading, 24) : Euler(aircraft_->groundAngle.x, kHeading, 0));
  aircraft_->StartCustom(false);
  Repaint(0);

  const size_t count = aircraft_->aircraftEngines.size() + aircraft_->rotors.size();
  const std::vector states(count, flying ? KVEngine::EngineStateEnum::RUNNING : KVEngine::EngineStateEnum::OFF);
  // There is one entry for each engine and rotor, all at 85% of the first engine's maximum: 2295
  // for a MaxRPM of 2700. Flying therefore needs at least one engine.
  const std::vector speeds(count, flying ? aircraft_->aircraftEngines.front()->MaxRPM * 0.85f : 0);
  aircraft_->instrumentsManager->SetAirplaneState(!flying, states, speeds, 0, false);
  Run(2);

  outline_.clear();
  // The outline comes from a freshly built model, placed by the object's present pose, so it holds
  // only while the aircraft stays there. Parts that are hidden in flight would otherwise make the
  // portrait's frame too loose.
  for (const ModelPart& part : BuildAircraftModel(ReadAircraft(id)).parts) {
    const bool isStowed = flying && std::ranges::any_of(part.motions, &Motion::hiddenAtEnd);
    if (part.finish == Finish::Cockpit || part.finish == Finish::Blur || isStowed) continue;
    for (Vec3 point : part.mesh.positions) outline_.push_back(object->TransformPoint(point));
  }
  return *aircraft_;
}

void AircraftStudio::Repaint(int livery) {
  aircraft_->aircraftConfig.LoadTexture(livery, true, true, aircraft_->isHelicopter);
}

void AircraftStudio::SetHour(float hour) { Sky::Current()->cycle.hour = hour; }

void AircraftStudio::Run(float seconds) {
  // Steps are whole frames, so a remainder is rounded up: 0.04 seconds runs three.
  for (float time = 0; time < seconds; time += kFrameSeconds) {
    aircraft_->UpdateCustom(kFrameSeconds, Vec3(0));
    game_.Frame(kFrameSeconds);
  }
}

ImageData AircraftStudio::Portrait(float bearing, float elevation, int width, int height, Rect frame) {
  const Quat rotation = Euler(elevation, kHeading + 180 - bearing, 0);
  const Vec2 reach = Vec2(static_cast<float>(width) / static_cast<float>(height), 1) *
                     std::tan(kPortraitFieldOfView / 2 * kDegreesToRadians);
  // Slopes are sideways distance per unit of depth. At 400 by 240 the reach is about 0.354 across,
  // so a frame edge at 0.05 gives -0.9 * 0.354 = -0.319.
  const Vec2 lowSlope = (frame.Min() * 2.0f - 1.0f) * reach, highSlope = (frame.Max() * 2.0f - 1.0f) * reach;
  // Slides the four planes through the frame's edges in until they touch the aircraft; the camera is where they meet.
  Vec2 low(kInfinity), high(-kInfinity);
  for (Vec3 point : outline_) {
    point = Inverse(rotation) * point;
    // Keeps the outermost offset at depth 0 of a plane with this slope, so that no point lies
    // outside it.
    low = glm::min(low, Vec2(point) - lowSlope * point.z);
    high = glm::max(high, Vec2(point) - highSlope * point.z);
  }
  const Vec2 depths = (low - high) / (highSlope - lowSlope);
  // Depths are negative, behind the origin, and the smaller is the farther back. If the width
  // needs -31 and the height -19, -31 fits both.
  const float depth = std::min(depths.x, depths.y);
  // Averaging the two planes at that depth centres the aircraft along the axis that has room to
  // spare.
  camera_->Owner()->SetPose(rotation * Vec3((low + high + (lowSlope + highSlope) * depth) / 2.0f, depth), rotation);
  camera_->fieldOfView = kPortraitFieldOfView;
  camera_->nearClipPlane = 1;
  camera_->cullingMask = {~LayerMask::Of({"KV_COCKPIT"}).bits};
  // Depth is negative here, so this is twice the camera's distance from the origin's plane.
  Graphics::SetShadowDistance(-2 * depth);
  return Take(width, height);
}

ImageData AircraftStudio::ViewFrom(const std::string& mount, int width, int height) {
  const Object* place = aircraft_->aircraftTransform->Find("cameras/" + mount);
  camera_->Owner()->SetPose(place->Position(), place->Rotation());
  camera_->fieldOfView = place->Get<KVAircraftCamera>()->cameraFOV;
  camera_->nearClipPlane = 0.1f;
  camera_->cullingMask = LayerMask::All();
  return Take(width, height);
}

ImageData AircraftStudio::Take(int width, int height) {
  // Two frames pass after the camera is posed, so that the game has updated with the new pose,
  // paint or hour before the picture.
  Run(2 * kFrameSeconds);
  return Graphics::RenderToImage(*camera_, width, height);
}

}  // namespace kv::bake
