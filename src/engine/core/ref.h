#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "engine/core/names.h"

namespace kv {

class Tracked;

namespace detail {
struct Slot {
  Tracked* target = nullptr;
  uint32_t generation = 0;
};
extern const Slot* slots;
[[noreturn]] void ThrowEmptyRef(std::string_view type);
}  // namespace detail

/// Anything that a `Ref` can point at or that can own a subscription. Main thread only.
class Tracked {
 public:
  Tracked();
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;
  virtual ~Tracked();

  bool IsAlive() const { return detail::slots[slot_].generation == generation_; }

 protected:
  /// Empties every `Ref` to this, ahead of its memory being freed.
  void Retire();

 private:
  friend class RefBase;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

/// The part of `Ref` that doesn't depend on the target's type.
class RefBase {
 public:
  /// `pointer` is `target` seen as the Ref's own type.
  void Assign(const Tracked* target, void* pointer) {
    pointer_ = pointer;
    slot_ = target ? target->slot_ : 0;
    generation_ = target ? target->generation_ : 0;
  }
  void* Pointer() const { return detail::slots[slot_].generation == generation_ ? pointer_ : nullptr; }
  Tracked* Target() const { return Pointer() ? detail::slots[slot_].target : nullptr; }

 private:
  void* pointer_ = nullptr;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

/// A pointer that reads as empty once its target is destroyed. It converts to and from `T*`, and `T` may be
/// incomplete where it is only read. Following an empty one throws; the engine logs that and goes on.
template <class T>
class Ref : public RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(U* target) {
    Assign(target, const_cast<std::remove_const_t<T>*>(static_cast<T*>(target)));
  }
  template <class U>
  requires(!std::is_same_v<U, T> && std::is_convertible_v<U*, T*>) Ref(const Ref<U>& other) : Ref(other.Get()) {}

  T* Get() const { return static_cast<T*>(Pointer()); }
  operator T*() const { return Get(); }
  T* operator->() const {
    T* target = Get();
    if (!target) [[unlikely]] {
      detail::ThrowEmptyRef(TypeName<T>());
    }
    return target;
  }
  T& operator*() const { return *operator->(); }
};

}  // namespace kv
