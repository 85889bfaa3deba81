// One maker of the route table: a function the shell registers. Calling an
// empty one gives an empty result (no screen, false, nothing done), so an
// area can ask for a page that is not in the app yet.
#pragma once

#include <functional>
#include <type_traits>
#include <utility>

template <typename Signature>
class RouteMaker;

template <typename Result, typename... Args>
class RouteMaker<Result(Args...)> {
 public:
  using Function = std::function<Result(Args...)>;

  RouteMaker() = default;
  template <typename F, typename = std::enable_if_t<!std::is_same_v<std::decay_t<F>, RouteMaker> &&
                                                    std::is_constructible_v<Function, F>>>
  RouteMaker(F&& make) : _make(std::forward<F>(make)) {}

  Result operator()(Args... args) const {
    if (!_make) return Result();
    return _make(std::forward<Args>(args)...);
  }
  explicit operator bool() const { return static_cast<bool>(_make); }

 private:
  Function _make;
};
