// A request cannot be made without a failure path: the block's type refuses
// nullptr, `{}` and function pointers at compile time, and an empty
// std::function when the request is made.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <type_traits>

#include "app/XFR/MHXfrFailureBlock.h"
#include "platform/net/NetError.h"

namespace {

void plainFunction(const net::NetError&) {}

static_assert(!std::is_constructible_v<MHXfrFailureBlock, std::nullptr_t>);
static_assert(!std::is_default_constructible_v<MHXfrFailureBlock>);
static_assert(!std::is_convertible_v<std::nullptr_t, MHXfrFailureBlock>);
static_assert(!std::is_constructible_v<MHXfrFailureBlock, decltype(&plainFunction)>);
static_assert(!std::is_constructible_v<MHXfrFailureBlock, std::function<void(int)>>);
static_assert(std::is_convertible_v<MHXfrFailureBlock::Function, MHXfrFailureBlock>);

TEST(MHXfrFailureBlock, RunsTheBlockItWasMadeOfAlsoAfterAMove) {
  int calls = 0;
  MHXfrFailureBlock block([&calls](const net::NetError& error) { calls += error.statusCode; });
  MHXfrFailureBlock moved = std::move(block);
  moved(net::NetError(net::NetErrorCode::Unknown, "http://127.0.0.1/x"));
  net::NetError answered(net::NetErrorCode::Unknown, "http://127.0.0.1/x");
  answered.statusCode = 502;
  block(answered);  // a block moved from still runs
  EXPECT_EQ(calls, 502);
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
