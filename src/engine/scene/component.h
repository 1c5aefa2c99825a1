#pragma once

// Everything that writing a component takes.

#include "engine/assets/asset_types.h"
#include "engine/core/event.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/component_type.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"

namespace kv {

class Template;

/// A behaviour on an object. An exception that leaves a callback is logged as an error and the frame goes on.
class Component : public Tracked {
 public:
  /// Hide this with a lower number to be called before other components each frame, a higher one for after.
  static constexpr int kOrder = 0;

  ~Component() override;

  Object* Owner() const { return owner_; }
  const ComponentType& Type() const { return *type_; }
  /// Another component of the same object, or null.
  template <class T>
  T* Get() const {
    return owner_->Get<T>();
  }

  /// The component's own switch; content sets it with "enabled".
  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Enabled on an active object: between `OnEnable` and `OnDisable`.
  bool IsActiveAndEnabled() const { return running_; }

  /// Runs to its first wait at once. It ends when the object is deactivated or the component destroyed, but not when
  /// the component is merely disabled. On an inactive object nothing starts.
  TaskId StartRoutine(Routine routine);
  void StopRoutine(TaskId routine);
  void StopAllRoutines();
  /// Calls after `delay` seconds of game time, also while disabled or inactive, unless the component is destroyed.
  TaskId CallAfter(float delay, std::function<void()> call);
  TaskId CallRepeating(float delay, float period, std::function<void()> call);
  void CancelCall(TaskId call);
  void CancelAllCalls();
  /// Whether a routine or a delayed call has yet to end.
  bool IsPending(TaskId task) const;
  /// Calls one of the listed operations by name; false when there is none.
  bool Call(std::string_view operation, const Data& argument = {});

  /// Lists the fields and operations; see engine/core/fields.h.
  virtual void Describe(Fields& /*fields*/) {}
  /// After the fields were read from content, active or not: the place to report what is wrong with them.
  virtual void OnLoaded(Loader& /*loader*/) {}

  /// Once, when the object is first active, with every field of the whole template already set.
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  /// Once, before the first of the three below.
  virtual void OnStart() {}
  virtual void OnFixedStep() {}
  virtual void OnUpdate() {}
  virtual void OnLateUpdate() {}
  virtual void OnDisable() {}
  /// Only after `OnCreate`. Everything that is destroyed along with it can still be reached.
  virtual void OnDestroy() {}
  /// The object or an ancestor moved since its pose was last read. Only take note here; read the pose later.
  virtual void OnPoseChanged() {}

 private:
  friend class Object;
  friend class World;
  friend class Scheduler;

  Object* owner_ = nullptr;
  const ComponentType* type_ = nullptr;
  /// Its place in the list of each frame callback.
  std::array<int, 3> listIndex_{-1, -1, -1};
  int taskCount_ = 0;
  bool enabled_ = true;
  bool created_ = false;
  bool running_ = false;
  bool started_ = false;
  bool dying_ = false;
};

/// Destroys at the end of the frame, or of the frame in which `delay` seconds of game time have passed. Null is fine.
void Destroy(Object* object, float delay = 0);
void Destroy(Component* component);
void DestroyNow(Object* object);
void DestroyNow(Component* component);

// A callback that can't be named from here was redeclared as private, so it counts as overridden too.
#define KV_DETAIL_OVERRIDES(callback) \
  !requires { requires std::is_same_v<decltype(&T::callback), void (Component::*)()>; }

template <class T>
const ComponentType& ComponentTypeOf() {
  static const ComponentType type{
      TypeName<T>(),
      []() -> std::unique_ptr<Component> {
        if constexpr (std::is_default_constructible_v<T>) return std::make_unique<T>();
        return nullptr;
      },
      [](Component* component) -> void* { return dynamic_cast<T*>(component); },
      {KV_DETAIL_OVERRIDES(OnFixedStep), KV_DETAIL_OVERRIDES(OnUpdate), KV_DETAIL_OVERRIDES(OnLateUpdate)},
      KV_DETAIL_OVERRIDES(OnPoseChanged),
      T::kOrder};
  return type;
}

#undef KV_DETAIL_OVERRIDES

}  // namespace kv
