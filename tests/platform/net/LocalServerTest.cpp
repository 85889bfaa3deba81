// The test server itself: what the request-layer tests rely on.
#include "testing/LocalServer.h"

#include <gtest/gtest.h>

#include "NetFixture.h"

namespace {

using testsupport::LocalServer;
using testsupport::RecordedRequest;
using testsupport::ScriptedReply;

// Returns the first value whose name matches exactly, case included, or an empty string when there
// is none. A missing header and an empty one look the same, so "" in the table below stands for a
// reply without Content-Range.
std::string header(const ScriptedReply& reply, const std::string& name) {
  for (const auto& [key, value] : reply.headers) {
    if (key == name) return value;
  }
  return {};
}

TEST(LocalServerFileTest, AnswersSingleByteRanges) {
  const std::string bytes = "0123456789";
  struct Case {
    const char* range;
    int status;
    std::string body;
    std::string contentRange;
  };
  // Offsets are zero-based and inclusive over ten bytes. "bytes=-2" means the last two, so 8 to 9;
  // "bytes=8-99" is cut at the last byte; "bytes=10-" starts at the length itself, so there is
  // nothing to serve and the answer is 416. Two ranges at once, or a unit other than bytes, give
  // the whole body with 200.
  const Case cases[] = {
      {"", 200, bytes, ""},
      {"bytes=0-3", 206, "0123", "bytes 0-3/10"},
      {"bytes=4-", 206, "456789", "bytes 4-9/10"},
      {"bytes=-2", 206, "89", "bytes 8-9/10"},
      {"bytes=8-99", 206, "89", "bytes 8-9/10"},
      {"bytes=10-", 416, "", "bytes */10"},
      {"bytes=1-2,4-5", 200, bytes, ""},
      {"lines=1-2", 200, bytes, ""},
  };
  for (const auto& c : cases) {
    RecordedRequest request;
    request.method = "GET";
    if (*c.range) request.headers.emplace_back("Range", c.range);
    ScriptedReply reply = LocalServer::fileReply(bytes, request, "text/plain");
    EXPECT_EQ(reply.status, c.status) << c.range;
    EXPECT_EQ(reply.body, c.body) << c.range;
    EXPECT_EQ(header(reply, "Content-Range"), c.contentRange) << c.range;
  }
  RecordedRequest stale;
  // The range holds only while If-Range names the current ETag. "other" does not, so the whole
  // file comes back; the tag taken from a plain reply below does, so the range is served.
  stale.headers = {{"Range", "bytes=4-"}, {"If-Range", "\"other\""}};
  EXPECT_EQ(LocalServer::fileReply(bytes, stale, "text/plain").status, 200);
  RecordedRequest same;
  same.headers = {{"Range", "bytes=4-"}, {"If-Range", header(LocalServer::fileReply(bytes, {}, ""), "ETag")}};
  EXPECT_EQ(LocalServer::fileReply(bytes, same, "text/plain").status, 206);
}

class LocalServerTest : public NetFixture {};

TEST_F(LocalServerTest, RoutesByPathPrefixMethodAndQuery) {
  // The wildcard is added first, yet it gives way when a narrower route matches: c=Book gets
  // "book" whatever a is, while c=User falls back to "any app".
  server.route("/app/*").reply(ScriptedReply::html("any app"));
  server.route("/app/").query("c", "Book").reply(ScriptedReply::html("book"));
  server.route("/app/").method("POST").reply(ScriptedReply::html("posted"));
  auto session = net::HttpSession::create();
  EXPECT_EQ(send(session, net::Request(server.url("/app/?c=Book&a=x")))->data, "book");
  EXPECT_EQ(send(session, net::Request(server.url("/app/?c=User")))->data, "any app");
  EXPECT_EQ(send(session, net::Request(server.url("/app/deeper")))->data, "any app");
  EXPECT_EQ(send(session, net::Request(server.url("/app/?c=Book"), "POST"))->data, "posted");
  auto missing = send(session, net::Request(server.url("/elsewhere")));
  EXPECT_EQ(missing->response.statusCode, 404);
  EXPECT_EQ(missing->data, "no route");
  EXPECT_EQ(server.requestCount(), 5u);
  // Two GETs and the POST: /app/deeper is a different path and is not counted here, though the
  // total above includes it and the unrouted request. Sequence numbers start at 0, so the fifth
  // request has 4.
  EXPECT_EQ(server.requests("/app/").size(), 3u);
  EXPECT_EQ(server.requests()[4].sequence, 4u);
}

TEST_F(LocalServerTest, RecordsDecodedQueryItemsAndTheRawTarget) {
  server.reply("/q", ScriptedReply::text("ok"));
  auto session = net::HttpSession::create();
  send(session, net::Request(server.url("/q?name=%E5%A5%BD+x&flag&a%5B%5D=1&a%5B%5D=2")));
  auto recorded = server.lastRequest("/q");
  EXPECT_EQ(recorded.target, "/q?name=%E5%A5%BD+x&flag&a%5B%5D=1&a%5B%5D=2");
  EXPECT_EQ(recorded.query, "name=%E5%A5%BD+x&flag&a%5B%5D=1&a%5B%5D=2");
  EXPECT_EQ(recorded.param("name"), "好 x");
  // A name without "=" still makes an item, which is why the list below has four entries and the
  // two a[] items sit at 2 and 3.
  EXPECT_TRUE(recorded.hasParam("flag"));
  ASSERT_EQ(recorded.queryItems.size(), 4u);
  EXPECT_EQ(recorded.queryItems[2], (std::pair<std::string, std::string>{"a[]", "1"}));
  EXPECT_EQ(recorded.queryItems[3], (std::pair<std::string, std::string>{"a[]", "2"}));
}

TEST_F(LocalServerTest, RepliesInTurnThenRepeatsTheLast) {
  server.replies("/seq", {ScriptedReply::text("1"), ScriptedReply::text("2", 503)});
  auto session = net::HttpSession::create();
  EXPECT_EQ(send(session, net::Request(server.url("/seq")))->data, "1");
  EXPECT_EQ(send(session, net::Request(server.url("/seq")))->response.statusCode, 503);
  EXPECT_EQ(send(session, net::Request(server.url("/seq")))->response.statusCode, 503);
}

TEST_F(LocalServerTest, HoldsRequestsUntilReleasedAndCountsThemInFlight) {
  server.route("/held").hold().reply(ScriptedReply::text("go"));
  auto session = net::HttpSession::create();
  int done = 0;
  for (int i = 0; i < 3; ++i) {
    session->get(server.url("/held"), foundation::Value(), [&](const net::Reply&) { ++done; });
  }
  // Waits until the server really holds all three; checking the counts straight after the sends
  // would race with their arrival.
  ASSERT_TRUE(runUntil([&] { return server.heldCount("/held") == 3; }));
  EXPECT_EQ(server.inFlight(), 3u);
  server.release("/held", 2);
  ASSERT_TRUE(runUntil([&] { return done == 2; }));
  EXPECT_EQ(server.heldCount(), 1u);
  server.release();
  ASSERT_TRUE(runUntil([&] { return done == 3; }));
  EXPECT_EQ(server.inFlight(), 0u);
  // The peak stays at 3 after the current count has gone back to 0.
  EXPECT_EQ(server.maxInFlight(), 3u);
}

}  // namespace
