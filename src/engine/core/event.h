#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/ref.h"

namespace kv {

/// The subscriber list that every `Event` shares. A copy starts with no subscribers.
class EventBase {
 public:
  EventBase() = default;
  EventBase(const EventBase& /*other*/) {}
  // Assigning keeps this list's own subscribers, which is right for assigning to itself too.
  EventBase& operator=(const EventBase& /*other*/) { return *this; }  // NOLINT(bugprone-unhandled-self-assignment)
  EventBase(EventBase&&) = default;
  EventBase& operator=(EventBase&&) = default;
  ~EventBase() = default;

  /// Ends every subscription of `owner`.
  void Unsubscribe(const Tracked* owner) { Remove(owner, nullptr); }
  /// Ends the subscriptions of one method.
  template <class Owner, class Method>
  void Unsubscribe(Owner* owner, Method method) {
    const Key key = KeyOf(method);
    Remove(owner, &key);
  }
  void Clear() { Remove(nullptr, nullptr); }
  bool HasSubscribers() const;

 protected:
  using Key = std::array<char, 2 * sizeof(void*)>;
  using Callback = std::function<void(void* arguments)>;

  template <class Handler>
  static Key KeyOf(const Handler& handler) {
    Key key{};
    if constexpr (std::is_member_function_pointer_v<Handler>) std::memcpy(key.data(), &handler, sizeof handler);
    return key;
  }
  void Add(const Tracked* owner, Key key, Callback callback);
  void Dispatch(void* arguments) const;

 private:
  struct State;
  void Remove(const Tracked* owner, const Key* key);

  std::shared_ptr<State> state_;
};

/// Calls its subscribers in the order they joined. One that joins while the event is being raised waits for the next
/// time, one that leaves is not called any more, and one whose owner is destroyed is dropped.
template <class... Args>
class Event : public EventBase {
 public:
  /// `handler` is a method of `owner` or any function.
  template <class Owner, class Handler>
  void Subscribe(Owner* owner, Handler handler) {
    if constexpr (std::is_member_function_pointer_v<Handler>) {
      Add(owner, KeyOf(handler), Wrap([owner, handler](Args&... args) { (owner->*handler)(args...); }));
    } else {
      Add(owner, {}, Wrap(std::move(handler)));
    }
  }
  /// A subscription without an owner, which only `Clear` ends.
  template <class Handler>
  void SubscribeForever(Handler handler) {
    Add(nullptr, {}, Wrap(std::move(handler)));
  }
  void Raise(Args... args) const {
    std::tuple<Args&...> arguments(args...);
    Dispatch(&arguments);
  }

 private:
  template <class Handler>
  static Callback Wrap(Handler handler) {
    return [handler = std::move(handler)](void* arguments) mutable {
      std::apply(handler, *static_cast<std::tuple<Args&...>*>(arguments));
    };
  }
};

}  // namespace kv
