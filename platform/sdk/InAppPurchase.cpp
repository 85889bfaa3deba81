/*
 * Keeps a queue of purchase transactions, takes each from purchasing to its outcome, and stores
 * queue and receipt as JSON so that both outlast the process. addPayment() queues and reports at
 * once, and settle() applies the outcome on a later main-queue turn; a deferred transaction passes
 * through settle() again, by timer or by settleDeferred(). settle() and finishTransaction() keep
 * one order: change the queue, save it, then tell the observers, so an observer that calls back in
 * meets the saved state. The constructor reloads the queue, and addTransactionObserver() replays
 * it to the newcomer.
 */
#include "platform/sdk/InAppPurchase.h"

#include <algorithm>
#include <cstdlib>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Random.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Value.h"

namespace sdk {

using foundation::Value;

namespace {

// Never destroyed: observers held by other statics leave it at exit.
std::unique_ptr<InAppPurchase>& inAppPurchaseSlot() {
  static auto* shared = new std::unique_ptr<InAppPurchase>;
  return *shared;
}

std::filesystem::path queuePath() { return InAppPurchase::storeFolder() / "queue.json"; }

const char* errorDescription(long code) {
  switch (code) {
    case 0: return "An unknown error occurred";
    case 1: return "The client is not allowed to issue the request";
    case 2: return "The payment was cancelled";
    case 3: return "The purchase identifier was invalid";
    case 4: return "This device is not allowed to make the payment";
    case 5: return "The product is not available in the current storefront";
    default: return "The store could not complete the payment";
  }
}

Value transactionValue(const PaymentTransaction& transaction) {
  Value item = Value::object();
  item["state"] = static_cast<int>(transaction.state);
  item["product"] = transaction.productIdentifier;
  item["transaction"] = transaction.transactionIdentifier;
  // Only the code is stored; transactionFrom() builds the description again from it.
  if (transaction.error) item["error"] = transaction.error->code;
  return item;
}

std::optional<PaymentTransaction> transactionFrom(const Value& item) {
  const long state = foundation::integerValue(item, "state");
  // The State enumerators run from 0 to 4, so the range is checked before the cast below.
  if (state < 0 || state > 4) return std::nullopt;
  PaymentTransaction transaction;
  transaction.state = static_cast<PaymentTransaction::State>(state);
  transaction.productIdentifier = foundation::stringValue(item, "product");
  transaction.transactionIdentifier = foundation::stringValue(item, "transaction");
  // Transactions are looked up and finished by identifier, so an entry without one is dropped.
  if (transaction.transactionIdentifier.empty()) return std::nullopt;
  if (transaction.state == PaymentTransaction::State::failed && foundation::hasKey(item, "error")) {
    const long code = foundation::integerValue(item, "error");
    transaction.error = StoreError{code, errorDescription(code)};
  }
  return transaction;
}

// The transactions the receipt at path lists as purchased.
std::vector<std::string> receiptTransactions(const std::filesystem::path& path) {
  std::vector<std::string> identifiers;
  const auto bytes = foundation::FileManager::readFile(path);
  // No readable receipt gives an empty list, the same as a receipt without purchases.
  if (!bytes) return identifiers;
  const auto stored = foundation::parseJSON(*bytes);
  if (!stored || !stored->is_object()) return identifiers;
  for (const Value& entry : foundation::arrayValue(*stored, "in_app")) {
    identifiers.push_back(foundation::stringValue(entry, "transaction_id"));
  }
  return identifiers;
}

}  // namespace

std::optional<StoreOutcome> StoreOutcome::parse(const std::string& text) {
  if (text == "purchased") return purchased();
  if (text == "cancelled") return cancelled();
  if (text == "deferred") return deferred();
  for (const bool approved : {true, false}) {
    const std::string answered = approved ? "deferred:approved:" : "deferred:refused:";
    // Plain "deferred" was matched whole above, so only the longer forms get this far.
    // "deferred:approved:30" leaves "30" and gives a deferred outcome that is approved after 30.0
    // seconds.
    if (text.rfind(answered, 0) != 0) continue;
    const std::string seconds = text.substr(answered.size());
    // Digits only, so a sign, a space or a decimal point is refused. The limit of six keeps
    // std::stol from throwing on overflow, and the empty check is needed because all_of is true
    // for an empty range.
    if (seconds.empty() || seconds.size() > 6 ||
        !std::all_of(seconds.begin(), seconds.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      return std::nullopt;
    }
    return deferredThenAnswered(approved, static_cast<double>(std::stol(seconds)));
  }
  const std::string prefix = "failed:";
  if (text.rfind(prefix, 0) == 0 && text.size() > prefix.size()) {
    const std::string code = text.substr(prefix.size());
    // At most eight digits, which fit even a 32-bit long. "failed:2" gives code 2, the same
    // outcome as "cancelled".
    if (std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; }) && code.size() < 9) {
      return failed(std::stol(code));
    }
  }
  return std::nullopt;
}

