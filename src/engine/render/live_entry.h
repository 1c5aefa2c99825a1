#pragma once

#include <cstddef>
#include <vector>

namespace kv {

/// A component's place in the list of all enabled ones of its kind; joining and leaving take constant time.
template <class T>
class LiveEntry {
 public:
  LiveEntry() = default;
  LiveEntry(const LiveEntry&) = delete;
  LiveEntry& operator=(const LiveEntry&) = delete;
  ~LiveEntry() { Leave(); }

  static const std::vector<T*>& All() { return members_; }

  void Join(T* member) {
    if (index_ != kOutside) return;
    index_ = members_.size();
    members_.push_back(member);
    entries_.push_back(this);
  }

  void Leave() {
    if (index_ == kOutside) return;
    members_[index_] = members_.back();
    entries_[index_] = entries_.back();
    entries_[index_]->index_ = index_;
    members_.pop_back();
    entries_.pop_back();
    index_ = kOutside;
  }

 private:
  static constexpr size_t kOutside = ~size_t{0};
  static inline std::vector<T*> members_;
  static inline std::vector<LiveEntry*> entries_;

  size_t index_ = kOutside;
};

}  // namespace kv
