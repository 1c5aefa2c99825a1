/*
 * Keeps the slot table by which a Ref tells whether its target still lives. Each Tracked takes a
 * slot and copies its generation; Retire raises the slot's generation, so older copies stop
 * matching even after the slot is reused.
 */
#include "engine/core/ref.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace kv {
namespace {

/// Slot 0 belongs to empty references.
constexpr detail::Slot kEmptySlot;

struct SlotTable {
  // Empty references read slot 0, which must stay readable after the vector is freed at exit.
  ~SlotTable() { detail::slots = &kEmptySlot; }

  std::vector<detail::Slot> slots{kEmptySlot};
  std::vector<uint32_t> free;
};

SlotTable& Table() {
  static SlotTable table;
  return table;
}

}  // namespace

constinit const detail::Slot* detail::slots = &kEmptySlot;

void detail::ThrowEmptyRef(std::string_view type) {
  throw std::logic_error("followed an empty reference to " + std::string(type));
}

Tracked::Tracked() {
  SlotTable& table = Table();
  if (table.free.empty()) {
    slot_ = static_cast<uint32_t>(table.slots.size());
    table.slots.emplace_back();
    // Growing may move the storage, so the shared pointer is refreshed.
    detail::slots = table.slots.data();
  } else {
    slot_ = table.free.back();
    table.free.pop_back();
  }
  table.slots[slot_].target = this;
  generation_ = table.slots[slot_].generation;
}

Tracked::~Tracked() { Retire(); }

void Tracked::Retire() {
  // The destructor retires again; without this check a slot could be freed twice.
  if (!IsAlive()) return;
  Table().slots[slot_] = {nullptr, generation_ + 1};
  Table().free.push_back(slot_);
}

}  // namespace kv
