/*
 * Keeps extra values for objects in one process-wide table keyed by address, with a mutex around
 * every access. Each entry holds a weak reference to its owner, which neither keeps the object
 * alive nor lets a later object at the same address inherit its values. Dead entries are dropped
 * in sweeps as the table grows.
 */
#include "app/General/Categorys/NSObjectExtension.h"

#include <map>
#include <mutex>

namespace {

struct Entry {
  std::weak_ptr<const void> owner;
  foundation::Value userInfo;
  foundation::Value baseURL;
};

struct Table {
  // Guards entries and sizeAtLastSweep; sweepIfGrown does not lock, so its caller must already
  // hold it.
  std::mutex mutex;
  std::map<const void*, Entry> entries;
  std::size_t sizeAtLastSweep = 0;

  // Drops the entries of objects that are gone, whenever the table has
  // doubled since the last sweep.
  void sweepIfGrown() {
    // The first sweep comes at 16 entries; if 20 survive a sweep, the next waits for 56. This
    // spreads the cost of the full scan over many writes.
    if (entries.size() < 2 * sizeAtLastSweep + 16) return;
    std::erase_if(entries, [](const auto& item) { return item.second.owner.expired(); });
    sizeAtLastSweep = entries.size();
  }
};

Table& table() {
  static Table shared;
  return shared;
}

}  // namespace

foundation::Value NSObjectExtension::associatedValue(const std::shared_ptr<const void>& object, Slot slot) {
  Table& values = table();
  std::lock_guard lock(values.mutex);
  const auto found = values.entries.find(object.get());
  // An entry whose owner is gone belongs to an earlier object at this address.
  if (found == values.entries.end() || found->second.owner.expired()) return {};
  // The copy to return is made before the lock is released.
  return slot == Slot::userInfo ? found->second.userInfo : found->second.baseURL;
}

void NSObjectExtension::setAssociatedValue(const std::shared_ptr<const void>& object, Slot slot,
                                           foundation::Value value) {
  Table& values = table();
  std::lock_guard lock(values.mutex);
  Entry& entry = values.entries[object.get()];
  // True for an entry just created as well as for one left by a dead object. Both slots are reset,
  // so setting one cannot bring back the earlier object's other value.
  if (entry.owner.expired()) entry = Entry{object, {}, {}};
  (slot == Slot::userInfo ? entry.userInfo : entry.baseURL) = std::move(value);
  // The entry just written survives, because the caller's shared pointer keeps its owner alive.
  values.sweepIfGrown();
}

std::size_t NSObjectExtension::liveEntryCountForTesting() {
  Table& values = table();
  std::lock_guard lock(values.mutex);
  std::erase_if(values.entries, [](const auto& item) { return item.second.owner.expired(); });
  values.sizeAtLastSweep = values.entries.size();
  return values.entries.size();
}
