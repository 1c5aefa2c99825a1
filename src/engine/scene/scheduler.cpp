/*
 * Routines and delayed calls share one list of tasks, and `Run` goes through it once per phase to
 * continue those that are due. Ending a task merely clears its owner; the memory stays until
 * `Sweep`, because the task may be the very code that is running. Hence `Sweep` must not be called
 * from within `Run` or a task.
 */
#include "engine/scene/scheduler.h"

#include <algorithm>

#include "engine/scene/world.h"

namespace kv {
namespace {

/// Keeps a wait of a whole number of frames from taking one more through rounding.
constexpr double kTolerance = 1e-6;

}  // namespace

TaskId Scheduler::Start(Component& owner, Routine routine) {
  if (!routine.handle_) return {};
  Task& task = Add(owner, TaskKind::Routine);
  task.routine = std::move(routine);
  task.routine.handle_.promise().position = &task.position;
  task.position.current = task.routine.handle_;
  // The routine runs up to its first wait right here, so the id returned may belong to a task that
  // has already ended.
  Guarded(owner, [&task] { Resume(task); });
  return task.id;
}

TaskId Scheduler::Schedule(Component& owner, float delay, float period, std::function<void()> call) {
  Task& task = Add(owner, TaskKind::Call);
  task.call = std::move(call);
  task.period = period;
  task.due = Time::Now() + delay;
  return task.id;
}

void Scheduler::Stop(TaskId id) {
  if (Task* task = Find(id)) End(*task);
}

void Scheduler::StopAll(Component& owner, TaskKind kind) {
  for (size_t index = 0; index < tasks_.size() && owner.taskCount_ > 0; ++index) {
    if (tasks_[index]->owner == &owner && tasks_[index]->kind == kind) End(*tasks_[index]);
  }
}

void Scheduler::Run(Phase phase) {
  // The count is fixed up front, so tasks added during the run wait for a later one. References to
  // tasks survive the growth of the list, as it holds pointers.
  for (size_t index = 0, count = tasks_.size(); index < count; ++index) {
    Task& task = *tasks_[index];
    if (!task.owner) continue;
    Guarded(*task.owner, [&task, phase] {
      try {
        if (!IsDue(task, phase)) return;
      } catch (const std::exception&) {
        // A condition that throws would do so again on each frame, so its task ends before the
        // exception goes on.
        End(task);
        throw;
      }
      task.kind == TaskKind::Call ? MakeCall(task) : Resume(task);
    });
  }
}

void Scheduler::Sweep() {
  // The locals of a routine may start or stop tasks as they are destroyed, so each leaves the list first.
  for (size_t index = tasks_.size(); index-- > 0;) {
    if (tasks_[index]->owner) continue;
    const std::unique_ptr<Task> ended = std::move(tasks_[index]);
    tasks_.erase(tasks_.begin() + static_cast<ptrdiff_t>(index));
  }
}

Scheduler::Task& Scheduler::Add(Component& owner, TaskKind kind) {
  Task& task = *tasks_.emplace_back(std::make_unique<Task>());
  task.id = TaskId{++lastId_};
  task.kind = kind;
  task.owner = &owner;
  ++owner.taskCount_;
  return task;
}

Scheduler::Task* Scheduler::Find(TaskId id) const {
  // Ids are handed out in rising order and appended, which allows a binary search. They start at
  // 1, so a default `TaskId` matches nothing, and an ended task awaiting `Sweep` counts as not
  // found.
  const auto task = std::ranges::lower_bound(tasks_, id, {}, [](const auto& each) { return each->id; });
  return task != tasks_.end() && (*task)->id == id && (*task)->owner ? task->get() : nullptr;
}

bool Scheduler::IsDue(const Task& task, Phase phase) {
  if (task.kind == TaskKind::Call) return phase == Phase::Update && Time::Now() + kTolerance >= task.due;
  const Wait& wait = task.position.wait;
  const bool laterUpdate = phase == Phase::Update && Time::Frame() > task.waitFrame;
  switch (wait.kind) {
    case Wait::Kind::Frame: return laterUpdate;
    case Wait::Kind::Seconds: return laterUpdate && Time::Now() + kTolerance >= task.due;
    case Wait::Kind::RealSeconds: return laterUpdate && Time::RealNow() + kTolerance >= task.due;
    case Wait::Kind::Condition: return laterUpdate && wait.condition();
    case Wait::Kind::FixedStep: return phase == Phase::FixedStep;
    case Wait::Kind::EndOfFrame: return phase == Phase::EndOfFrame;
  }
  return false;
}

void Scheduler::Resume(Task& task) {
  // This continues the innermost routine, which leaves its next wait in `position`; the due time
  // is therefore computed afterwards. When the outermost routine is done, its stored exception is
  // rethrown to the caller.
  task.position.current.resume();
  const Wait& wait = task.position.wait;
  task.waitFrame = Time::Frame();
  task.due = (wait.kind == Wait::Kind::RealSeconds ? Time::RealNow() : Time::Now()) + wait.seconds;
  if (!task.routine.handle_.done()) return;
  End(task);
  if (const auto failure = task.routine.handle_.promise().failure) std::rethrow_exception(failure);
}

void Scheduler::MakeCall(Task& task) {
  // A repeating call that fell behind doesn't catch up in a burst.
  task.due = std::max(task.due + task.period, Time::Now() + 2 * kTolerance);
  // A single call ends before it is made, so it is no longer pending inside its own function and
  // stays ended if that throws.
  if (task.period < 0) End(task);
  task.call();
}

void Scheduler::End(Task& task) {
  if (task.owner) --task.owner->taskCount_;
  task.owner = nullptr;
}

}  // namespace kv
