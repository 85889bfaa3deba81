#include "platform/sdk/InAppPurchase.h"

#include <algorithm>
#include <memory>

#include "platform/foundation/Dispatch.h"

namespace sdk {

namespace {

std::unique_ptr<InAppPurchase>& inAppPurchaseSlot() {
  static std::unique_ptr<InAppPurchase> shared;
  return shared;
}

}  // namespace

InAppPurchase& InAppPurchase::shared() {
  auto& slot = inAppPurchaseSlot();
  if (!slot) slot.reset(new InAppPurchase());
  return *slot;
}

void InAppPurchase::resetForTesting() { inAppPurchaseSlot().reset(new InAppPurchase()); }

bool InAppPurchase::knowsProduct(const std::string& identifier) const {
  return _products.empty() || std::find(_products.begin(), _products.end(), identifier) != _products.end();
}

void InAppPurchase::buy(const std::string& productIdentifier, Completion completion) {
  _purchases.push_back(productIdentifier);
  PaymentTransaction transaction;
  transaction.productIdentifier = productIdentifier;
  if (!_canMakePayments) {
    transaction.error = "payments are not allowed";
  } else if (!knowsProduct(productIdentifier)) {
    transaction.error = "unknown product";
  } else {
    transaction.state = _outcome;
    if (_outcome == PaymentTransaction::State::purchased) {
      transaction.transactionIdentifier = std::to_string(_nextTransaction++);
      transaction.receipt = "receipt-" + transaction.transactionIdentifier + "-" + productIdentifier;
    } else if (_outcome == PaymentTransaction::State::failed) {
      transaction.error = "the store declined the payment";
    }
  }
  if (!completion) return;
  foundation::dispatch::main().async(
      [completion = std::move(completion), transaction = std::move(transaction)] { completion(transaction); });
}

}  // namespace sdk
