#pragma once

#include <memory>
#include <vector>

#include "engine/scene/routine.h"

namespace kv {

class Component;

/// Runs the routines and delayed calls of all components, in the order they were started. Internal to the scene.
class Scheduler {
 public:
  enum class Phase { FixedStep, Update, EndOfFrame };
  enum class TaskKind { Routine, Call };

  TaskId Start(Component& owner, Routine routine);
  /// A negative `period` calls once.
  TaskId Schedule(Component& owner, float delay, float period, std::function<void()> call);
  void Stop(TaskId id);
  void StopAll(Component& owner, TaskKind kind);
  bool IsPending(TaskId id) const { return Find(id) != nullptr; }

  void Run(Phase phase);
  /// Frees what has ended. A task may stop itself, so this waits for a time when none is running.
  void Sweep();

 private:
  struct Task {
    TaskId id{};
    TaskKind kind = TaskKind::Routine;
    /// Null once the task has ended.
    Component* owner = nullptr;
    Routine routine;
    Routine::Position position;
    std::function<void()> call;
    float period = -1;
    double due = 0;
    int64_t waitFrame = 0;
  };

  Task& Add(Component& owner, TaskKind kind);
  Task* Find(TaskId id) const;
  static bool IsDue(const Task& task, Phase phase);
  static void Resume(Task& task);
  static void MakeCall(Task& task);
  static void End(Task& task);

  /// In rising order of id.
  std::vector<std::unique_ptr<Task>> tasks_;
  uint64_t lastId_ = 0;
};

}  // namespace kv