InAppPurchase& InAppPurchase::shared() {
  auto& slot = inAppPurchaseSlot();
  if (!slot) slot.reset(new InAppPurchase());
  return *slot;
}

void InAppPurchase::resetForTesting() { inAppPurchaseSlot().reset(); }

InAppPurchase::InAppPurchase() {
  // Comes before load(), which uses _outcome to schedule answers for kept deferred transactions.
  // Text that does not parse leaves the default, purchased.
  if (const char* outcome = std::getenv("BRIMEL_STORE_OUTCOME")) {
    if (auto parsed = StoreOutcome::parse(outcome)) _outcome = *parsed;
  }
  load();
}

void InAppPurchase::load() {
  const auto bytes = foundation::FileManager::readFile(queuePath());
  if (!bytes) return;
  const auto stored = foundation::parseJSON(*bytes);
  if (!stored || !stored->is_object()) return;
  const auto charged = receiptTransactions(appStoreReceiptPath());
  for (const Value& item : foundation::arrayValue(*stored, "queue")) {
    auto transaction = transactionFrom(item);
    if (!transaction) continue;
    // The receipt is written before the queue: a purchase the process ended
    // between the two was charged.
    const bool waiting = transaction->state == PaymentTransaction::State::purchasing ||
                         transaction->state == PaymentTransaction::State::deferred;
    // Has to precede the test that drops purchasing entries, or a purchase already in the receipt
    // would vanish from the queue instead of coming back as purchased.
    if (waiting && std::find(charged.begin(), charged.end(), transaction->transactionIdentifier) != charged.end()) {
      transaction->state = PaymentTransaction::State::purchased;
    }
    // A purchase the user never finished answering ends with the process.
    if (transaction->state == PaymentTransaction::State::purchasing) continue;
    // One transaction per identifier.
    if (find(transaction->transactionIdentifier)) continue;
    _queue.push_back(std::move(*transaction));
  }
  // The file holds no remaining time, so a kept deferred transaction waits the full delay again,
  // and only if this run's outcome has one.
  for (const auto& transaction : _queue) {
    if (transaction.state == PaymentTransaction::State::deferred) {
      scheduleAnswer(transaction.transactionIdentifier, _outcome);
    }
  }
}

void InAppPurchase::save() const {
  Value stored = Value::object();
  // Set to an array first so that an empty queue is still written as a list.
  stored["queue"] = Value::array();
  for (const auto& transaction : _queue) stored["queue"].push_back(transactionValue(transaction));
  foundation::FileManager::createDirectory(storeFolder());
  foundation::FileManager::writeAtomically(queuePath(), foundation::writeJSON(stored));
}

bool InAppPurchase::knowsProduct(const std::string& identifier) const {
  return _products.empty() || std::find(_products.begin(), _products.end(), identifier) != _products.end();
}

