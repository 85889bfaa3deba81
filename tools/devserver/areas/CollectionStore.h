// The comic and novel collections of the users, kept for the life of the
// server: the collection requests change them, the bookcases and the
// personal home pages read them. Reader 101 starts with none; every other
// reader with every fourth book from an offset of the reader's position.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace devserver {

class FixtureData;

struct CollectedBook {
  std::string bookId;
  long long hitTime = 0;
  bool push = true;
};

// One user's list, the latest collected first.
using CollectionList = std::vector<CollectedBook>;

class CollectionStore {
 public:
  explicit CollectionStore(const FixtureData& fixtures);

  // Runs fn with the list of the user and kind under the lock.
  template <typename Fn>
  auto with(const std::string& userid, bool novels, Fn&& fn) {
    std::lock_guard lock(_mutex);
    return fn((novels ? _novels : _comics)[userid]);
  }

  // The ids of the user's collected comics or novels, the latest first.
  std::vector<std::string> bookIds(const std::string& userid, bool novels);

 private:
  std::mutex _mutex;
  std::map<std::string, CollectionList> _comics;
  std::map<std::string, CollectionList> _novels;
};

}  // namespace devserver
