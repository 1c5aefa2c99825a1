#pragma once

#include "engine/scene/component.h"

namespace kv {

class KVAircraft;

/// One step of a mission, on a child of the mission's root.
class Module : public Component {
 public:
  explicit Module(std::string name = {}, std::string group = {})
      : moduleName(std::move(name)), category(std::move(group)) {}

  /// The display name of the step's kind.
  std::string moduleName;
  std::string category;
  /// Its place in the runner's list.
  int myIndex = 0;
  /// True while the step runs.
  bool initialized = false;
  /// Raised by the runner when the step completes.
  Event<> OnModuleComplete;

  /// Once on every step when the mission starts, before any step runs.
  virtual void ModuleAwake() {}
  virtual void Initialize() { initialized = true; }
  virtual void Stop() { initialized = false; }

 protected:
  /// The player's aircraft.
  static KVAircraft& Aircraft();
  /// The mission's current step is done: it stops and the next one starts.
  static void Complete();
  /// The next step starts while the current one goes on running.
  static void CompleteAndKeepRunning();
  /// The same, and it runs until "Stop Persistent" or a failure.
  void Persist();
  static void Fail();
  /// From the player's aircraft to this step, m.
  float DistanceToAircraft() const;
};

/// A step whose goal moves, and which the objective marker therefore follows.
class MovingObjective {
 public:
  virtual ~MovingObjective() = default;
  /// Null while there is nothing to point at.
  virtual Object* Objective() const = 0;
};

/// The ground below a point that lies at most 100 m under it and 900 m over it; the point itself when there is none.
Vec3 DropToGround(const Vec3& point);

}  // namespace kv
