#include "tools/devserver/ChapterShop.h"

#include <cmath>

#include "tools/devserver/FixtureData.h"

namespace devserver {

ChapterShop::ChapterShop(const FixtureData& fixtures) : _fixtures(fixtures) {
  for (const FixtureBook& book : fixtures.comics()) {
    bool sells = false;
    for (const FixtureChapter& chapter : book.chapters) sells = sells || chapter.lockType == 1;
    if (!sells || book.chapters.size() < 2) continue;
    _owned.insert({"101", book.chapters[book.chapters.size() - 2].id});
    _autoUnlock.insert({"102", book.id});
  }
}

int ChapterShop::coinsLocked(const std::string& userId) const {
  auto found = _coins.find(userId);
  if (found != _coins.end()) return found->second;
  const FixtureUser* user = _fixtures.user(userId);
  return user ? user->coins : 0;
}

int ChapterShop::coins(const std::string& userId) const {
  std::lock_guard lock(_mutex);
  return coinsLocked(userId);
}

void ChapterShop::setCoins(const std::string& userId, int coins) {
  std::lock_guard lock(_mutex);
  _coins[userId] = coins;
}

bool ChapterShop::owns(const std::string& userId, const std::string& chapterId) const {
  std::lock_guard lock(_mutex);
  return _owned.count({userId, chapterId}) > 0;
}

bool ChapterShop::autoUnlock(const std::string& userId, const std::string& bookId) const {
  std::lock_guard lock(_mutex);
  return _autoUnlock.count({userId, bookId}) > 0;
}

int ChapterShop::lockTypeFor(const std::string& userId, const FixtureChapter& chapter) const {
  if (chapter.lockType == 1 && owns(userId, chapter.id)) return 3;
  return chapter.lockType;
}

ChapterShop::Access ChapterShop::openChapter(const std::string& userId, const FixtureChapter& chapter) {
  std::lock_guard lock(_mutex);
  if (chapter.lockType != 1 || _owned.count({userId, chapter.id})) return {true, false};
  if (!_autoUnlock.count({userId, chapter.bookId})) return {false, false};
  const int balance = coinsLocked(userId);
  if (balance < chapter.price) return {false, false};
  _coins[userId] = balance - chapter.price;
  _owned.insert({userId, chapter.id});
  return {true, true};
}

std::string ChapterShop::issuePayIdent(const std::string& userId) {
  std::lock_guard lock(_mutex);
  std::string ident = "PI" + userId + "x" + std::to_string(_nextNumber++);
  _payIdents[ident] = userId;
  return ident;
}

bool ChapterShop::takePayIdent(const std::string& userId, const std::string& ident) {
  std::lock_guard lock(_mutex);
  auto found = _payIdents.find(ident);
  if (found == _payIdents.end() || found->second != userId) return false;
  _payIdents.erase(found);
  return true;
}

int ChapterShop::discounted(int price) { return static_cast<int>(std::ceil(price * kAutoUnlockDiscount - 1e-9)); }

ChapterShop::Purchase ChapterShop::buy(const std::string& userId, const std::vector<std::string>& chapterIds,
                                       bool switchAutoUnlockOn) {
  std::vector<const FixtureChapter*> wanted;
  for (const std::string& id : chapterIds) {
    const FixtureChapter* chapter = _fixtures.chapter(id);
    if (!chapter) return Purchase::unknownChapter;
    wanted.push_back(chapter);
  }
  std::lock_guard lock(_mutex);
  int total = 0;
  std::vector<const FixtureChapter*> toBuy;
  for (const FixtureChapter* chapter : wanted) {
    if (_owned.count({userId, chapter->id})) continue;
    toBuy.push_back(chapter);
    total += switchAutoUnlockOn ? discounted(chapter->price) : chapter->price;
  }
  if (toBuy.empty()) return Purchase::alreadyOwned;
  const int balance = coinsLocked(userId);
  if (balance < total) return Purchase::notEnoughCoins;
  _coins[userId] = balance - total;
  for (const FixtureChapter* chapter : toBuy) {
    _owned.insert({userId, chapter->id});
    if (switchAutoUnlockOn) _autoUnlock.insert({userId, chapter->bookId});
  }
  return Purchase::bought;
}

std::pair<std::string, std::string> ChapterShop::prepareRecharge(const std::string& userId, int coins) {
  std::lock_guard lock(_mutex);
  const std::string number = std::to_string(_nextNumber++);
  Order order{userId, "OD" + number, coins};
  const std::string preid = "PRE" + number;
  _orders[preid] = order;
  return {order.order, preid};
}

std::optional<int> ChapterShop::completeRecharge(const std::string& userId, const std::string& preid,
                                                 const std::string& order) {
  std::lock_guard lock(_mutex);
  auto found = _orders.find(preid);
  if (found == _orders.end() || found->second.userId != userId || found->second.order != order) return std::nullopt;
  const int balance = coinsLocked(userId) + found->second.coins;
  _coins[userId] = balance;
  _orders.erase(found);
  return balance;
}

}  // namespace devserver
