// Feeds any bytes as the store stand-in's kept payment queue (queue.json in
// the sandbox), read by a fresh store as a new process does. What it
// delivers has a transaction id each, known states only, an error only with
// a failed payment and no purchase still being asked; a new payment never
// takes the id of a waiting one; finishing every transaction leaves a queue
// that a later start reads as empty. The bytes are also read as the store's
// outcome setting.
#include <cstdlib>
#include <set>
#include <string>
#include <system_error>

#include "FuzzScratchFolder.h"
#include "FuzzTargets.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/sdk/InAppPurchase.h"

namespace {

namespace fs = std::filesystem;
using sdk::InAppPurchase;
using sdk::PaymentTransaction;

// A purchase being asked is in the queue only after a payment of this process.
enum class Asking { none, allowed };

void checkQueue(const std::vector<PaymentTransaction>& queue, Asking asking) {
  std::set<std::string> identifiers;
  for (const PaymentTransaction& transaction : queue) {
    if (transaction.transactionIdentifier.empty()) std::abort();
    if (!identifiers.insert(transaction.transactionIdentifier).second) std::abort();
    const int state = static_cast<int>(transaction.state);
    if (state < (asking == Asking::allowed ? 0 : 1) || state > 4) std::abort();
    if (transaction.error && transaction.state != PaymentTransaction::State::failed) std::abort();
  }
}

void checkOutcomeSetting(std::string_view bytes) {
  const auto outcome = sdk::StoreOutcome::parse(std::string(bytes));
  if (!outcome) return;
  if (outcome->state == PaymentTransaction::State::failed && !bytes.starts_with("failed:") && bytes != "cancelled") {
    std::abort();
  }
  if (outcome->errorCode < 0) std::abort();
  if (outcome->answerAfter &&
      (outcome->state != PaymentTransaction::State::deferred || *outcome->answerAfter < 0)) {
    std::abort();
  }
}

}  // namespace

void fuzz::storeQueue(std::string_view bytes) {
  checkOutcomeSetting(bytes);

  const fs::path home = FuzzScratchFolder::path() / "storeQueue";
  std::error_code error;
  fs::remove_all(home, error);
  foundation::Sandbox::setHomeDirectory(home);
  const fs::path folder = foundation::Sandbox::libraryDirectory() / "StoreKit";
  fs::create_directories(folder, error);
  if (!foundation::FileManager::writeAtomically(folder / "queue.json", bytes, 0644,
                                                foundation::FileManager::Durability::cached)) {
    std::abort();
  }

  InAppPurchase::resetForTesting();
  auto& store = InAppPurchase::shared();
  checkQueue(store.transactions(), Asking::none);
  const std::vector<PaymentTransaction> waiting = store.transactions();

  store.setNextOutcome(sdk::StoreOutcome::deferred());
  store.addPayment("brimel.coins.6");
  checkQueue(store.transactions(), Asking::allowed);
  if (store.transactions().size() != waiting.size() + 1) std::abort();

  // The new payment is answered (deferred), then everything is finished.
  foundation::RunLoop::main().drain();
  checkQueue(store.transactions(), Asking::none);
  const std::vector<PaymentTransaction> all = store.transactions();
  for (const PaymentTransaction& transaction : all) store.finishTransaction(transaction.transactionIdentifier);
  if (!store.transactions().empty()) std::abort();
  foundation::RunLoop::main().drain();

  InAppPurchase::resetForTesting();
  if (!InAppPurchase::shared().transactions().empty()) std::abort();
  InAppPurchase::resetForTesting();
}
