#pragma once

#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "engine/scene/scheduler.h"

namespace kv {

void LogComponentFailure(const Component& component, const std::exception& failure);

/// Runs game code on behalf of a component, so that its failure is logged and goes no further.
template <class Call>
void Guarded(const Component& component, Call call) {
  try {
    call();
  } catch (const std::exception& failure) {
    LogComponentFailure(component, failure);
  }
}

/// Owns the objects and takes their components through their lives. Internal to the scene: the game uses `Object`,
/// `Component` and `Scene`.
class World {
 public:
  enum class Callback { FixedStep, Update, LateUpdate };

  /// The loaded scene and the one asked for.
  struct SceneState {
    std::string name;
    std::string nextName;
    Asset<Template> next;
    std::shared_ptr<SceneLoad> background;
    Event<const std::string&> loaded;
  };

  World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();
  /// Throws when there is no engine.
  static World& Current();

  Object* NewObject(std::string name, Object* parent, bool activeSelf);
  Component* NewComponent(Object& owner, const ComponentType& type);
  /// Brings the components at and below `object` in line with its switch and its parent's.
  void UpdateActivation(Object& object);
  /// Sends whichever of `OnCreate`, `OnEnable` and `OnDisable` is due.
  void UpdateActivation(Component& component);

  void RunStarts();
  void Run(Callback callback);

  void DestroyLater(Object* object, float delay);
  void DestroyLater(Component* component);
  void DestroyNow(const std::vector<Object*>& objects);
  void DestroyNow(Component& component);
  /// Carries out what is due and frees the memory of everything destroyed.
  void FinishDestruction();
  /// True when it switched.
  bool SwitchSceneIfAsked();

  std::vector<Object*> roots;
  Scheduler scheduler;
  SceneState scene;
  uint64_t structureVersion = 1;

 private:
  /// The components that get one callback. Those that leave are blanked, so that a running loop isn't disturbed.
  struct CallbackList {
    std::vector<Component*> components;
    bool untidy = false;
  };
  struct Doomed {
    Ref<Object> object;
    Ref<Component> component;
    double due = 0;
  };

  void SpreadActive(Object& object, std::vector<Component*>& affected);
  void UpdateActivation(std::vector<Component*>& components);
  void Enlist(Component& component);
  void Delist(Component& component);
  void Tidy(size_t list);
  void EndLives(const std::vector<Component*>& components);
  void Bury(Object& object);

  std::vector<std::unique_ptr<Object>> objects_;
  std::array<CallbackList, 3> lists_;
  std::vector<Ref<Component>> unstarted_;
  std::vector<Doomed> doomed_;
  /// Destroyed, but kept in memory until the frame's end because their code may still be running.
  std::vector<std::unique_ptr<Tracked>> buried_;
};

}  // namespace kv
