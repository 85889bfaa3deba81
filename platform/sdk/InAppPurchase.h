// A stand-in for the App Store's in-app purchase: a product catalogue, a
// payment queue with transaction observers, and the app receipt.
//
// - Products: requestProducts answers on a later turn of the main run loop
//   with the known products among those asked for (every identifier is known
//   while no catalogue was given), or with the error set by
//   setProductRequestError.
// - The queue: addPayment reports a new transaction as purchasing, then, on a
//   later turn, with the outcome chosen by setNextOutcome (purchased by
//   default; the environment variable BRIMEL_STORE_OUTCOME, "purchased",
//   "cancelled", "deferred", "deferred:approved:<seconds>",
//   "deferred:refused:<seconds>" or "failed:<code>", chooses it for a whole
//   run). A deferred transaction waits for settleDeferred, or, when the
//   outcome says so, for the store's own answer that many seconds of the
//   main run loop's clock later: approved reports it purchased, refused
//   failed as cancelled. A run whose outcome answers after seconds answers
//   the deferred transactions it finds kept that long after it starts. A
//   transaction stays in the queue until finishTransaction; the queue is
//   kept in Library/StoreKit/queue.json of the sandbox, so a new process (or
//   resetForTesting) delivers the unfinished transactions again to every
//   observer added, on a later turn. A waiting transaction the receipt lists
//   (the process ended while it was charged) comes back purchased.
//   Transaction identifiers are random 16-digit numbers, unique across
//   installs as the store's own are.
// - The receipt: Library/StoreKit/receipt, absent before the first purchase,
//   lists every purchased transaction and grows with each purchase.
//
// Observers are held weakly. Main thread only.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Timer.h"

namespace sdk {

struct StoreError {
  // The store's error codes: 0 unknown, 1 client invalid, 2 payment
  // cancelled, 3 payment invalid, 4 payment not allowed, 5 product not
  // available.
  static constexpr long kPaymentCancelled = 2;
  long code = 0;
  std::string localizedDescription;
};

struct StoreProduct {
  std::string productIdentifier;
};

struct PaymentTransaction {
  enum class State { purchasing = 0, purchased = 1, failed = 2, restored = 3, deferred = 4 };
  State state = State::purchasing;
  std::string productIdentifier;
  std::string transactionIdentifier;
  std::optional<StoreError> error;  // with failed only
};

class PaymentTransactionObserver {
 public:
  virtual ~PaymentTransactionObserver() = default;
  virtual void updatedTransactions(const std::vector<PaymentTransaction>& transactions) = 0;
  virtual void removedTransactions(const std::vector<PaymentTransaction>& /*transactions*/) {}
};

// How the user and the store answer a purchase.
struct StoreOutcome {
  PaymentTransaction::State state = PaymentTransaction::State::purchased;
  long errorCode = 0;  // with failed
  // With deferred: the seconds after which the store answers by itself
  // (approved or refused); none waits for settleDeferred.
  std::optional<double> answerAfter;
  bool approved = false;

  static StoreOutcome purchased() { return {}; }
  static StoreOutcome cancelled() { return failed(StoreError::kPaymentCancelled); }
  static StoreOutcome failed(long code) {
    StoreOutcome outcome;
    outcome.state = PaymentTransaction::State::failed;
    outcome.errorCode = code;
    return outcome;
  }
  static StoreOutcome deferred() {
    StoreOutcome outcome;
    outcome.state = PaymentTransaction::State::deferred;
    return outcome;
  }
  static StoreOutcome deferredThenAnswered(bool approved, double seconds) {
    StoreOutcome outcome = deferred();
    outcome.answerAfter = seconds;
    outcome.approved = approved;
    return outcome;
  }
  // What the store's own answer to a deferred purchase reports.
  StoreOutcome answer() const { return approved ? purchased() : cancelled(); }
  // "purchased", "cancelled", "deferred", "deferred:approved:<seconds>",
  // "deferred:refused:<seconds>" or "failed:<code>"; nullopt otherwise.
  static std::optional<StoreOutcome> parse(const std::string& text);
};

class InAppPurchase {
 public:
  using ProductsCompletion =
      std::function<void(const std::vector<StoreProduct>& products, const std::optional<StoreError>& error)>;

  static InAppPurchase& shared();
  // Drops the instance as the end of a process does; the next one reads the
  // queue kept in the sandbox again.
  static void resetForTesting();

  // Whether the user may pay at all (the device's restriction switch).
  bool canMakePayments() const { return _canMakePayments; }
  void setCanMakePayments(bool can) { _canMakePayments = can; }

  void setProducts(std::vector<std::string> identifiers) { _products = std::move(identifiers); }
  bool knowsProduct(const std::string& identifier) const;
  void setProductRequestError(std::optional<StoreError> error) { _productRequestError = std::move(error); }
  void requestProducts(const std::vector<std::string>& identifiers, ProductsCompletion completion);

  void addTransactionObserver(const std::weak_ptr<PaymentTransactionObserver>& observer);
  void removeTransactionObserver(const PaymentTransactionObserver* observer);
  void addPayment(const std::string& productIdentifier);
  void finishTransaction(const std::string& transactionIdentifier);
  // The unfinished transactions, oldest first.
  const std::vector<PaymentTransaction>& transactions() const { return _queue; }

  std::filesystem::path appStoreReceiptPath() const;
  // Where the queue and the receipt are kept (Library/StoreKit).
  static std::filesystem::path storeFolder();

  void setNextOutcome(StoreOutcome outcome) { _outcome = outcome; }
  // The answer to the deferred purchases (asked of a parent, say): each is
  // reported again with the outcome.
  void settleDeferred(StoreOutcome outcome);
  // The products paid for, in order.
  const std::vector<std::string>& purchases() const { return _purchases; }

 private:
  InAppPurchase();
  void load();
  void save() const;
  void settle(const std::string& transactionIdentifier, StoreOutcome outcome);
  // Has the store answer a deferred transaction after outcome's seconds.
  void scheduleAnswer(const std::string& transactionIdentifier, const StoreOutcome& outcome);
  void appendToReceipt(const PaymentTransaction& transaction) const;
  void deliver(std::vector<PaymentTransaction> transactions, bool removed) const;
  PaymentTransaction* find(const std::string& transactionIdentifier);
  // Unique across installs, as the store's own are.
  std::string newTransactionIdentifier() const;

  bool _canMakePayments = true;
  std::vector<std::string> _products;
  std::optional<StoreError> _productRequestError;
  StoreOutcome _outcome;
  std::vector<std::string> _purchases;
  std::vector<PaymentTransaction> _queue;
  std::vector<std::weak_ptr<PaymentTransactionObserver>> _observers;
  // The store's own answers to deferred transactions, by transaction.
  std::map<std::string, foundation::Timer> _answers;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace sdk
