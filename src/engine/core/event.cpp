/*
 * Keeps an event's subscribers and calls them in the order they were added. Removing one only
 * marks it; marked ones and those whose owner is gone are taken out when no dispatch is running.
 * This lets a callback add, remove or raise again without disturbing the loop that called it.
 */
#include "engine/core/event.h"

#include <algorithm>
#include <list>

#include "engine/core/log.h"

namespace kv {

struct EventBase::State {
  struct Subscriber {
    Ref<const Tracked> owner;
    bool owned = false;
    bool left = false;
    Key key{};
    Callback callback;

    // `owned` tells a subscriber that never had an owner, and stays, from one whose owner is gone.
    bool IsGone() const { return left || (owned && !owner); }
  };

  /// Waits while the event is being raised, since a callback that left may still be running.
  void Sweep() {
    if (raising == 0) subscribers.remove_if([](const Subscriber& subscriber) { return subscriber.IsGone(); });
  }

  std::list<Subscriber> subscribers;
  int raising = 0;
};

bool EventBase::HasSubscribers() const {
  return state_ && !std::ranges::all_of(state_->subscribers, &State::Subscriber::IsGone);
}

void EventBase::Add(const Tracked* owner, Key key, Callback callback) {
  if (!state_) state_ = std::make_shared<State>();
  state_->Sweep();
  state_->subscribers.push_back({owner, owner != nullptr, false, key, std::move(callback)});
}

void EventBase::Remove(const Tracked* owner, const Key* key) {
  if (!state_) return;
  for (State::Subscriber& subscriber : state_->subscribers) {
    // A null owner or key matches everyone, so with both null all leave.
    if ((!owner || subscriber.owner == owner) && (!key || subscriber.key == *key)) subscriber.left = true;
  }
  state_->Sweep();
}

void EventBase::Dispatch(void* arguments) const {
  // A subscriber may destroy the event itself.
  const std::shared_ptr<State> state = state_;
  if (!state) return;
  ++state->raising;
  auto subscriber = state->subscribers.begin();
  // Counted beforehand, so a subscriber added by a callback is not called in this round. Growing a
  // list leaves the iterator valid.
  for (size_t count = state->subscribers.size(); count > 0; --count, ++subscriber) {
    try {
      if (!subscriber->IsGone()) subscriber->callback(arguments);
    } catch (const std::exception& failure) {
      LogError("An event's subscriber failed: {}", failure.what());
    }
  }
  --state->raising;
  state->Sweep();
}

}  // namespace kv
