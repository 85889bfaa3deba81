/*
 * Keeps the money side of a development server in memory: balances, bought chapters, recharge
 * orders, bills and gifts. Balances start from the fixtures and are copied into the maps on the
 * first change, so the fixtures themselves stay untouched. The public methods that touch this
 * state take one mutex, and the private helpers coinsLocked, pointsLocked and record expect it to
 * be held already. A recharge runs from prepareRecharge to either completeRecharge or
 * cancelRecharge, while pay-app orders live in a separate map that only tracks whether they were
 * paid.
 */
#include "tools/devserver/ChapterShop.h"

#include <cmath>

#include "tools/devserver/FixtureData.h"
#include "tools/devserver/ServerClock.h"

namespace devserver {

ChapterShop::ChapterShop(const FixtureData& fixtures, ServerClock& clock) : _fixtures(fixtures), _clock(clock) {
  for (const FixtureBook& book : fixtures.comics()) {
    bool sells = false;
    for (const FixtureChapter& chapter : book.chapters) sells = sells || chapter.lockType == 1;
    // The second-to-last chapter is picked below, so a comic with a single chapter gets no seed;
    // without the size check the index would wrap around.
    if (!sells || book.chapters.size() < 2) continue;
    _owned.insert({"101", book.chapters[book.chapters.size() - 2].id});
    _autoUnlock.insert({"102", book.id});
  }
  seedBills(fixtures);
}

// Runs from the constructor, before other threads can reach the object, so record is called here
// without the mutex. At data scale 3 each user gets 15 rounds of four entries, 60 bills in all.
void ChapterShop::seedBills(const FixtureData& fixtures) {
  // Pairs that cancel out, so the balances stay the fixture's.
  const int scale = fixtures.dataScale();
  const int pairs = scale > 1 ? kSeedBillPairs * scale : 0;
  for (const FixtureUser& user : fixtures.users()) {
    for (int n = 0; n < pairs; ++n) {
      // The ledger size is read before the entry is added, and each round adds four entries, so
      // the order texts run CZ100000, CZ100004 and so on without repeating.
      record(user.id, false, 600, "充值", "CZ" + std::to_string(100000 + _ledger.size()));
      record(user.id, false, -600, "购买章节");
      record(user.id, true, 5, "每日签到");
      record(user.id, true, -5, "打赏小纸条x1");
    }
  }
}

// The caller must hold the mutex, which is not recursive; calling coins() from a locked method
// would lock it twice. A stored balance wins over the fixture's, even when it is 0, and a user
// found in neither place has 0.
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

// Replaces the balance without a bill, so the ledger's sum need not match the balance afterwards.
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

// The set is ordered by user and then book, so the ids come out in text order.
std::vector<std::string> ChapterShop::autoUnlockBooks(const std::string& userId) const {
  std::lock_guard lock(_mutex);
  std::vector<std::string> books;
  for (const auto& [user, book] : _autoUnlock) {
    if (user == userId) books.push_back(book);
  }
  return books;
}

bool ChapterShop::switchAutoUnlockOff(const std::string& userId, const std::string& bookId) {
  std::lock_guard lock(_mutex);
  return _autoUnlock.erase({userId, bookId}) > 0;
}

// Noting the same order again replaces the earlier entry and makes it unpaid.
void ChapterShop::notePayAppOrder(const std::string& userId, const std::string& order, const std::string& preid,
                                  const std::string& prepayId, int coins) {
  std::lock_guard lock(_mutex);
  _payAppOrders[order] = PayAppOrder{userId, preid, prepayId, coins, false};
}

// Only sets the flag and credits no coins. Reporting a payment that is already marked answers true
// again.
bool ChapterShop::markPayAppPaid(const std::string& orderOrPrepayId) {
  std::lock_guard lock(_mutex);
  for (auto& [order, payment] : _payAppOrders) {
    // Empty text matches nothing, not even an order stored with an empty prepay id.
    if (orderOrPrepayId.empty() || (order != orderOrPrepayId && payment.prepayId != orderOrPrepayId)) continue;
    payment.paid = true;
    return true;
  }
  return false;
}

// Another user's order answers unknown, the same as an order that does not exist.
ChapterShop::PayAppState ChapterShop::payAppState(const std::string& userId, const std::string& order) const {
  std::lock_guard lock(_mutex);
  auto found = _payAppOrders.find(order);
  if (found == _payAppOrders.end() || found->second.userId != userId) return PayAppState::unknown;
  return found->second.paid ? PayAppState::paid : PayAppState::unpaid;
}

int ChapterShop::payAppCoins(const std::string& order) const {
  std::lock_guard lock(_mutex);
  auto found = _payAppOrders.find(order);
  return found == _payAppOrders.end() ? 0 : found->second.coins;
}

// Takes the mutex through owns(), so it must not be called with the mutex held.
int ChapterShop::lockTypeFor(const std::string& userId, const FixtureChapter& chapter) const {
  if (chapter.lockType == 1 && owns(userId, chapter.id)) return 3;
  return chapter.lockType;
}

// Check, payment and ownership happen under one lock, so two requests at once cannot both pay for
// the chapter. With 50 coins and a price of 30, the first call leaves 20 and answers {true, true};
// the next finds the chapter owned and answers {true, false}. The full price is taken here, not
// the discounted one.
ChapterShop::Access ChapterShop::openChapter(const std::string& userId, const FixtureChapter& chapter) {
  std::lock_guard lock(_mutex);
  if (chapter.lockType != 1 || _owned.count({userId, chapter.id})) return {true, false};
  if (!_autoUnlock.count({userId, chapter.bookId})) return {false, false};
  const int balance = coinsLocked(userId);
  if (balance < chapter.price) return {false, false};
  _coins[userId] = balance - chapter.price;
  record(userId, false, -chapter.price, "自动解锁章节");
  _owned.insert({userId, chapter.id});
  return {true, true};
}

std::string ChapterShop::issuePayIdent(const std::string& userId) {
  std::lock_guard lock(_mutex);
  // The counter is shared with prepareRecharge, so no number is used twice within one server's
  // life.
  std::string ident = "PI" + userId + "x" + std::to_string(_nextNumber++);
  _payIdents[ident] = userId;
  return ident;
}

bool ChapterShop::takePayIdent(const std::string& userId, const std::string& ident) {
  std::lock_guard lock(_mutex);
  auto found = _payIdents.find(ident);
  // An identifier presented by the wrong user is refused but kept, so its owner can still use it.
  if (found == _payIdents.end() || found->second != userId) return false;
  _payIdents.erase(found);
  return true;
}

// Rounds up to whole coins: 12 gives 9.6 and costs 10, while 10 costs 8. The small subtraction
// keeps floating-point noise just above a whole number from adding a coin.
int ChapterShop::discounted(int price) { return static_cast<int>(std::ceil(price * kAutoUnlockDiscount - 1e-9)); }

// All or nothing: one unknown id ends the call before anything changes, and too few coins for the
// whole sum buys none of the chapters. An empty list answers alreadyOwned.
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
    // Rounding is done per chapter, not on the sum: two chapters at 12 cost 20 together, not the
    // 19.2 rounded up once.
    total += switchAutoUnlockOn ? discounted(chapter->price) : chapter->price;
  }
  if (toBuy.empty()) return Purchase::alreadyOwned;
  const int balance = coinsLocked(userId);
  if (balance < total) return Purchase::notEnoughCoins;
  _coins[userId] = balance - total;
  record(userId, false, -total, "解锁章节x" + std::to_string(toBuy.size()));
  for (const FixtureChapter* chapter : toBuy) {
    _owned.insert({userId, chapter->id});
    // Reached only after payment, so a request for chapters already owned leaves auto-unlock as it
    // was.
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

ChapterShop::RechargeResult ChapterShop::completeRecharge(const std::string& userId, const std::string& preid,
                                                          const std::string& order, const std::string& transaction,
                                                          int paidCoins) {
  std::lock_guard lock(_mutex);
  // Settled transactions are looked up first because crediting removes the open order; otherwise a
  // repeated request would answer unknownOrder.
  if (auto settled = _settled.find(transaction); settled != _settled.end()) {
    if (settled->second.userId != userId || settled->second.order != order) return {Recharge::transactionUsed, 0};
    return {Recharge::alreadyCredited, coinsLocked(userId)};
  }
  auto found = _orders.find(preid);
  if (found == _orders.end() || found->second.userId != userId || found->second.order != order) {
    return {Recharge::unknownOrder, 0};
  }
  // A wrong amount leaves the order open, so it can still be completed or cancelled.
  if (found->second.coins != paidCoins) return {Recharge::wrongAmount, 0};
  const int balance = coinsLocked(userId) + found->second.coins;
  _coins[userId] = balance;
  record(userId, false, found->second.coins, "充值", order);
  // The order is copied before the erase below, which invalidates the iterator.
  _settled[transaction] = found->second;
  _orders.erase(found);
  return {Recharge::credited, balance};
}

bool ChapterShop::cancelRecharge(const std::string& userId, const std::string& preid, const std::string& order) {
  std::lock_guard lock(_mutex);
  auto found = _orders.find(preid);
  if (found == _orders.end() || found->second.userId != userId || found->second.order != order) return false;
  _orders.erase(found);
  return true;
}

std::vector<std::string> ChapterShop::openRecharges(const std::string& userId) const {
  std::lock_guard lock(_mutex);
  std::vector<std::string> orders;
  // Walks the map by pre-id as text, so PRE10 comes before PRE9 and the result is not in order of
  // creation.
  for (const auto& [preid, order] : _orders) {
    if (order.userId == userId) orders.push_back(order.order);
  }
  return orders;
}

// Like coinsLocked, needs the mutex held. Users outside the fixtures start at 0 instead of
// kSeedPoints.
int ChapterShop::pointsLocked(const std::string& userId) const {
  auto found = _points.find(userId);
  if (found != _points.end()) return found->second;
  return _fixtures.user(userId) ? kSeedPoints : 0;
}

int ChapterShop::points(const std::string& userId) const {
  std::lock_guard lock(_mutex);
  return pointsLocked(userId);
}

void ChapterShop::setPoints(const std::string& userId, int points) {
  std::lock_guard lock(_mutex);
  _points[userId] = points;
}

void ChapterShop::earnPoints(const std::string& userId, int points, std::string title) {
  std::lock_guard lock(_mutex);
  _points[userId] = pointsLocked(userId) + points;
  record(userId, true, points, std::move(title));
}

bool ChapterShop::tookSnatch(const std::string& userId, const std::string& itemId) const {
  std::lock_guard lock(_mutex);
  return _snatched.count({userId, itemId}) > 0;
}

bool ChapterShop::takeSnatch(const std::string& userId, const std::string& itemId, int points) {
  std::lock_guard lock(_mutex);
  // The insert both tests and marks the claim, so a second request for the same item stops here
  // before any points are added.
  if (!_snatched.insert({userId, itemId}).second) return false;
  _points[userId] = pointsLocked(userId) + points;
  record(userId, true, points, "抢宝箱");
  return true;
}

// Needs the mutex held, except during construction. It only writes the bill; callers change the
// balance themselves. Entries are never removed, so size plus one gives numbers rising from 1.
void ChapterShop::record(const std::string& userId, bool points, int amount, std::string title, std::string order) {
  const long number = static_cast<long>(_ledger.size()) + 1;
  _ledger.push_back({userId, points, amount, std::move(title), _clock.writeTime(), std::move(order), number});
}

std::vector<ChapterShop::LedgerEntry> ChapterShop::ledger(const std::string& userId, bool points) const {
  std::lock_guard lock(_mutex);
  std::vector<LedgerEntry> entries;
  for (const LedgerEntry& entry : _ledger) {
    if (entry.userId == userId && entry.points == points) entries.push_back(entry);
  }
  return entries;
}

// Three props at 5 points with a balance of 500 leave 485 and one bill of -15. A total of zero or
// less also answers notEnough, so a zero count records nothing.
ChapterShop::Spend ChapterShop::reward(const Reward& reward, int cost, bool inPoints) {
  std::lock_guard lock(_mutex);
  const int total = cost * reward.count;
  const int balance = inPoints ? pointsLocked(reward.userId) : coinsLocked(reward.userId);
  if (total <= 0 || balance < total) return Spend::notEnough;
  (inPoints ? _points : _coins)[reward.userId] = balance - total;
  record(reward.userId, inPoints, -total, "打赏" + reward.goodsName + "x" + std::to_string(reward.count));
  Reward given = reward;
  // Reuses the time of the bill just written, so the gift and its bill agree; the lock guarantees
  // that the last entry is that bill.
  given.time = _ledger.back().time;
  _rewards.push_back(given);
  return Spend::spent;
}

std::vector<ChapterShop::Reward> ChapterShop::rewardsOf(const std::string& bookId, const std::string& bookType) const {
  std::lock_guard lock(_mutex);
  std::vector<Reward> given;
  for (auto it = _rewards.rbegin(); it != _rewards.rend(); ++it) {
    if (it->bookId == bookId && it->bookType == bookType) given.push_back(*it);
  }
  return given;
}

}  // namespace devserver
