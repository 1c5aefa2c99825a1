#pragma once

#include <functional>

namespace kv {

/// Work off the main thread. Results arrive at the start of a frame.
class Jobs {
 public:
  /// Runs `work` on a worker and then `done` on the main loop. For decoding and the like: a deterministic engine
  /// waits for it at the next frame, so whatever may block on a network needs its own thread and `Post`.
  static void Run(std::function<void()> work, std::function<void()> done);
  /// Runs `call` on the main loop. Safe from any thread.
  static void Post(std::function<void()> call);

 private:
  friend class Engine;
  static void Deliver(bool waitForWork);
  /// Waits for running work and drops everything that is not delivered.
  static void Abandon();
};

}  // namespace kv
