#pragma once

#include "missions/module.h"

namespace kv {

class CutsceneManager;
struct CutsceneCamera;

/// What the two kinds of shot share: taking the screen, and giving it back.
class ShotModule : public Module {
 public:
  explicit ShotModule(std::string name) : Module(std::move(name), "_Cinematic/") {}

  /// The mission goes on while it plays.
  bool playInBackground = false;
  float speed = 0;  ///< degrees or metres a second

  void Stop() override;
  void Describe(Fields& fields) override;

 protected:
  /// Ends the background shot and shows one of the rig's cameras.
  void TakeScreen(CutsceneCamera CutsceneManager::*camera);
  /// The last thing that `Initialize` does, since the next step may stop this one at once.
  void ReleaseMissionIfInBackground();
  void Finish();

  Ref<CutsceneManager> cutsceneManager;
  float counter = 0;  ///< s
};

/// Orbits the player's aircraft.
class AirplaneCinematicModule : public ShotModule {
 public:
  enum class AirplaneShots { Custom, RandomShots, Static };
  enum class Direction { Clockwise, Counterclockwise };

  AirplaneCinematicModule() : ShotModule("Airplane Cinematic") {}

  AirplaneShots shotStyle = AirplaneShots::Custom;
  float initialHeading = 0;  ///< degrees from straight ahead of the aircraft
  float arc = 0;             ///< degrees
  Direction direction = Direction::Clockwise;
  float tilt = 0;      ///< degrees
  float distance = 0;  ///< m
  float height = 0;    ///< m
  int shots = 1;
  float time = 0;  ///< s of a static shot

  void Initialize() override;
  void Describe(Fields& fields) override;
  void OnLoaded(Loader& loader) override;
  void OnUpdate() override;

 private:
  void StartShot();

  int shotCounter = -1;
  float orbitArc = 0;  ///< degrees left
  float orbitDirection = 1;
};

/// Flies the camera along a track.
class TrackCinematicModule : public ShotModule {
 public:
  enum class CameraAim { Player, PathDirection, LookPath, Other };

  TrackCinematicModule() : ShotModule("Track Cinematic") {}

  CameraAim cameraAim = CameraAim::Player;
  Ref<Object> trackPathParent;
  Ref<Object> lookPathParent;
  /// The player's aircraft when not set.
  Ref<Object> otherTransform;
  float additionalTime = 0;  ///< s at the track's end

  void ModuleAwake() override;
  void Initialize() override;
  void Stop() override;
  void Describe(Fields& fields) override;
  void OnLoaded(Loader& loader) override;
  void OnUpdate() override;

 private:
  void Aim();
  /// True when `object` has reached the path's end.
  bool Travel(Object& object, const std::vector<Vec3>& path, size_t& index) const;
  void OnWorldOffsetChanged(const Vec3& offset);

  Ref<Object> cameraTransform;
  /// World positions.
  std::vector<Vec3> trackPath, lookPath;
  size_t trackIndex = 0;
  size_t lookIndex = 0;
  bool shotFinished = false;
};

/// Holds a mission for good; no shipped mission uses it.
class CinematicModule : public Module {
 public:
  CinematicModule() : Module("Cinematic") {}

  std::string cutsceneClip;
  float animationSpeed = 0;
  bool lowPriority = false;

  void Describe(Fields& fields) override { KV_FIELDS(cutsceneClip, animationSpeed, lowPriority); }
};

}  // namespace kv
