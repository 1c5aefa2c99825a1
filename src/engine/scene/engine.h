#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/time.h"

namespace kv {

class World;

/// A module that the engine steps: physics, drawing, sound and so on. Within each phase, systems run in the order they
/// were added. A system registers its own components and asset types when it is constructed.
class System : public Tracked {
 public:
  /// First in a frame, with the clocks already advanced: input.
  virtual void BeginFrame() {}
  /// After the components' `OnFixedStep`.
  virtual void FixedStep() {}
  /// After this frame's fixed steps, before the components' `OnUpdate`.
  virtual void BeforeUpdate() {}
  /// After routines and delayed calls, before the components' `OnLateUpdate`.
  virtual void AfterUpdate() {}
  /// After the components' `OnLateUpdate`, whether or not the frame is drawn.
  virtual void AfterLateUpdate() {}
  /// Only in frames that are drawn. It must change nothing that the game can read.
  virtual void Draw() {}
  /// Last in a frame, after destruction and any scene switch.
  virtual void EndFrame() {}
};

struct EngineSettings {
  /// May be empty, for an engine without content.
  std::string dataFolder;
  uint64_t seed = 1;
  /// Background work is finished at the next frame however long it takes, so that a run can be repeated exactly.
  bool deterministic = true;
  /// The device's date when unset.
  std::optional<Date> today;
};

/// The frame loop and the owner of the scene and the systems. There is one at a time.
class Engine {
 public:
  explicit Engine(EngineSettings settings = {});
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  /// Destroys every object, then the systems from last to first.
  ~Engine();

  /// Null when there is none.
  static Engine* Current();
  const EngineSettings& Settings() const { return settings_; }
  void SetDeterministic(bool deterministic) { settings_.deterministic = deterministic; }

  template <class T, class... Args>
  T& Add(Args&&... args) {
    auto system = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *system;
    systems_.push_back(std::move(system));
    return added;
  }
  /// A search; a system that is asked for often keeps a static pointer to itself.
  template <class T>
  T* Find() const {
    for (const auto& system : systems_) {
      if (auto* found = dynamic_cast<T*>(system.get())) return found;
    }
    return nullptr;
  }

  /// Runs one frame that lasts `realSeconds`.
  void Frame(double realSeconds, bool draw = false);
  /// Runs undrawn frames for `realSeconds`.
  void Run(double realSeconds, int framesPerSecond = 60);
  /// Draws the scene as it stands, between frames.
  void Draw();

 private:
  void AdvanceClocks(double realSeconds);
  void RunFixedSteps();
  void RunSystems(void (System::*phase)());

  EngineSettings settings_;
  std::vector<std::unique_ptr<System>> systems_;
  std::unique_ptr<World> world_;
  /// When the last scene switch has settled and what it freed is handed back; s of real time.
  std::optional<double> settledAt_;
};

}  // namespace kv
