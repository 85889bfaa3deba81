// An RAII token for an observation: destroying it (or calling cancel())
// ends the observation. Notification observers, observable properties and
// other callback lists hand these out; a screen keeps them as members.
#pragma once

#include <functional>

namespace foundation {

class Subscription {
 public:
  Subscription() = default;
  // cancel runs once, when the token ends.
  explicit Subscription(std::function<void()> cancel);
  ~Subscription();
  Subscription(Subscription&& other) noexcept;
  Subscription& operator=(Subscription&& other) noexcept;  // ends the one it held
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;

  void cancel();
  bool isActive() const { return static_cast<bool>(_cancel); }

 private:
  std::function<void()> _cancel;
};

}  // namespace foundation