void InAppPurchase::requestProducts(const std::vector<std::string>& identifiers, ProductsCompletion completion) {
  std::vector<StoreProduct> products;
  if (!_productRequestError) {
    for (const auto& identifier : identifiers) {
      if (knowsProduct(identifier)) products.push_back({identifier});
    }
  }
  if (!completion) return;
  // Products and error are captured by value, so later calls to the setters do not change an
  // answer already on its way. The block does not use the instance and runs even after
  // resetForTesting().
  foundation::dispatch::main().async(
      [completion = std::move(completion), products = std::move(products), error = _productRequestError] {
        completion(products, error);
      });
}

void InAppPurchase::addTransactionObserver(const std::weak_ptr<PaymentTransactionObserver>& observer) {
  _observers.push_back(observer);
  std::vector<PaymentTransaction> pending = _queue;
  if (pending.empty()) return;
  // Expires together with the instance, so a block still waiting when resetForTesting() runs does
  // nothing.
  std::weak_ptr<bool> alive = _alive;
  foundation::dispatch::main().async([alive, observer, pending = std::move(pending)] {
    if (alive.expired()) return;
    if (auto target = observer.lock()) target->updatedTransactions(pending);
  });
}

void InAppPurchase::removeTransactionObserver(const PaymentTransactionObserver* observer) {
  // Also sweeps out observers that have since been destroyed.
  std::erase_if(_observers, [observer](const auto& held) {
    auto target = held.lock();
    return !target || target.get() == observer;
  });
}

void InAppPurchase::addPayment(const std::string& productIdentifier) {
  _purchases.push_back(productIdentifier);
  PaymentTransaction transaction;
  transaction.productIdentifier = productIdentifier;
  transaction.transactionIdentifier = newTransactionIdentifier();
  _queue.push_back(transaction);
  save();
  deliver({transaction}, false);
  std::weak_ptr<bool> alive = _alive;
  // The outcome is fixed now, so setNextOutcome() afterwards affects later payments only. When
  // payments are not allowed, the transaction still shows as purchasing first and then fails with
  // code 4.
  const StoreOutcome outcome = _canMakePayments ? _outcome : StoreOutcome::failed(4);
  foundation::dispatch::main().async([this, alive, identifier = transaction.transactionIdentifier, outcome] {
    if (!alive.expired()) settle(identifier, outcome);
  });
}

std::string InAppPurchase::newTransactionIdentifier() const {
  // The store numbers transactions across every install: a random 16-digit
  // number, drawn again in the rare case this install holds it already.
  constexpr std::int64_t kFirst = 1000000000000000;
  constexpr std::int64_t kLast = 9999999999999999;
  // Finished transactions have left the queue but purchased ones remain in the receipt, so both
  // are searched for a clash.
  std::vector<std::string> held = receiptTransactions(appStoreReceiptPath());
  for (const auto& transaction : _queue) held.push_back(transaction.transactionIdentifier);
  std::string identifier;
  do {
    identifier = std::to_string(foundation::Random::integer(kFirst, kLast));
  } while (std::find(held.begin(), held.end(), identifier) != held.end());
  return identifier;
}

void InAppPurchase::settle(const std::string& transactionIdentifier, StoreOutcome outcome) {
  PaymentTransaction* transaction = find(transactionIdentifier);
  // The transaction may have been finished and removed before its answer arrived.
  if (!transaction) return;
  transaction->state = outcome.state;
  if (outcome.state == PaymentTransaction::State::failed) {
    transaction->error = StoreError{outcome.errorCode, errorDescription(outcome.errorCode)};
  }
  // The receipt is written before save(). If the process ends between the two, load() finds the
  // identifier in the receipt and restores the purchase; the other order could leave a purchased
  // transaction with no receipt entry.
  if (outcome.state == PaymentTransaction::State::purchased) appendToReceipt(*transaction);
  // Copied because an observer may call finishTransaction() or addPayment() during delivery, which
  // can leave the pointer into _queue dangling.
  const PaymentTransaction settled = *transaction;
  save();
  deliver({settled}, false);
  if (outcome.state == PaymentTransaction::State::deferred) scheduleAnswer(transactionIdentifier, outcome);
}

