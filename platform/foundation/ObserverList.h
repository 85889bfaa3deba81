// A list of callbacks that observers join with an RAII Subscription.
//
// notify() calls every observer that joined before it started, in joining
// order, on the calling thread. A cancelled observer is never called again:
// not even later in a notify() that is already running (another observer may
// cancel it), and cancelling from another thread waits for a call that is
// running there to return. An observer may cancel itself, join others or
// notify again from inside its callback.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/foundation/Subscription.h"

namespace foundation {

template <class... Args>
class ObserverList {
 public:
  using Callback = std::function<void(Args...)>;

  ObserverList() = default;
  ObserverList(ObserverList&&) noexcept = default;
  ObserverList& operator=(ObserverList&&) noexcept = default;
  ObserverList(const ObserverList&) = delete;
  ObserverList& operator=(const ObserverList&) = delete;

  [[nodiscard]] Subscription add(Callback callback) {
    if (!_state) _state = std::make_shared<State>();
    auto record = std::make_shared<Record>();
    record->callback = std::move(callback);
    {
      std::lock_guard lock(_state->mutex);
      _state->records.push_back(record);
    }
    std::weak_ptr<State> weakState = _state;
    std::weak_ptr<Record> weakRecord = record;
    return Subscription([weakState, weakRecord] {
      std::shared_ptr<Record> record = weakRecord.lock();
      if (!record) return;
      {
        std::lock_guard lock(record->mutex);
        record->alive = false;
      }
      if (std::shared_ptr<State> state = weakState.lock()) {
        std::lock_guard lock(state->mutex);
        std::erase(state->records, record);
      }
    });
  }

  void notify(Args... args) const {
    if (!_state) return;
    std::vector<std::shared_ptr<Record>> snapshot;
    {
      std::lock_guard lock(_state->mutex);
      snapshot = _state->records;
    }
    // The snapshot keeps each record alive even if the list itself goes away
    // during a callback.
    for (const std::shared_ptr<Record>& record : snapshot) {
      std::lock_guard lock(record->mutex);
      if (record->alive && record->callback) record->callback(args...);
    }
  }

  std::size_t size() const {
    if (!_state) return 0;
    std::lock_guard lock(_state->mutex);
    return _state->records.size();
  }
  bool empty() const { return size() == 0; }

 private:
  struct Record {
    std::recursive_mutex mutex;  // held during a call; recursive for re-entry
    bool alive = true;
    Callback callback;
  };
  struct State {
    std::mutex mutex;
    std::vector<std::shared_ptr<Record>> records;
  };
  std::shared_ptr<State> _state = std::make_shared<State>();
};

}  // namespace foundation
