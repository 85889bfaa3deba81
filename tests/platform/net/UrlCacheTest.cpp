/*
 * Stores HTTP replies in memory and on disk, and checks what can be found again, when a stored
 * reply is still fresh, and how a session's cache policy chooses between the store and the server.
 * Files are written later, on a queue, while lookups see a change at once; tests that touch the
 * files therefore wait for pending writes first. Cache objects on one folder share their contents.
 * The policy tests put a session in front of the store and count the requests that reach a local
 * server.
 */
#include "platform/net/UrlCache.h"

#include <gtest/gtest.h>

#include <atomic>

#include "NetFixture.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Sandbox.h"
#include "platform/net/HttpSession.h"

namespace net {
namespace {

using foundation::FileManager;

// Builds a 200 reply as the store keeps it. storedAt is in seconds and is what the freshness tests
// measure age from.
CachedResponse replyOf(const std::string& url, std::string body, HeaderFields headers = {}, double storedAt = 0) {
  CachedResponse cached;
  cached.response.url = url;
  cached.response.statusCode = 200;
  cached.response.headers = std::move(headers);
  cached.data = std::move(body);
  cached.storedAt = storedAt;
  return cached;
}

class UrlCacheTest : public NetFixture {};

TEST_F(UrlCacheTest, StoresAndFindsRepliesOnDiskUnderLibraryCaches) {
  // The sizes are the memory capacity, 1 MiB, and the disk capacity, 10 MiB. A bare folder name is
  // placed under the caches directory.
  auto cache = UrlCache::create(1 << 20, 10 << 20, "com.brimel.general.imagedownloader");
  EXPECT_EQ(cache->diskPath(), foundation::Sandbox::cachesDirectory() / "com.brimel.general.imagedownloader");
  Request request("http://img/a.jpg");
  cache->storeCachedResponse(replyOf(request.url, "jpeg bytes", {{"Content-Type", "image/jpeg"}}, 5), request);

  auto found = cache->cachedResponse(request);
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->data, "jpeg bytes");
  EXPECT_EQ(found->response.mimeType(), "image/jpeg");
  EXPECT_EQ(found->storedAt, 5);
  EXPECT_FALSE(cache->cachedResponse(Request("http://img/b.jpg")).has_value());
  // The same URL with another method must miss, so a POST is not answered with the stored GET.
  EXPECT_FALSE(cache->cachedResponse(Request("http://img/a.jpg", "POST")).has_value());

