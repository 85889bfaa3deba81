/*
 * Keeps the keys in write order in a vector and the objects in a map; the two change together, so
 * the front key is the next to go.
 */
#include "app/General/Utility/MemoryHandle.h"

#include <algorithm>

MemoryHandle& MemoryHandle::defaultHandle() {
  static MemoryHandle shared;
  return shared;
}

void MemoryHandle::initData() {
  _dataKeyArr.clear();
  _dataDic.clear();
}

void MemoryHandle::writeDataToMemoryWithKey(const std::string& key, Data data) {
  if (!data) return;
  if (_dataKeyArr.size() >= kMaxCount) {
    _dataDic.erase(_dataKeyArr.front());
    _dataKeyArr.erase(_dataKeyArr.begin());
  }
  _dataDic[key] = std::move(data);
  // Taking the key out before appending keeps it listed once: writing a into [a, b] gives [b, a].
  std::erase(_dataKeyArr, key);
  _dataKeyArr.push_back(key);
}

MemoryHandle::Data MemoryHandle::loadDataFromMemoryByKey(const std::string& key) const {
  const auto found = _dataDic.find(key);
  return found == _dataDic.end() ? nullptr : found->second;
}

void MemoryHandle::deleteAllData() { initData(); }
