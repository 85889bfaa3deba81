// The shared in-memory cache of the detail pages: at most 50 entries keyed
// by text. A write past the limit drops the entry written longest ago;
// reading does not count as use. Main thread only.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

class MemoryHandle {
 public:
  using Data = std::shared_ptr<foundation::Value>;

  static constexpr std::size_t kMaxCount = 50;

  static MemoryHandle& defaultHandle();
  MemoryHandle() { initData(); }

  void initData();
  // Stores the object itself (not a copy). With 50 keys held the oldest
  // written key goes first, even when key is already held; key then becomes
  // the newest. A null object is not stored.
  void writeDataToMemoryWithKey(const std::string& key, Data data);
  // The object under key, or nullptr.
  Data loadDataFromMemoryByKey(const std::string& key) const;
  void deleteAllData();

  // Oldest write first.
  const std::vector<std::string>& dataKeyArr() const { return _dataKeyArr; }

 private:
  std::vector<std::string> _dataKeyArr;
  std::map<std::string, Data> _dataDic;
};
