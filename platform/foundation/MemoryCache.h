// A thread-safe in-memory cache from text keys to shared objects, with an
// optional count limit (0: none) past which the least recently used entries
// go first. Reading an entry counts as using it.
#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace foundation {

// Pairs a hash map of entries with a list of their keys in order of use, and both hold the same
// keys whenever the mutex is free. An entry stores its key's place in the list, so a read, an
// overwrite or a removal relinks or unlinks that key without a search. The methods that touch
// these containers take the mutex first, while trimToLimit relies on setObject already holding it.
template <class T>
class MemoryCache {
 public:
  using Pointer = std::shared_ptr<T>;

  explicit MemoryCache(std::size_t countLimit = 0) : _countLimit(countLimit) {}

  // nullptr when absent.
  Pointer objectForKey(const std::string& key) {
    std::lock_guard lock(_mutex);
    auto found = _entries.find(key);
    if (found == _entries.end()) return nullptr;
    // Splicing relinks the node in place, so the iterator stored in the entry stays valid.
    _order.splice(_order.begin(), _order, found->second.position);
    return found->second.object;
  }
  bool containsObjectForKey(const std::string& key) const {
    std::lock_guard lock(_mutex);
    return _entries.count(key) != 0;
  }
  void setObject(const std::string& key, Pointer object) {
    std::lock_guard lock(_mutex);
    if (auto found = _entries.find(key); found != _entries.end()) {
      found->second.object = std::move(object);
      _order.splice(_order.begin(), _order, found->second.position);
      return;
    }
    // The key goes into the list first, because the new entry stores begin() as its position.
    _order.push_front(key);
    _entries.emplace(key, Entry{std::move(object), _order.begin()});
    trimToLimit();
  }
  void removeObjectForKey(const std::string& key) {
    std::lock_guard lock(_mutex);
    if (auto found = _entries.find(key); found != _entries.end()) {
      _order.erase(found->second.position);
      _entries.erase(found);
    }
  }
  void removeAllObjects() {
    std::lock_guard lock(_mutex);
    _entries.clear();
    _order.clear();
  }
  std::size_t totalCount() const {
    std::lock_guard lock(_mutex);
    return _entries.size();
  }
  std::size_t countLimit() const { return _countLimit; }

 private:
  struct Entry {
    Pointer object;
    std::list<std::string>::iterator position;
  };

  void trimToLimit() {
    while (_countLimit > 0 && _entries.size() > _countLimit) {
      // The map entry goes first, since the key passed to erase lives in the node that pop_back
      // destroys.
      _entries.erase(_order.back());
      _order.pop_back();
    }
  }

  mutable std::mutex _mutex;
  std::size_t _countLimit;
  std::list<std::string> _order;  // most recently used first
  std::unordered_map<std::string, Entry> _entries;
};

}  // namespace foundation
