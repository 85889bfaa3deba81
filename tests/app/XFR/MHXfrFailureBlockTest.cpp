// A request cannot be made without a failure path: the block's type refuses
// nullptr, `{}` and function pointers at compile time, and an empty
// std::function when the request is made.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>

#include "app/XFR/MHXfrFailureBlock.h"
#include "platform/net/NetError.h"

namespace {

// Decides at compile time which arguments can become a failure block, then runs blocks to see who
// owns the wrapped function after a move and what an empty one leads to. No server or main loop
// takes part: each NetError is built by hand and passed straight to the block.
void plainFunction(const net::NetError&) {}

static_assert(!std::is_constructible_v<MHXfrFailureBlock, std::nullptr_t>);
static_assert(!std::is_default_constructible_v<MHXfrFailureBlock>);
static_assert(!std::is_convertible_v<std::nullptr_t, MHXfrFailureBlock>);
// plainFunction has the right signature, so it is the pointer type itself that is refused, not a
// mismatch of arguments.
static_assert(!std::is_constructible_v<MHXfrFailureBlock, decltype(&plainFunction)>);
static_assert(!std::is_constructible_v<MHXfrFailureBlock, std::function<void(int)>>);
static_assert(std::is_convertible_v<MHXfrFailureBlock::Function, MHXfrFailureBlock>);

TEST(MHXfrFailureBlock, AMoveTakesTheBlockAndLeavesOneThatHoldsNothing) {
  int calls = 0;
  auto held = std::make_shared<int>(0);
  MHXfrFailureBlock block([&calls, held](const net::NetError& error) { calls += error.statusCode; });
  held.reset();
  std::weak_ptr<int> watched;
  {
    auto kept = std::make_shared<int>(0);
    watched = kept;
    block = MHXfrFailureBlock([&calls, kept](const net::NetError& error) { calls += error.statusCode; });
  }
  MHXfrFailureBlock moved = std::move(block);
  net::NetError answered(net::NetErrorCode::Unknown, "http://127.0.0.1/x");
  answered.statusCode = 502;
  // Were the function still reachable here, the two calls would add up to 1004 instead of 502.
  block(answered);  // a block moved from runs nothing
  EXPECT_FALSE(watched.expired());
  moved(answered);
  EXPECT_EQ(calls, 502);
  // The block's function holds the last strong reference to kept, so the weak pointer expires as
  // soon as the assignment drops it.
  moved = MHXfrFailureBlock::nothingWaits();
  EXPECT_TRUE(watched.expired()) << "what the block held goes with it";
}

TEST(MHXfrFailureBlock, AnEmptyFunctionIsRefusedWhenTheRequestIsMade) {
  const MHXfrFailureBlock::Function empty;
  EXPECT_THROW(MHXfrFailureBlock{empty}, std::invalid_argument);
  const MHXfrFailureBlock::Function held = [](const net::NetError&) {};
  EXPECT_NO_THROW(MHXfrFailureBlock{held});
}

TEST(MHXfrFailureBlock, NothingWaitsIsABlockThatRuns) {
  const MHXfrFailureBlock block = MHXfrFailureBlock::nothingWaits();
  EXPECT_NO_THROW(block(net::NetError(net::NetErrorCode::TimedOut, "http://127.0.0.1/x")));
}

}  // namespace
