#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace kv {

/// Names a started routine or a delayed call; the default names none.
enum class TaskId : uint64_t {};

/// What a routine can `co_await`, besides another `Routine`.
struct Wait {
  enum class Kind { Frame, Seconds, RealSeconds, FixedStep, EndOfFrame, Condition };
  Kind kind = Kind::Frame;
  double seconds = 0;
  std::function<bool()> condition;
};

inline Wait NextFrame() { return {}; }
/// In game time. Like every wait it lasts at least until the next frame.
inline Wait Seconds(double seconds) { return {Wait::Kind::Seconds, seconds, {}}; }
inline Wait RealSeconds(double seconds) { return {Wait::Kind::RealSeconds, seconds, {}}; }
inline Wait NextFixedStep() { return {Wait::Kind::FixedStep, 0, {}}; }
/// After this frame is drawn.
inline Wait EndOfFrame() { return {Wait::Kind::EndOfFrame, 0, {}}; }
/// Asked once a frame; goes straight on when it already holds.
inline Wait Until(std::function<bool()> condition) { return {Wait::Kind::Condition, 0, std::move(condition)}; }

/// A coroutine for `Component::StartRoutine`. Write it as a method that takes its arguments by value: the captures
/// of a lambda, like references, don't outlive the first wait.
class [[nodiscard]] Routine {
 public:
  /// Where a started routine stands: the innermost coroutine and what that waits for.
  struct Position {
    std::coroutine_handle<> current;
    Wait wait;
  };

  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    Position* position = nullptr;
    std::coroutine_handle<> caller;
    std::exception_ptr failure;

    struct Pause {
      bool ready;
      bool await_ready() const noexcept { return ready; }
      void await_suspend(Handle self) const noexcept { self.promise().position->current = self; }
      void await_resume() const noexcept {}
    };
    struct Enter {
      Handle inner;
      bool await_ready() const noexcept { return false; }
      Handle await_suspend(Handle self) const noexcept {
        inner.promise().position = self.promise().position;
        inner.promise().caller = self;
        return inner;
      }
      void await_resume() const {
        if (inner.promise().failure) std::rethrow_exception(inner.promise().failure);
      }
    };
    struct Leave {
      bool await_ready() const noexcept { return false; }
      std::coroutine_handle<> await_suspend(Handle self) const noexcept {
        return self.promise().caller ? self.promise().caller : std::noop_coroutine();
      }
      void await_resume() const noexcept {}
    };

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    Leave final_suspend() const noexcept { return {}; }
    void return_void() const {}
    void unhandled_exception() { failure = std::current_exception(); }
    Pause await_transform(const Wait& wait) const {
      position->wait = wait;
      return {wait.condition && wait.condition()};
    }
    Enter await_transform(const Routine& inner) const { return {inner.handle_}; }
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine other) noexcept {
    std::swap(handle_, other.handle_);
    return *this;
  }
  ~Routine() {
    if (handle_) handle_.destroy();
  }

 private:
  friend class Scheduler;
  explicit Routine(Handle handle) : handle_(handle) {}

  Handle handle_;
};

}  // namespace kv
