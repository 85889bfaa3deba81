// guard(weak, fn): a callable that runs fn only while the owner is alive.
//
//   _timer = Timer::once(15, guard(weak_from_this(), [this] { timeOut(); }));
//
// The owner is held for the length of the call, so fn may drop the last other
// reference to it and still finish. Once the owner is gone the callable does
// nothing (and returns nothing: fn's result, if any, is discarded).
#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace foundation {

template <class Owner, class Fn>
class Guarded {
 public:
  Guarded(std::weak_ptr<Owner> owner, Fn fn) : _owner(std::move(owner)), _fn(std::move(fn)) {}

  template <class... Args>
  void operator()(Args&&... args) {
    if (std::shared_ptr<Owner> alive = _owner.lock()) std::invoke(_fn, std::forward<Args>(args)...);
  }
  template <class... Args>
  void operator()(Args&&... args) const {
    if (std::shared_ptr<Owner> alive = _owner.lock()) std::invoke(_fn, std::forward<Args>(args)...);
  }

  bool ownerAlive() const { return !_owner.expired(); }

 private:
  std::weak_ptr<Owner> _owner;
  Fn _fn;
};

template <class Owner, class Fn>
Guarded<Owner, std::decay_t<Fn>> guard(std::weak_ptr<Owner> owner, Fn&& fn) {
  return Guarded<Owner, std::decay_t<Fn>>(std::move(owner), std::forward<Fn>(fn));
}

// Takes a shared_ptr for convenience; only a weak reference is kept.
template <class Owner, class Fn>
Guarded<Owner, std::decay_t<Fn>> guard(const std::shared_ptr<Owner>& owner, Fn&& fn) {
  return Guarded<Owner, std::decay_t<Fn>>(std::weak_ptr<Owner>(owner), std::forward<Fn>(fn));
}

}  // namespace foundation
