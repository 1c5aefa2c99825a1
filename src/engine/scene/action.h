#pragma once

#include "engine/core/event.h"
#include "engine/core/fields.h"

namespace kv {

/// The calls that content binds to an `Action`: one {"target": path, "call": operation, "with": argument}, or a list
/// of them. The operation is looked for on each component of the target; besides those listed there are "SetActive"
/// for an object and, with a target of the form "path:Type", "SetEnabled". Without "with", an operation with one
/// parameter is given the action's value, or the calling object when the parameter is an object or a component.
class BoundCalls {
 public:
  void Load(const Data& data, Loader& loader);
  void CopyFrom(const BoundCalls& source, const CloneMap& clones);
  void Invoke(const Data& value) const;
  bool IsEmpty() const { return !calls_; }

 private:
  struct Call;
  std::shared_ptr<std::vector<Call>> calls_;
};

/// An event that content can bind calls to. Those run first, then the subscribers.
template <class... Args>
class Action : public Event<Args...> {
 public:
  void Raise(Args... args) const {
    if constexpr (sizeof...(Args) == 1 && (std::is_constructible_v<Data, Args> && ...)) {
      bound_.Invoke(Data(args...));
    } else {
      bound_.Invoke({});
    }
    Event<Args...>::Raise(args...);
  }
  /// Whether raising it would reach anything.
  bool HasListeners() const { return !bound_.IsEmpty() || this->HasSubscribers(); }

  void Load(const Data& data, Loader& loader) { bound_.Load(data, loader); }
  void CopyFrom(const Action& source, const CloneMap& clones) { bound_.CopyFrom(source.bound_, clones); }

 private:
  BoundCalls bound_;
};

}  // namespace kv
