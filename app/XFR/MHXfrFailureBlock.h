// The block a request's failure reaches: a transfer that failed, or a request
// that could not be built. Every request takes one, and none can be left out:
// nullptr, `{}` and plain function pointers do not compile, and an empty
// std::function throws when it is made into one.
#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

namespace net {
struct NetError;
}

class MHXfrFailureBlock {
 public:
  using Function = std::function<void(const net::NetError& error)>;

  // A lambda, or a std::function that holds one (an empty one throws
  // std::invalid_argument).
  template <typename Callable>
  requires(std::is_class_v<std::remove_cvref_t<Callable>> &&
           !std::same_as<std::remove_cvref_t<Callable>, MHXfrFailureBlock> &&
           std::invocable<Callable&, const net::NetError&>) MHXfrFailureBlock(Callable&& callable)
      : _function(std::forward<Callable>(callable)) {
    requireFunction();
  }
  MHXfrFailureBlock() = delete;
  MHXfrFailureBlock(std::nullptr_t) = delete;
  MHXfrFailureBlock(const MHXfrFailureBlock&) = default;
  MHXfrFailureBlock& operator=(const MHXfrFailureBlock&) = default;
  // A block moved from lets go of what it held (a wait under the spinner,
  // a screen) and does nothing when called.
  MHXfrFailureBlock(MHXfrFailureBlock&& other) noexcept : _function(std::exchange(other._function, doNothing())) {}
  MHXfrFailureBlock& operator=(MHXfrFailureBlock&& other) noexcept {
    if (this != &other) _function = std::exchange(other._function, doNothing());
    return *this;
  }

  // For a request sent in the background: nothing on screen waits for its
  // reply (a statistic, a read mark, a preload), so its failure needs no
  // answer. Saying so here keeps it from passing for a forgotten one.
  static MHXfrFailureBlock nothingWaits();

  void operator()(const net::NetError& error) const { _function(error); }

 private:
  static Function doNothing();
  void requireFunction() const;

  Function _function;
};
