#include "platform/foundation/Subscription.h"

#include <utility>

namespace foundation {

Subscription::Subscription(std::function<void()> cancel) : _cancel(std::move(cancel)) {}

Subscription::~Subscription() { cancel(); }

Subscription::Subscription(Subscription&& other) noexcept : _cancel(std::exchange(other._cancel, nullptr)) {}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
  if (this != &other) {
    cancel();
    _cancel = std::exchange(other._cancel, nullptr);
  }
  return *this;
}

void Subscription::cancel() {
  // Cleared first, so a cancel that ends up here again does nothing.
  std::function<void()> cancel = std::exchange(_cancel, nullptr);
  if (cancel) cancel();
}

}  // namespace foundation
