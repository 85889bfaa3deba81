// A stand-in for the App Store's in-app purchase: buying one product by its
// identifier and getting the finished transaction back.
//
// The store knows the products given to setProducts (any identifier when
// none were given). A purchase answers on a later turn of the main run loop
// with the outcome set by setNextOutcome (purchased by default); a purchased
// transaction carries a new transaction identifier and a receipt text. An
// unknown product fails. Main thread only; tests call resetForTesting().
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace sdk {

struct PaymentTransaction {
  enum class State { purchased, failed, cancelled };
  State state = State::failed;
  std::string productIdentifier;
  std::string transactionIdentifier;  // empty unless purchased
  std::string receipt;                // empty unless purchased
  std::string error;                  // why a purchase failed
};

class InAppPurchase {
 public:
  using Completion = std::function<void(const PaymentTransaction& transaction)>;

  static InAppPurchase& shared();
  static void resetForTesting();

  // Whether the user may pay at all (the device's restriction switch).
  bool canMakePayments() const { return _canMakePayments; }
  void setCanMakePayments(bool can) { _canMakePayments = can; }

  void setProducts(std::vector<std::string> identifiers) { _products = std::move(identifiers); }
  bool knowsProduct(const std::string& identifier) const;

  void buy(const std::string& productIdentifier, Completion completion);

  // How the user and the store answer the next purchases.
  void setNextOutcome(PaymentTransaction::State state) { _outcome = state; }
  // The products asked for, in order.
  const std::vector<std::string>& purchases() const { return _purchases; }

 private:
  InAppPurchase() = default;

  bool _canMakePayments = true;
  std::vector<std::string> _products;
  PaymentTransaction::State _outcome = PaymentTransaction::State::purchased;
  std::vector<std::string> _purchases;
  long _nextTransaction = 1000000001;
};

}  // namespace sdk
