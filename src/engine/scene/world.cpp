/*
 * Takes objects and components from creation through activation, start and frame callbacks to
 * destruction. Activation updates the flags of a whole subtree before it sends callbacks in type
 * order. A component enabled for the first time waits in `unstarted_` until `RunStarts` puts it on
 * the lists that `Run` walks. Destruction ends lives at once but moves the memory to `buried_`,
 * which `FinishDestruction` frees, so that must not be called while a destroyed component's code
 * is still running.
 */
#include "engine/scene/world.h"

#include <algorithm>

namespace kv {
namespace {

World* current = nullptr;

// The order must match `World::Callback` and each type's `overrides`, as one index serves them and
// `lists_`.
constexpr std::array kCallbacks{&Component::OnFixedStep, &Component::OnUpdate, &Component::OnLateUpdate};

/// A stable sort that allocates nothing and is quick on a list that is nearly in order.
template <class Pointer>
void SortByOrder(std::vector<Pointer>& components) {
  const auto order = [](const Pointer& component) { return component ? component->Type().order : 0; };
  for (auto next = components.begin(); next != components.end(); ++next) {
    if (next == components.begin() || order(*(next - 1)) <= order(*next)) continue;
    // Everything before `next` is sorted. With orders 0, 5, 2, `upper_bound` finds the 5 and the
    // rotation gives 0, 2, 5. The upper bound puts a component after its equals, which keeps the
    // sort stable.
    std::rotate(std::ranges::upper_bound(components.begin(), next, order(*next), {}, order), next, next + 1);
  }
}

}  // namespace

void LogComponentFailure(const Component& component, const std::exception& failure) {
  LogError("{} on {}: {}", component.Type().name, component.Owner()->Path(), failure.what());
}

World::World() { current = this; }

World::~World() {
  // Whatever is destroyed may create more.
  while (!roots.empty()) DestroyNow(std::vector(roots));
  FinishDestruction();
  current = nullptr;
}

World& World::Current() {
  if (!current) throw std::logic_error("no engine is running");
  return *current;
}

// Sets `active_` without any callback. `UpdateActivation` on the object would then find no change,
// so components added later need the call for a single component.
Object* World::NewObject(std::string name, Object* parent, bool activeSelf) {
  Object* object = objects_.emplace_back(std::unique_ptr<Object>(new Object)).get();
  object->storageIndex_ = objects_.size() - 1;
  object->name_ = std::move(name);
  object->parent_ = parent;
  object->layer_ = parent ? parent->layer_ : 0;
  object->activeSelf_ = activeSelf;
  object->active_ = activeSelf && (!parent || parent->active_);
  object->Siblings().push_back(object);
  ++structureVersion;
  return object;
}

Component* World::NewComponent(Object& owner, const ComponentType& type) {
  std::unique_ptr<Component> component = type.make();
  if (!component) return nullptr;
  component->owner_ = &owner;
  component->type_ = &type;
  owner.watched_ |= type.watchesPose;
  ++structureVersion;
  return owner.components_.emplace_back(std::move(component)).get();
}

void World::UpdateActivation(Object& object) {
  ++structureVersion;
  std::vector<Component*> affected;
  SpreadActive(object, affected);
  UpdateActivation(affected);
}

void World::UpdateActivation(std::vector<Component*>& components) {
  SortByOrder(components);
  for (Component* component : components) UpdateActivation(*component);
}

// Stops where the state stays the same: when a parent is switched on, a child that is itself
// switched off is skipped with its subtree.
void World::SpreadActive(Object& object, std::vector<Component*>& affected) {
  const bool active = object.activeSelf_ && (!object.parent_ || object.parent_->active_);
  if (active == object.active_) return;
  object.active_ = active;
  for (const auto& component : object.components_) {
    affected.push_back(component.get());
    if (!active) scheduler.StopAll(*component, Scheduler::TaskKind::Routine);
  }
  for (Object* child : object.children_) SpreadActive(*child, affected);
}

// Each flag is exchanged before its callback, so a nested call from inside doesn't send it twice.
// A disabled component on an active object still gets `OnCreate`. Activity is asked again
// afterwards, because `OnCreate` may switch the object off or destroy the component.
void World::UpdateActivation(Component& component) {
  const auto isActive = [&] { return component.owner_->active_ && !component.dying_; };
  if (isActive() && !std::exchange(component.created_, true)) Guarded(component, [&] { component.OnCreate(); });
  const bool running = isActive() && component.enabled_;
  if (std::exchange(component.running_, running) == running) return;
  ++structureVersion;
  if (!running) {
    Delist(component);
  } else if (component.started_) {
    Enlist(component);
  } else {
    // If it is disabled and enabled again before its start, it is listed twice, and `started_`
    // makes `RunStarts` skip the second entry.
    unstarted_.emplace_back(&component);
  }
  Guarded(component, [&] { running ? component.OnEnable() : component.OnDisable(); });
}

void World::Enlist(Component& component) {
  for (size_t list = 0; list < lists_.size(); ++list) {
    if (!component.type_->overrides[list]) continue;
    component.listIndex_[list] = static_cast<int>(lists_[list].components.size());
    lists_[list].components.push_back(&component);
    lists_[list].untidy = true;
  }
}

void World::Delist(Component& component) {
  for (size_t list = 0; list < lists_.size(); ++list) {
    const int index = std::exchange(component.listIndex_[list], -1);
    if (index < 0) continue;
    lists_[list].components[index] = nullptr;
    lists_[list].untidy = true;
  }
}

void World::Tidy(size_t list) {
  if (!std::exchange(lists_[list].untidy, false)) return;
  std::vector<Component*>& components = lists_[list].components;
  std::erase(components, nullptr);
  SortByOrder(components);
  for (size_t index = 0; index < components.size(); ++index)
    components[index]->listIndex_[list] = static_cast<int>(index);
}

void World::RunStarts() {
  SortByOrder(unstarted_);
  // Starting one may add others, which start in the same pass.
  for (size_t index = 0; index < unstarted_.size(); ++index) {  // NOLINT(modernize-loop-convert)
    Component* component = unstarted_[index];
    if (!component || !component->running_ || std::exchange(component->started_, true)) continue;
    // Listed before `OnStart`, so that `Delist` can take it off again if it disables itself there.
    Enlist(*component);
    Guarded(*component, [component] { component->OnStart(); });
  }
  unstarted_.clear();
}

// New components start before their first callback. `count` is fixed before the loop, so whatever
// a callback enlists lands behind it and waits for the next run.
void World::Run(Callback callback) {
  const auto list = static_cast<size_t>(callback);
  RunStarts();
  Tidy(list);
  const std::vector<Component*>& components = lists_[list].components;
  for (size_t index = 0, count = components.size(); index < count; ++index) {
    if (Component* component = components[index]) Guarded(*component, [&] { (component->*kCallbacks[list])(); });
  }
}

void World::DestroyLater(Object* object, float delay) {
  doomed_.push_back({object, nullptr, delay > 0 ? Time::Now() + delay : 0});
}

void World::DestroyLater(Component* component) { doomed_.push_back({nullptr, component, 0}); }

// The `dying_` mark drops duplicates: given a parent and its child, the child is gathered once. It
// also makes nested calls pass over objects that are already dying.
void World::DestroyNow(const std::vector<Object*>& objects) {
  std::vector<Object*> dying;
  std::vector<Component*> components;
  const auto mark = [&](const auto& self, Object* object) -> void {
    if (std::exchange(object->dying_, true)) return;
    dying.push_back(object);
    for (const auto& component : object->components_) {
      if (!component->dying_) components.push_back(component.get());
    }
    for (Object* child : object->children_) self(self, child);
  };
  for (Object* object : objects) mark(mark, object);
  EndLives(components);
  for (Object* object : dying) Bury(*object);
}

void World::DestroyNow(Component& component) {
  if (component.dying_) return;
  EndLives({&component});
  auto& siblings = component.owner_->components_;
  const auto place = std::ranges::find(siblings, &component, &std::unique_ptr<Component>::get);
  buried_.push_back(std::move(*place));
  siblings.erase(place);
  ++structureVersion;
}

// Works in passes over the whole set. All are marked first, so none can be enabled again; each due
// `OnDisable` comes before this set's first `OnDestroy`; and tasks are stopped only after those
// callbacks.
void World::EndLives(const std::vector<Component*>& components) {
  for (Component* component : components) component->dying_ = true;
  for (Component* component : components) UpdateActivation(*component);
  for (Component* component : components) {
    if (component->created_) Guarded(*component, [component] { component->OnDestroy(); });
  }
  for (Component* component : components) {
    scheduler.StopAll(*component, Scheduler::TaskKind::Routine);
    scheduler.StopAll(*component, Scheduler::TaskKind::Call);
    component->Retire();
  }
}

void World::Bury(Object& object) {
  // Destruction callbacks may have given it new children or components.
  if (!std::ranges::all_of(object.children_, &Object::dying_)) DestroyNow(std::vector(object.children_));
  // Components already dying stay in place and go with the object. Late ones are erased, and going
  // backwards keeps the lower indexes right.
  for (size_t index = object.components_.size(); index-- > 0;) DestroyNow(*object.components_[index]);
  if (!object.parent_ || object.parent_->IsAlive()) std::erase(object.Siblings(), &object);
  object.active_ = false;
  object.Retire();
  const size_t index = object.storageIndex_;
  // Fills the gap with the last object: burying index 1 of 5 moves the object at 4 to 1.
  std::swap(objects_[index], objects_.back());
  objects_[index]->storageIndex_ = index;
  buried_.push_back(std::move(objects_.back()));
  objects_.pop_back();
  ++structureVersion;
}

void World::FinishDestruction() {
  for (size_t index = 0; index < doomed_.size(); ++index) {  // NOLINT(modernize-loop-convert): it grows meanwhile
    // A copy, because a destruction callback may call `DestroyLater` and make `doomed_`
    // reallocate.
    const Doomed doomed = doomed_[index];
    if (doomed.due > Time::Now()) continue;
    if (doomed.object) DestroyNow({doomed.object.Get()});
    if (doomed.component) DestroyNow(*doomed.component);
  }
  std::erase_if(doomed_, [](const Doomed& doomed) { return !doomed.object && !doomed.component; });
  scheduler.Sweep();
  while (!buried_.empty()) std::exchange(buried_, {});
}

}  // namespace kv
