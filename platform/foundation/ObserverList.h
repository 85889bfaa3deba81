// A list of callbacks that observers join with an RAII Subscription.
//
// notify() calls every observer that joined before it started, in joining
// order. A cancelled observer is never called again, not even later in a
// notify() that is already running (another observer may cancel it). An
// observer may cancel itself, join others or notify again from inside its
// callback. Observers belong to the main thread: joining, notifying and
// cancelling happen there (MainThread checks it), so no lock is held while
// an observer runs.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/foundation/MainThread.h"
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
    MainThread::require("ObserverList::add");
    if (!_state) _state = std::make_shared<State>();
    auto record = std::make_shared<Record>();
    record->callback = std::move(callback);
    _state->records.push_back(record);
    std::weak_ptr<State> weakState = _state;
    std::weak_ptr<Record> weakRecord = record;
    return Subscription([weakState, weakRecord] {
      MainThread::require("ObserverList::cancel");
      std::shared_ptr<Record> record = weakRecord.lock();
      if (!record) return;
      record->alive = false;
      if (std::shared_ptr<State> state = weakState.lock()) std::erase(state->records, record);
    });
  }

  void notify(Args... args) const {
    if (!_state) return;
    MainThread::require("ObserverList::notify");
    if (_state->records.empty()) return;
    // The copy keeps each record alive even if the list itself goes away
    // during a callback, and lets callbacks join or leave meanwhile.
    const std::vector<std::shared_ptr<Record>> snapshot = _state->records;
    for (const std::shared_ptr<Record>& record : snapshot) {
      if (record->alive && record->callback) record->callback(args...);
    }
  }

  std::size_t size() const { return _state ? _state->records.size() : 0; }
  bool empty() const { return size() == 0; }

 private:
  struct Record {
    bool alive = true;
    Callback callback;
  };
  struct State {
    std::vector<std::shared_ptr<Record>> records;
  };
  std::shared_ptr<State> _state = std::make_shared<State>();
};

}  // namespace foundation
