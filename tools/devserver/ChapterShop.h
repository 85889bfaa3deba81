// What users own of the sold chapters, for the life of one server: coin
// balances (seeded from the fixture users; buying lowers them, recharges
// raise them), point balances (kSeedPoints for fixture users; rewards priced
// in points lower them), bought chapters, the books with auto-unlock switched
// on, the pay identifiers handed out by "prepare_pay", the open and settled
// recharge orders, the ledger of coin and point changes and the rewards
// given to books.
//
// Seeds: user 101 owns the second-to-last chapter of every comic that sells
// chapters; user 102 has auto-unlock on for every such comic. Safe to use
// from several server threads at once.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <cstdint>
#include <vector>

namespace devserver {

class FixtureData;
class ServerClock;
struct FixtureChapter;

class ChapterShop {
 public:
  // The price factor of a purchase that switches auto-unlock on.
  static constexpr double kAutoUnlockDiscount = 0.8;

  static constexpr int kSeedPoints = 500;

  // A fixture user's bills start empty at data scale 1; at a scale N above
  // it, with N times this many recharges and chapter purchases (coins) and
  // sign-ins and rewards (points), the balances left as they were.
  static constexpr int kSeedBillPairs = 5;

  ChapterShop(const FixtureData& fixtures, ServerClock& clock);

  int coins(const std::string& userId) const;
  void setCoins(const std::string& userId, int coins);
  bool owns(const std::string& userId, const std::string& chapterId) const;
  bool autoUnlock(const std::string& userId, const std::string& bookId) const;
  // The books the user has auto-unlock on for, by id.
  std::vector<std::string> autoUnlockBooks(const std::string& userId) const;
  // Switches auto-unlock of the book off; false when it was not on.
  bool switchAutoUnlockOff(const std::string& userId, const std::string& bookId);

  // The lock state a user's chapter list shows: a bought locked chapter is
  // unlocked (3); others keep the fixture's.
  int lockTypeFor(const std::string& userId, const FixtureChapter& chapter) const;

  struct Access {
    bool readable = false;
    bool reduced = false;  // bought with auto-unlock while answering
  };
  // Whether the user may read the chapter now; a locked chapter of a book
  // with auto-unlock on is bought here when the coins suffice.
  Access openChapter(const std::string& userId, const FixtureChapter& chapter);

  std::string issuePayIdent(const std::string& userId);
  // True once for an identifier handed to this user.
  bool takePayIdent(const std::string& userId, const std::string& ident);

  enum class Purchase { bought, alreadyOwned, notEnoughCoins, unknownChapter };
  // Buys every listed chapter the user does not own yet: each at its price,
  // or at the auto-unlock discount rounded up when switching auto-unlock on.
  Purchase buy(const std::string& userId, const std::vector<std::string>& chapterIds, bool switchAutoUnlockOn);

  // A recharge order of coins: {order, pre-id}.
  std::pair<std::string, std::string> prepareRecharge(const std::string& userId, int coins);

  enum class Recharge { credited, alreadyCredited, unknownOrder, wrongAmount, transactionUsed };
  struct RechargeResult {
    Recharge outcome = Recharge::unknownOrder;
    int balance = 0;
  };
  // Credits an open order of the user paid by the store transaction of
  // paidCoins, once: the same transaction sent again for its order answers
  // alreadyCredited with the balance and credits nothing.
  RechargeResult completeRecharge(const std::string& userId, const std::string& preid, const std::string& order,
                                  const std::string& transaction, int paidCoins);
  // Drops an open order of the user; false when there is none.
  bool cancelRecharge(const std::string& userId, const std::string& preid, const std::string& order);
  // The user's recharge orders neither credited nor dropped.
  std::vector<std::string> openRecharges(const std::string& userId) const;

  // Recharge orders paid through a pay app: the pay app's server reports a
  // payment by the app's prepay id or by the order; the pay server then
  // credits the order once. The transaction of such an order is its order.
  void notePayAppOrder(const std::string& userId, const std::string& order, const std::string& preid,
                       const std::string& prepayId, int coins);
  // False when no pay-app order has that order or prepay id.
  bool markPayAppPaid(const std::string& orderOrPrepayId);
  enum class PayAppState { unknown, unpaid, paid };
  PayAppState payAppState(const std::string& userId, const std::string& order) const;
  // The coins of a pay-app order; 0 when unknown.
  int payAppCoins(const std::string& order) const;

  // Points left on books in the snatch chest, claimed once per user and item.
  bool tookSnatch(const std::string& userId, const std::string& itemId) const;
  // Credits the points once; false when the user took the item before.
  bool takeSnatch(const std::string& userId, const std::string& itemId, int points);

  int points(const std::string& userId) const;
  void setPoints(const std::string& userId, int points);
  // Adds points with a bill line titled for what earned them.
  void earnPoints(const std::string& userId, int points, std::string title);

  // One change of a balance, newest last.
  struct LedgerEntry {
    std::string userId;
    bool points = false;      // a point change, else coins
    int amount = 0;           // positive when earned or bought
    std::string title;        // what it was for
    std::int64_t time = 0;    // Unix seconds
    std::string order;        // the recharge order, when one
    long number = 0;
  };
  std::vector<LedgerEntry> ledger(const std::string& userId, bool points) const;

  // A prop given to a book.
  struct Reward {
    std::string userId;
    std::string bookId;
    std::string bookType;
    std::string goodsId;
    std::string goodsName;
    int count = 0;
    std::int64_t time = 0;
  };
  enum class Spend { spent, notEnough };
  // Pays count props of cost each in coins (or points) for the book.
  Spend reward(const Reward& reward, int cost, bool inPoints);
  // The rewards given to a book, newest first.
  std::vector<Reward> rewardsOf(const std::string& bookId, const std::string& bookType) const;

 private:
  struct Order {
    std::string userId;
    std::string order;
    int coins = 0;
  };
  struct PayAppOrder {
    std::string userId;
    std::string preid;
    std::string prepayId;
    int coins = 0;
    bool paid = false;
  };
  void seedBills(const FixtureData& fixtures);
  int pointsLocked(const std::string& userId) const;
  void record(const std::string& userId, bool points, int amount, std::string title, std::string order = {});
  int coinsLocked(const std::string& userId) const;
  static int discounted(int price);

  const FixtureData& _fixtures;
  ServerClock& _clock;
  mutable std::mutex _mutex;
  std::map<std::string, int> _coins;
  std::set<std::pair<std::string, std::string>> _owned;       // user, chapter
  std::set<std::pair<std::string, std::string>> _autoUnlock;  // user, book
  std::map<std::string, std::string> _payIdents;               // ident -> user
  std::map<std::string, Order> _orders;                        // pre-id -> open order
  std::map<std::string, Order> _settled;                       // store transaction -> credited order
  std::map<std::string, int> _points;
  std::vector<LedgerEntry> _ledger;
  std::vector<Reward> _rewards;
  std::map<std::string, PayAppOrder> _payAppOrders;  // order -> pay-app order
  std::set<std::pair<std::string, std::string>> _snatched;  // user, snatch item
  long _nextNumber = 1;
};

}  // namespace devserver
