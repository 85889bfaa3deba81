/*
 * Deals out the starting collections from the fixture books and reads ids back. bookIds copies
 * them inside with(), so its result stays valid after the lock is released.
 */
#include "tools/devserver/areas/CollectionStore.h"

#include "tools/devserver/FixtureData.h"

namespace devserver {

namespace {

constexpr std::size_t kCollectionStep = 4;

CollectionList seeded(const std::vector<FixtureBook>& books, std::size_t offset) {
  CollectionList list;
  // The users at positions 1 and 5 both start at offset 1 and get the books at indexes 1, 5, 9 and
  // so on.
  for (std::size_t i = offset % kCollectionStep; i < books.size(); i += kCollectionStep) {
    list.push_back({books[i].id, books[i].updateTime, true});
  }
  return list;
}

}  // namespace

CollectionStore::CollectionStore(const FixtureData& fixtures) {
  const auto& users = fixtures.users();
  for (std::size_t i = 1; i < users.size(); ++i) {
    _comics[users[i].id] = seeded(fixtures.comics(), i);
    _novels[users[i].id] = seeded(fixtures.novels(), i);
  }
}

std::vector<std::string> CollectionStore::bookIds(const std::string& userid, bool novels) {
  return with(userid, novels, [](const CollectionList& list) {
    std::vector<std::string> ids;
    for (const CollectedBook& book : list) ids.push_back(book.bookId);
    return ids;
  });
}

}  // namespace devserver