  // A new store on the same folder reads what the old one wrote.
  std::filesystem::path folder = cache->diskPath();
  // Writes are delayed, so they must finish before the folder is opened again; the second cache is
  // there to show that the file itself is enough.
  cache->waitForPendingWrites();
  cache.reset();
  auto reopened = UrlCache::create(1 << 20, 10 << 20, folder);
  auto again = reopened->cachedResponse(request);
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(again->data, "jpeg bytes");
  // Header names are matched without regard to case, even after being read back from disk.
  EXPECT_EQ(again->response.header("content-type"), "image/jpeg");
}

TEST_F(UrlCacheTest, CacheObjectsOnOneFolderShareTheStore) {
  auto first = UrlCache::create(1 << 20, 10 << 20, "shared");
  auto second = UrlCache::create(1 << 20, 10 << 20, "shared");
  EXPECT_EQ(first->currentDiskUsage(), 0u);
  Request request("http://img/page.jpg");
  first->storeCachedResponse(replyOf(request.url, std::string(4000, 'p')), request);
  EXPECT_TRUE(second->cachedResponse(request).has_value());
  std::uint64_t usage = second->currentDiskUsage();
  // More than the 4000 bytes of the body, because the entry also holds the response's head. The
  // next check demands that the count equals the real size of the files.
  EXPECT_GT(usage, 4000u);
  EXPECT_EQ(usage, FileManager::folderSize(first->diskPath()).value_or(0));

  second->removeAllCachedResponses();
  EXPECT_FALSE(first->cachedResponse(request).has_value());
  EXPECT_EQ(first->currentDiskUsage(), 0u);
  // Emptying through one object must also clear the memory that the other one answers from.
  EXPECT_EQ(first->currentMemoryUsage(), 0u);
}

TEST_F(UrlCacheTest, KeepsTheDiskWithinCapacityDroppingTheLeastRecentlyUsed) {
  // A memory capacity of 0 leaves the disk as the place to answer from. The 32 bodies of 4000
  // bytes make 128,000 bytes against a capacity of 102,400, so some entries must go.
  auto cache = UrlCache::create(0, 100 * 1024, "bounded");
  auto request = [](int i) { return Request("http://img/" + std::to_string(i)); };
  for (int i = 0; i < 32; ++i) {
    cache->storeCachedResponse(replyOf(request(i).url, std::string(4000, static_cast<char>('a' + i % 26))), request(i));
    // At this point 21 bodies take 84,000 bytes, still below the capacity, so entry 0 is present.
    // Looking it up makes it recently used, which leaves entry 1 as the oldest and the first to be
    // dropped.
    if (i == 20) {
      EXPECT_TRUE(cache->cachedResponse(request(0)).has_value());  // used again: kept longer
    }
  }
  EXPECT_LE(cache->currentDiskUsage(), 100u * 1024);
  // The lower bound keeps eviction from clearing far more than it needs to.
  EXPECT_GT(cache->currentDiskUsage(), 80u * 1024);
  EXPECT_TRUE(cache->cachedResponse(request(31)).has_value());
  EXPECT_TRUE(cache->cachedResponse(request(0)).has_value());
  EXPECT_FALSE(cache->cachedResponse(request(1)).has_value());

  // A reply above a twentieth of the capacity is not kept.
  cache->storeCachedResponse(replyOf("http://img/big", std::string(6000, 'b')), Request("http://img/big"));
  EXPECT_FALSE(cache->cachedResponse(Request("http://img/big")).has_value());
}

TEST_F(UrlCacheTest, ABrokenFileIsAMissAndGoesAway) {
  // With no memory capacity the lookup has to read the damaged file instead of answering from a
  // copy in memory.
  auto cache = UrlCache::create(0, 1 << 20, "broken");
  Request request("http://img/x");
  cache->storeCachedResponse(replyOf(request.url, "good"), request);
  // The file must exist before it can be overwritten, and a write still waiting could replace the
  // garbage with the good entry.
  cache->waitForPendingWrites();
  auto names = FileManager::contentsOfDirectory(cache->diskPath());
  ASSERT_TRUE(names && names->size() == 1);
  ASSERT_TRUE(FileManager::writeAtomically(cache->diskPath() / names->front(), "garbage"));
  EXPECT_FALSE(cache->cachedResponse(request).has_value());
  // The failed lookup also removes the file and takes its size off the count, so a broken entry
  // does not use up capacity.
  EXPECT_EQ(cache->currentDiskUsage(), 0u);
}

TEST_F(UrlCacheTest, AnEntryCutShortIsAMiss) {
  auto cache = UrlCache::create(0, 1 << 20, "cut");
  Request request("http://img/y");
  cache->storeCachedResponse(replyOf(request.url, "whole body"), request);
  cache->waitForPendingWrites();
  auto names = FileManager::contentsOfDirectory(cache->diskPath());
  ASSERT_TRUE(names && names->size() == 1);
  const std::filesystem::path file = cache->diskPath() / names->front();
  const std::string bytes = FileManager::readFile(file).value_or("");
  // The start of the file stays intact and only three bytes are missing at the end, so the store
  // must notice the length and not hand out a shortened body.
  ASSERT_TRUE(FileManager::writeAtomically(file, bytes.substr(0, bytes.size() - 3)));
  EXPECT_FALSE(cache->cachedResponse(request).has_value());
  EXPECT_EQ(cache->currentDiskUsage(), 0u);
}

// The file is written on the store's own queue; until then the reply is found
// as stored, and whatever came later wins over the write.
TEST_F(UrlCacheTest, WritesFilesOffTheCallerInTheOrderOfTheChanges) {
  auto cache = UrlCache::create(0, 1 << 20, "later");
  // Lists the files actually on disk; a folder that cannot be read counts as empty.
  const auto files = [&] { return FileManager::contentsOfDirectory(cache->diskPath()).value_or(std::vector<std::string>{}); };
  const Request first("http://img/1"), second("http://img/2"), third("http://img/3");
  cache->storeCachedResponse(replyOf(first.url, "one"), first);
  EXPECT_EQ(files().size(), 0u) << "nothing written on the caller";
  auto found = cache->cachedResponse(first);
  ASSERT_TRUE(found.has_value()) << "found while its write waits";
  EXPECT_EQ(found->data, "one");

  cache->storeCachedResponse(replyOf(first.url, "one again"), first);  // replaces the waiting write
  cache->storeCachedResponse(replyOf(second.url, "two"), second);
  cache->removeCachedResponse(second);                                 // wins over its waiting write
  EXPECT_FALSE(cache->cachedResponse(second).has_value());
  // Runs the queued writes. Three stores and one removal leave a single file, holding the latest
  // body for the first URL.
  executor().runAll();
  EXPECT_EQ(files().size(), 1u);
  EXPECT_EQ(cache->cachedResponse(first)->data, "one again");
  EXPECT_FALSE(cache->cachedResponse(second).has_value());

  cache->storeCachedResponse(replyOf(third.url, "three"), third);
  cache->removeAllCachedResponses();  // wins over the waiting write too
  EXPECT_FALSE(cache->cachedResponse(third).has_value());
  executor().runAll();
  EXPECT_EQ(files().size(), 0u);
  EXPECT_EQ(cache->currentDiskUsage(), 0u);

  // A reply too large for the disk leaves no older entry behind, at once.
  cache->storeCachedResponse(replyOf(first.url, "small"), first);
  // Puts the small entry on disk first, so the next store has an older file to remove.
  cache->waitForPendingWrites();
  // A twentieth of this 1 MiB capacity is about 52,428 bytes, so a body of 60,000 cannot be kept.
  // The older entry must go as well, or the lookup would return a reply that has been superseded.
  cache->storeCachedResponse(replyOf(first.url, std::string(60'000, 'b')), first);
  EXPECT_FALSE(cache->cachedResponse(first).has_value());
  EXPECT_EQ(files().size(), 0u);

  // Near a twentieth of the capacity (5120 bytes here), the entry's whole
  // size decides, head included.
  auto edge = UrlCache::create(0, 100 * 1024, "edge");
  const Request fits("http://img/fits"), over("http://img/over");
  // A body of 4950 bytes leaves 170 for the head and fits. The 5100 bytes of the next one are
  // below 5120 by themselves, but the head takes the entry over the limit.
  edge->storeCachedResponse(replyOf(fits.url, std::string(4950, 'f')), fits);
  edge->storeCachedResponse(replyOf(over.url, std::string(5100, 'o')), over);
  edge->waitForPendingWrites();
  EXPECT_TRUE(edge->cachedResponse(fits).has_value());
  EXPECT_FALSE(edge->cachedResponse(over).has_value());
}

TEST_F(UrlCacheTest, FreshnessFollowsCacheControlAndExpires) {
  struct Case {
    const char* name;
    HeaderFields headers;
    double age;
    bool fresh;
  };
  // This is 14 Nov 2023 22:13:20 GMT. The Expires date at 22:20:00 lies 400 seconds ahead, so a
  // reply aged 10 is fresh; the one at 22:00:00 was already past when stored.
  const double stored = 1'700'000'000;
  // max-age is an exclusive bound: with 60, an age of 59 is fresh and 60 is not. no-cache wins
  // over a max-age beside it, and a reply with neither header is stale even at age 0.
  const Case cases[] = {
      {"max-age inside", {{"Cache-Control", "public, max-age=60"}}, 59, true},
      {"max-age passed", {{"Cache-Control", "max-age=60"}}, 60, false},
      {"no-cache", {{"Cache-Control", "no-cache, max-age=600"}}, 1, false},
      {"expires ahead", {{"Expires", "Tue, 14 Nov 2023 22:20:00 GMT"}}, 10, true},   // 1700000400
      {"expires behind", {{"Expires", "Tue, 14 Nov 2023 22:00:00 GMT"}}, 10, false},
      {"nothing", {}, 0, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UrlCache::isFresh(replyOf("u", "", c.headers, stored), stored + c.age), c.fresh) << c.name;
  }
  // The plain GET with a 200 is the accepted case; each check after it changes one thing, the
  // method, no-store or the status, and must be refused.
  Response ok;
  ok.statusCode = 200;
  EXPECT_TRUE(UrlCache::isStorable(Request("u"), ok));
  EXPECT_FALSE(UrlCache::isStorable(Request("u", "POST"), ok));
  Response noStore = ok;
  noStore.headers.set("Cache-Control", "no-store");
  EXPECT_FALSE(UrlCache::isStorable(Request("u"), noStore));
  Response notFound = ok;
  notFound.statusCode = 404;
  EXPECT_FALSE(UrlCache::isStorable(Request("u"), notFound));
}

// The session's cache policies over a real server.
class UrlCachePolicyTest : public NetFixture {
 protected:
  // Sessions made here share the fixture's cache, so a test can look into the store directly or
  // compare two policies over the same entries.
  std::shared_ptr<HttpSession> sessionWith(CachePolicy policy) {
    SessionConfiguration configuration;
    configuration.urlCache = cache;
    configuration.requestCachePolicy = policy;
    return HttpSession::create(configuration);
  }
  std::shared_ptr<UrlCache> cache = UrlCache::create(1 << 20, 10 << 20, "policy");
};

TEST_F(UrlCachePolicyTest, ReturnCacheDataElseLoadAnswersFromTheStoreOnALaterTurn) {
  server.reply("/img", ScriptedReply::bytes("picture", "image/png"));
  auto session = sessionWith(CachePolicy::ReturnCacheDataElseLoad);
  auto first = send(session, Request(server.url("/img")));
  ASSERT_TRUE(first && first->ok());
  EXPECT_EQ(server.requestCount("/img"), 1u);

  bool answered = false;
  Reply reply;
  // The task is started by hand because send() runs the loop until the reply is there, which would
  // hide whether the completion was called inside resume().
  auto task = session->dataTask(Request(server.url("/img")), [&](const Reply& r) {
    answered = true;
    reply = r;
  });
  task->resume();
  EXPECT_FALSE(answered);
  drain();
  EXPECT_TRUE(answered);
  EXPECT_EQ(reply.data, "picture");
  EXPECT_EQ(reply.response.mimeType(), "image/png");
  EXPECT_EQ(server.requestCount("/img"), 1u);
}

TEST_F(UrlCachePolicyTest, ProtocolPolicyRevalidatesStaleRepliesWithTheirValidator) {
  std::atomic<int> served = 0;
  server.route("/list").handle([&served](const testsupport::RecordedRequest& request) {
    // A matching validator returns before the counter, so served counts full replies only. The 304
    // carries its own max-age, which gives the stored reply a new period of freshness.
    if (request.header("If-None-Match") == "\"v1\"") return ScriptedReply::empty(304).withHeader("Cache-Control", "max-age=60");
    ++served;
    return ScriptedReply::html("list v1").withHeader("ETag", "\"v1\"").withHeader("Cache-Control", "max-age=60");
  });
  auto session = sessionWith(CachePolicy::UseProtocolCachePolicy);
  ASSERT_EQ(send(session, Request(server.url("/list")))->data, "list v1");
  ASSERT_EQ(send(session, Request(server.url("/list")))->data, "list v1");
  EXPECT_EQ(server.requestCount("/list"), 1u);  // fresh for 60 s

  // One second past the 60 allowed, so the next request has to ask the server again.
  clock().advance(61);
  auto revalidated = send(session, Request(server.url("/list")));
  ASSERT_TRUE(revalidated && revalidated->ok());
  EXPECT_EQ(revalidated->data, "list v1");
  // The caller sees the stored body with its 200; the 304 stays between the session and the
  // server.
  EXPECT_EQ(revalidated->response.statusCode, 200);
  EXPECT_EQ(server.requestCount("/list"), 2u);
  EXPECT_EQ(served, 1);
  EXPECT_EQ(send(session, Request(server.url("/list")))->data, "list v1");
  EXPECT_EQ(server.requestCount("/list"), 2u);  // fresh again after the 304
}

TEST_F(UrlCachePolicyTest, ReloadIgnoresTheStoreAndRefusedRepliesAreNotStored) {
  server.replies("/a", {ScriptedReply::html("one", 500), ScriptedReply::html("two"), ScriptedReply::html("three")});
  auto reload = sessionWith(CachePolicy::ReloadIgnoringLocalCacheData);
  // The 500 must not enter the store, or a policy that reads from it could later repeat the
  // failure as an answer.
  EXPECT_FALSE(send(reload, Request(server.url("/a")))->ok());
  EXPECT_FALSE(cache->cachedResponse(Request(server.url("/a"))).has_value());
  EXPECT_EQ(send(reload, Request(server.url("/a")))->data, "two");
  // "two" was just stored, yet the server is asked again. This policy skips reading the store but
  // still writes to it, so the next check finds "three" there.
  EXPECT_EQ(send(reload, Request(server.url("/a")))->data, "three");
  EXPECT_EQ(cache->cachedResponse(Request(server.url("/a")))->data, "three");

  // With nothing stored, this policy reports an error instead of loading, and the request count
  // confirms that the server was not contacted.
  auto offline = sessionWith(CachePolicy::ReturnCacheDataDontLoad);
  auto missing = send(offline, Request(server.url("/never")));
  ASSERT_TRUE(missing && missing->error);
  EXPECT_EQ(missing->error->code, NetErrorCode::ResourceUnavailable);
  EXPECT_EQ(server.requestCount("/never"), 0u);
}

}  // namespace
}  // namespace net
