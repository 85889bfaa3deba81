// The process-wide count of running transfers goes back to where it was
// however a transfer ends: answered, cancelled, or its session destroyed.
#include <gtest/gtest.h>

#include "NetFixture.h"
#include "platform/net/TransfersInFlight.h"

namespace net {
namespace {

class TransfersInFlightTest : public NetFixture {};

TEST_F(TransfersInFlightTest, CountsTransfersUntilTheyEndWhateverEndsThem) {
  server.reply("/hang", ScriptedReply::html("late").neverAnswering());
  server.reply("/page", ScriptedReply::html("page"));
  const int before = transfersInFlight();

  auto session = HttpSession::create();
  ASSERT_TRUE(send(session, Request(server.url("/page"))).has_value());
  EXPECT_EQ(transfersInFlight(), before);

  auto cancelled = session->dataTask(Request(server.url("/hang")), [](const Reply&) {});
  auto kept = session->dataTask(Request(server.url("/hang?2")), [](const Reply&) {});
  cancelled->resume();
  kept->resume();
  ASSERT_TRUE(runUntil([&] { return server.requestCount("/hang") == 2; }));
  EXPECT_EQ(transfersInFlight(), before + 2);

  cancelled->cancel();
  drain();
  EXPECT_EQ(transfersInFlight(), before + 1);

  session.reset();
  EXPECT_EQ(transfersInFlight(), before);
}

}  // namespace
}  // namespace net
