/*
 * Passes a component's requests on to the current world: activation and destruction to the world
 * itself, routines and delayed calls to its scheduler. Tasks are filed under the component that
 * starts them, which lets it stop all of one kind together.
 */
#include "engine/scene/component.h"

#include <algorithm>

#include "engine/scene/scene_loader.h"
#include "engine/scene/world.h"

namespace kv {
namespace {

Scheduler& Tasks() { return World::Current().scheduler; }

}  // namespace

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
  if (std::exchange(enabled_, enabled) != enabled && created_) World::Current().UpdateActivation(*this);
}

TaskId Component::StartRoutine(Routine routine) {
  // Only the object's activity counts, so a disabled component can start a routine. A refusal
  // gives an empty `TaskId`.
  return owner_->IsActive() && !dying_ ? Tasks().Start(*this, std::move(routine)) : TaskId{};
}

void Component::StopRoutine(TaskId routine) { Tasks().Stop(routine); }

void Component::StopAllRoutines() { Tasks().StopAll(*this, Scheduler::TaskKind::Routine); }

TaskId Component::CallAfter(float delay, std::function<void()> call) {
  // A period of -1 means a single call. `CallRepeating` raises negative periods to 0, so they
  // can't be taken for that.
  return dying_ ? TaskId{} : Tasks().Schedule(*this, delay, -1, std::move(call));
}

TaskId Component::CallRepeating(float delay, float period, std::function<void()> call) {
  return dying_ ? TaskId{} : Tasks().Schedule(*this, delay, std::max(period, 0.0f), std::move(call));
}

void Component::CancelCall(TaskId call) { Tasks().Stop(call); }

void Component::CancelAllCalls() { Tasks().StopAll(*this, Scheduler::TaskKind::Call); }

bool Component::IsPending(TaskId task) const { return Tasks().IsPending(task); }

bool Component::Call(std::string_view operation, const Data& argument) {
  Fields fields;
  Describe(fields);
  const Operation* found = fields.FindOperation(operation);
  // The result tells only whether the name exists; faults found while invoking are logged and
  // still give true.
  if (!found) return false;
  SceneLoader loader(operation, nullptr, nullptr, owner_);
  found->invoke(found->self, argument, loader, true);
  loader.LogFaults();
  return true;
}

void Destroy(Object* object, float delay) {
  if (object) World::Current().DestroyLater(object, delay);
}

void Destroy(Component* component) {
  if (component) World::Current().DestroyLater(component);
}

void DestroyNow(Object* object) {
  if (object) World::Current().DestroyNow({object});
}

void DestroyNow(Component* component) {
  if (component) World::Current().DestroyNow(*component);
}

}  // namespace kv
