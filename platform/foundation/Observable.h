// Observable properties: a value (Observable<T>) or a list
// (ObservableList<T>) that tells its observers the old and the new value on
// every change. Observers belong to the main thread, so a value that notifies
// is set there.
//
// Every set notifies, also when the new value equals the old one: observers
// that refresh a view on each assignment rely on it. Observers are called in
// the order they joined; they stop when their Subscription ends (see
// ObserverList for the exact guarantees). Reading is thread safe; the
// notification runs after the value is stored, outside any lock.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/foundation/ObserverList.h"
#include "platform/foundation/Subscription.h"

namespace foundation {

template <class T>
class Observable {
 public:
  using Observer = std::function<void(const T& oldValue, const T& newValue)>;

  Observable() = default;
  explicit Observable(T initial) : _value(std::move(initial)) {}
  Observable(const Observable&) = delete;
  Observable& operator=(const Observable&) = delete;

  T get() const {
    std::lock_guard lock(_mutex);
    return _value;
  }

  void set(T value) {
    std::pair<T, T> change = [&] {
      std::lock_guard lock(_mutex);
      T oldValue = std::exchange(_value, std::move(value));
      return std::pair<T, T>(std::move(oldValue), _value);
    }();
    _observers.notify(change.first, change.second);
  }

  Observable& operator=(T value) {
    set(std::move(value));
    return *this;
  }

  [[nodiscard]] Subscription observe(Observer observer) { return _observers.add(std::move(observer)); }

 private:
  mutable std::mutex _mutex;
  T _value{};
  ObserverList<const T&, const T&> _observers;
};

template <class T>
class ObservableList {
 public:
  using Items = std::vector<T>;
  using Observer = std::function<void(const Items& oldItems, const Items& newItems)>;

  ObservableList() = default;
  explicit ObservableList(Items initial) : _items(std::move(initial)) {}
  ObservableList(const ObservableList&) = delete;
  ObservableList& operator=(const ObservableList&) = delete;

  Items items() const {
    std::lock_guard lock(_mutex);
    return _items;
  }
  std::size_t size() const {
    std::lock_guard lock(_mutex);
    return _items.size();
  }
  bool empty() const { return size() == 0; }
  // A copy of the item at index, or a default one past the end.
  T at(std::size_t index) const {
    std::lock_guard lock(_mutex);
    return index < _items.size() ? _items[index] : T{};
  }

  void set(Items items) {
    change([&](Items& current) { current = std::move(items); });
  }
  void append(T item) {
    change([&](Items& current) { current.push_back(std::move(item)); });
  }
  // An index past the end appends.
  void insert(std::size_t index, T item) {
    change([&](Items& current) {
      current.insert(current.begin() + static_cast<std::ptrdiff_t>(std::min(index, current.size())),
                     std::move(item));
    });
  }
  // Returns false (and notifies nobody) for an index past the end.
  bool replace(std::size_t index, T item) {
    return changeAt(index, [&](Items& current) { current[index] = std::move(item); });
  }
  bool removeAt(std::size_t index) {
    return changeAt(index, [&](Items& current) {
      current.erase(current.begin() + static_cast<std::ptrdiff_t>(index));
    });
  }
  void clear() {
    change([](Items& current) { current.clear(); });
  }

  [[nodiscard]] Subscription observe(Observer observer) { return _observers.add(std::move(observer)); }

 private:
  template <class Edit>
  void change(Edit&& edit) {
    Items oldItems;
    Items newItems;
    {
      std::lock_guard lock(_mutex);
      oldItems = _items;
      edit(_items);
      newItems = _items;
    }
    _observers.notify(oldItems, newItems);
  }

  template <class Edit>
  bool changeAt(std::size_t index, Edit&& edit) {
    Items oldItems;
    Items newItems;
    {
      std::lock_guard lock(_mutex);
      if (index >= _items.size()) return false;
      oldItems = _items;
      edit(_items);
      newItems = _items;
    }
    _observers.notify(oldItems, newItems);
    return true;
  }

  mutable std::mutex _mutex;
  Items _items;
  ObserverList<const Items&, const Items&> _observers;
};

}  // namespace foundation
