#pragma once

#include <vector>

#include "engine/physics/internal/collider_proxy.h"

namespace kv {

/// Remembers which colliders are inside which triggers, and tells their listeners.
class TriggerTracker {
 public:
  /// Listeners may add and remove colliders: the list is read before the first of them is called.
  void Step(const std::vector<ColliderProxy*>& proxies);

 private:
  struct Overlap {
    Ref<Collider> trigger;
    Ref<Collider> visitor;

    bool operator==(const Overlap& other) const {
      return trigger.Get() == other.trigger.Get() && visitor.Get() == other.visitor.Get();
    }
  };

  void FindOverlaps(const std::vector<ColliderProxy*>& proxies);

  std::vector<ColliderProxy*> visitors_;
  std::vector<Overlap> now_;
  std::vector<Overlap> before_;
};

/// Calls `call` with each component of `object` that is a `Listener`. A failure is logged and the others go on.
template <class Listener, class Call>
void TellListeners(Ref<Object> object, Call call) {
  for (size_t index = 0; object && index < object->Components().size(); ++index) {
    auto* listener = dynamic_cast<Listener*>(object->Components()[index].get());
    if (!listener) continue;
    try {
      call(*listener);
    } catch (const std::exception& failure) {
      LogError("{}: {}", object ? object->Path() : "", failure.what());
    }
  }
}

}  // namespace kv