void InAppPurchase::scheduleAnswer(const std::string& transactionIdentifier, const StoreOutcome& outcome) {
  if (outcome.state != PaymentTransaction::State::deferred || !outcome.answerAfter) return;
  std::erase_if(_answers, [](const auto& entry) { return !entry.second.isValid(); });
  // answer() is either purchased or cancelled, so the second pass through settle() schedules
  // nothing more.
  const StoreOutcome answer = outcome.answer();
  _answers[transactionIdentifier] = foundation::Timer::once(*outcome.answerAfter, [this, transactionIdentifier, answer] {
    // Answered meanwhile (settleDeferred) or finished: nothing more.
    const PaymentTransaction* waiting = find(transactionIdentifier);
    if (waiting && waiting->state == PaymentTransaction::State::deferred) settle(transactionIdentifier, answer);
  });
}

void InAppPurchase::settleDeferred(StoreOutcome outcome) {
  // Identifiers are gathered first because settle() calls observers, which may change _queue and
  // invalidate a loop running over it.
  std::vector<std::string> deferred;
  for (const auto& transaction : _queue) {
    if (transaction.state == PaymentTransaction::State::deferred) deferred.push_back(transaction.transactionIdentifier);
  }
  for (const auto& identifier : deferred) settle(identifier, outcome);
}

void InAppPurchase::finishTransaction(const std::string& transactionIdentifier) {
  const auto found = std::find_if(_queue.begin(), _queue.end(), [&](const PaymentTransaction& transaction) {
    return transaction.transactionIdentifier == transactionIdentifier;
  });
  // A purchase still waiting for the user's answer cannot be finished.
  if (found == _queue.end() || found->state == PaymentTransaction::State::purchasing) return;
  // Copied before the erase destroys it, since observers are told about it afterwards.
  const PaymentTransaction finished = *found;
  _queue.erase(found);
  save();
  deliver({finished}, true);
}

std::filesystem::path InAppPurchase::storeFolder() { return foundation::Sandbox::libraryDirectory() / "StoreKit"; }

std::filesystem::path InAppPurchase::appStoreReceiptPath() const { return storeFolder() / "receipt"; }

void InAppPurchase::appendToReceipt(const PaymentTransaction& transaction) const {
  Value receipt = Value::object();
  if (const auto bytes = foundation::FileManager::readFile(appStoreReceiptPath())) {
    if (auto stored = foundation::parseJSON(*bytes); stored && stored->is_object()) receipt = std::move(*stored);
  }
  // A new receipt, or one without a purchase list, gets an empty list here; other entries of a
  // stored object are kept.
  if (!receipt["in_app"].is_array()) receipt["in_app"] = Value::array();
  Value entry = Value::object();
  entry["product_id"] = transaction.productIdentifier;
  entry["transaction_id"] = transaction.transactionIdentifier;
  receipt["in_app"].push_back(entry);
  foundation::FileManager::createDirectory(storeFolder());
  foundation::FileManager::writeAtomically(appStoreReceiptPath(), foundation::writeJSON(receipt));
}

void InAppPurchase::deliver(std::vector<PaymentTransaction> transactions, bool removed) const {
  // An observer may add or remove observers while it handles the report.
  const auto observers = _observers;
  for (const auto& held : observers) {
    auto observer = held.lock();
    if (!observer) continue;
    if (removed) {
      observer->removedTransactions(transactions);
    } else {
      observer->updatedTransactions(transactions);
    }
  }
}

// The pointer leads into _queue and holds only until an element is added or erased.
PaymentTransaction* InAppPurchase::find(const std::string& transactionIdentifier) {
  for (auto& transaction : _queue) {
    if (transaction.transactionIdentifier == transactionIdentifier) return &transaction;
  }
  return nullptr;
}

}  // namespace sdk
