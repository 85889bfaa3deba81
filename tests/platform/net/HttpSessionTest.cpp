/*
 * Runs HttpSession against a local scripted server and checks both ends: what the server recorded
 * and what the completion was told. A test scripts replies by path, creates a session from a
 * configuration, starts a task and turns the run loop until the completion has stored its result.
 * Tasks made by dataTask(), the upload calls and downloadTask() wait for resume(), while get(),
 * post() and postMultipart() start by themselves. Time-out tests move the fixture's clock with
 * advance(), except the last one, which sets up its own loop on the system clock. Results are
 * captured by reference, so they are declared before the loop is turned.
 */
#include "platform/net/HttpSession.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <netinet/in.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <set>

#include "NetFixture.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/CookieStorage.h"
#include "platform/net/MultipartFormData.h"
#include "platform/net/UrlCache.h"

namespace net {
namespace {

using foundation::Value;

// Adds to NetFixture the configuration that most tests here start from. A test changes its own
// copy before creating a session, for example to set a length limit or an executor.
class HttpSessionTest : public NetFixture {
 protected:
  // The app's engine settings: 15 s, its User-Agent, only text/html accepted.
  SessionConfiguration engineConfiguration() {
    SessionConfiguration configuration;
    configuration.timeoutIntervalForRequest = 15;
    configuration.additionalHeaders.set("User-Agent", "brimel.test/1.0/10/Model/System 1.0/Model/ABC/maker");
    // With this set, a non-empty reply of another type fails with UnacceptableContentType, so
    // tests that are not about types answer with html().
    configuration.acceptableContentTypes = std::set<std::string>{"text/html"};
    // Created anew on each call, so sessions share cookies when they are made from the same
    // configuration object, not merely because both came from this method.
    configuration.cookieStorage = CookieStorage::create();
    return configuration;
  }
};

// The query already in the URL keeps its order, c before a, and the parameters follow it sorted by
// key: start comes before userid although userid was given first.
TEST_F(HttpSessionTest, GetAppendsSortedParametersToAnExistingQuery) {
  server.reply("/app/", ScriptedReply::html("{\"code\":0}"));
  auto session = HttpSession::create(engineConfiguration());
  std::optional<Reply> result;
  session->get(server.url("/app/?c=Book&a=list"), Value{{"userid", "5"}, {"start", "20"}},
               [&](const Reply& reply) { result = reply; });
  // An ASSERT rather than an EXPECT, because the lines below dereference the optional and must not
  // run when no reply came.
  ASSERT_TRUE(runUntil([&] { return result.has_value(); }));

  EXPECT_TRUE(result->ok());
  EXPECT_EQ(result->data, "{\"code\":0}");
  EXPECT_EQ(result->response.statusCode, 200);
  EXPECT_EQ(result->response.mimeType(), "text/html");
  auto recorded = server.lastRequest("/app/");
  EXPECT_EQ(recorded.method, "GET");
  EXPECT_EQ(recorded.target, "/app/?c=Book&a=list&start=20&userid=5");
  EXPECT_EQ(recorded.header("User-Agent"), "brimel.test/1.0/10/Model/System 1.0/Model/ABC/maker");
  EXPECT_FALSE(recorded.hasHeader("Expect"));
}

// The limit is inclusive: 65536 bytes pass and 65537 fail. A refusal has to come while the body is
// still arriving, and it leaves neither partial data nor a cache entry behind.
TEST_F(HttpSessionTest, AReplyLongerThanTheLimitFailsAsSoonAsItPassesIt) {
  constexpr std::int64_t kLimit = 64 * 1024;
  const std::string longBody(1024 * 1024, 'x');
  const std::string fitting(static_cast<std::size_t>(kLimit), 'y');
  struct Case {
    const char* name;
    ScriptedReply reply;
    bool refused;
  };
  // A chunked reply carries no Content-Length, so nothing but counting the bytes as they arrive
  // can stop it. The chunked reply of exactly the limit shows that the counting does not refuse
  // one byte too early.
  const Case cases[] = {
      {"announced", ScriptedReply::html(longBody), true},
      {"chunked", ScriptedReply::html(longBody).inChunks(), true},
      {"exactly-the-limit", ScriptedReply::html(fitting).inChunks(), false},
      {"one-byte-over", ScriptedReply::html(fitting + "z"), true},
  };
  SessionConfiguration configuration = engineConfiguration();
  configuration.maximumDataLength = kLimit;
  configuration.urlCache = UrlCache::create(8 << 20, 64 << 20, "limit");
  auto session = HttpSession::create(configuration);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = std::string("/") + c.name;
    // The max-age makes the reply one that a cache may keep, so a missing entry below points to
    // the refusal and not to the reply's own headers.
    server.reply(path, c.reply.withHeader("Cache-Control", "max-age=600"));
    std::optional<Reply> result;
    // The task is kept, not just its completion, because the received byte count is read from it
    // afterwards.
    auto task = session->dataTask(Request(server.url(path)), [&](const Reply& reply) { result = reply; });
    task->resume();
    ASSERT_TRUE(runUntil([&] { return result.has_value(); }));
    if (!c.refused) {
      EXPECT_TRUE(result->ok());
      EXPECT_EQ(result->data.size(), fitting.size());
      continue;
    }
    ASSERT_TRUE(result->error.has_value());
    EXPECT_EQ(result->error->code, NetErrorCode::DataLengthExceedsMaximum);
    // The status line was a good one, so the error carries 200. The code, not the status, tells
    // why the reply was refused.
    EXPECT_EQ(result->error->statusCode, 200);
    // Unlike a reply refused for its status or type, which keeps its body, one that is too long
    // delivers no data at all.
    EXPECT_TRUE(result->data.empty());
    // Stopped at the limit (plus at most one read), not after taking it all.
    EXPECT_LE(task->countOfBytesReceived(), kLimit + 64 * 1024);
    EXPECT_FALSE(configuration.urlCache->cachedResponse(Request(server.url(path))).has_value())
        << "a refused reply is not stored";
  }

  // No limit: the long reply arrives whole.
  configuration.maximumDataLength = 0;
  auto unlimited = HttpSession::create(configuration);
  server.reply("/unlimited", ScriptedReply::html(longBody).inChunks());
  auto whole = send(unlimited, Request(server.url("/unlimited")));
  ASSERT_TRUE(whole.has_value());
  EXPECT_TRUE(whole->ok());
  EXPECT_EQ(whole->data.size(), longBody.size());
}

TEST_F(HttpSessionTest, AcceptsOnlySuccessStatusesAndAcceptedContentTypes) {
  struct Case {
    const char* name;
    ScriptedReply reply;
    std::optional<NetErrorCode> error;
  };
  // The status is judged before the type: the 404 with JSON breaks both rules and reports
  // BadServerResponse. The type matters only when there is a body, so an empty JSON reply passes,
  // and parameters such as the charset do not count against it.
  const Case cases[] = {
      {"html", ScriptedReply::html("{\"code\":0}"), std::nullopt},
      {"json", ScriptedReply::json("{\"code\":0}"), NetErrorCode::UnacceptableContentType},
      {"empty-json", ScriptedReply::json(""), std::nullopt},
      {"not-found-json", ScriptedReply::json("{\"code\":0}", 404), NetErrorCode::BadServerResponse},
      {"server-error", ScriptedReply::html("oops", 500), NetErrorCode::BadServerResponse},
      {"no-content", ScriptedReply::empty(204), std::nullopt},
      {"html-charset", ScriptedReply::bytes("x", "text/html; charset=utf-8"), std::nullopt},
  };
  auto session = HttpSession::create(engineConfiguration());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server.reply(std::string("/") + c.name, c.reply);
    auto reply = send(session, Request(server.url(std::string("/") + c.name)));
    ASSERT_TRUE(reply.has_value());
    if (c.error) {
      ASSERT_TRUE(reply->error.has_value());
      EXPECT_EQ(reply->error->code, *c.error);
      // The error names the status even when the type was at fault, so the refused JSON reply
      // still carries the status the server sent.
      EXPECT_EQ(reply->error->statusCode, c.reply.status);
      EXPECT_EQ(reply->data, c.reply.body);  // kept for logs
    } else {
      // The streamed description is evaluated only when the expectation fails, so the empty error
      // of a good reply is not dereferenced.
      EXPECT_TRUE(reply->ok()) << reply->error->description();
      EXPECT_EQ(reply->data, c.reply.body);
    }
  }
  // Built by hand, without a request: the text comes from the code and the status together, so the
  // status must be set before description() is asked.
  NetError notFound(NetErrorCode::BadServerResponse, "u");
  notFound.statusCode = 404;
  EXPECT_EQ(notFound.description(), "The server answered 404 (not found).");
}

// A type, a whole kind ("image/*") or a structured suffix ("*/*+json"); the
// reply's type comes without parameters and in lower case.
TEST(SessionConfigurationTest, AcceptedTypesMatchExactlyByKindOrBySuffix) {
  SessionConfiguration configuration;
  configuration.acceptableContentTypes = std::set<std::string>{"text/html", "image/*", "*/*+json"};
  const struct {
    const char* mimeType;
    bool accepted;
  } cases[] = {
      {"text/html", true},
      {"text/htmlx", false},
      {"image/webp", true},
      {"image", false},
      {"imagex/png", false},
      {"application/problem+json", true},
      {"text/x+json", true},
      {"application/+json", false},
      {"application/json", false},
      {"application/jsonx", false},
      {"application/problem+jsonx", false},
      {"+json", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(configuration.acceptsContentType(c.mimeType), c.accepted) << c.mimeType;
  // Having no set at all lifts the check, so any type passes. This is the state that reset()
  // leaves in the optional.
  configuration.acceptableContentTypes.reset();
  EXPECT_TRUE(configuration.acceptsContentType("anything/at-all"));
}

// The keys go in as userid, book_type, content and come out sorted as book_type, content, userid.
// The number 2 is sent as the text "2", and the ampersand and the Chinese characters arrive
// unescaped, since a multipart part holds raw bytes.
TEST_F(HttpSessionTest, PostSendsParametersAsMultipartPartsInKeyOrder) {
  server.reply("/post", ScriptedReply::html("ok"));
  auto session = HttpSession::create(engineConfiguration());
  std::optional<Reply> result;
  session->post(server.url("/post"), Value{{"userid", "9"}, {"book_type", 2}, {"content", "你好 a&b"}},
                [&](const Reply& reply) { result = reply; });
  ASSERT_TRUE(runUntil([&] { return result.has_value(); }));
  EXPECT_TRUE(result->ok());

  auto recorded = server.lastRequest("/post");
  EXPECT_EQ(recorded.method, "POST");
  // Searching from position 0 and expecting 0 tests for a prefix. The boundary after it is left
  // open, because the test does not fix its value.
  EXPECT_EQ(recorded.header("Content-Type").rfind("multipart/form-data; boundary=", 0), 0u);
  ASSERT_EQ(recorded.parts.size(), 3u);
  EXPECT_EQ(recorded.parts[0].name, "book_type");
  EXPECT_EQ(recorded.parts[0].content, "2");
  EXPECT_EQ(recorded.parts[1].name, "content");
  EXPECT_EQ(recorded.parts[1].content, "你好 a&b");
  EXPECT_EQ(recorded.parts[2].name, "userid");
  // A part with a file name would reach a server as an upload instead of a plain form field.
  EXPECT_FALSE(recorded.parts[2].hasFileName);
}

// An empty parameter object must not produce an empty multipart form. The POST still announces a
// length of 0, which tells the server that no body will follow.
TEST_F(HttpSessionTest, PostWithoutParametersHasNoBodyAndNoContentType) {
  server.reply("/post", ScriptedReply::html("ok"));
  auto session = HttpSession::create(engineConfiguration());
  std::optional<Reply> result;
  session->post(server.url("/post"), Value::object(), [&](const Reply& reply) { result = reply; });
  ASSERT_TRUE(runUntil([&] { return result.has_value(); }));
  auto recorded = server.lastRequest("/post");
  EXPECT_EQ(recorded.method, "POST");
  EXPECT_TRUE(recorded.body.empty());
  EXPECT_FALSE(recorded.hasHeader("Content-Type"));
  EXPECT_EQ(recorded.header("Content-Length"), "0");
}

TEST_F(HttpSessionTest, MultipartUploadSendsFilePartsAfterParametersWithProgress) {
  server.reply("/upload", ScriptedReply::html("{\"code\":0}"));
  auto session = HttpSession::create(engineConfiguration());
  std::string picture(300 * 1024, '\0');
  // Since 31 is odd, the low byte runs through all 256 values every 256 positions. The picture
  // therefore holds zero bytes, line breaks and bytes above 127, and any handling of it as text
  // would change it.
  for (std::size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<char>(i * 31);
  std::vector<std::pair<std::int64_t, std::int64_t>> progress;
  std::optional<Reply> result;
  // The parameters are written first and the callback then appends its file part, so uid precedes
  // userhead. The upload starts without resume(), and the returned task is used below for its byte
  // count.
  auto task = session->postMultipart(
      server.url("/upload"), Value{{"uid", "3"}},
      [&](MultipartFormData& form) { form.appendFilePart("userhead", "20240101.png", "application/octet-stream", picture); },
      [&](std::int64_t sent, std::int64_t total) { progress.emplace_back(sent, total); },
      [&](const Reply& reply) { result = reply; });
  ASSERT_TRUE(runUntil([&] { return result.has_value(); }));
  EXPECT_TRUE(result->ok());

  auto recorded = server.lastRequest("/upload");
  ASSERT_EQ(recorded.parts.size(), 2u);
  EXPECT_EQ(recorded.parts[0].name, "uid");
  EXPECT_EQ(recorded.parts[1].name, "userhead");
  EXPECT_EQ(recorded.parts[1].fileName, "20240101.png");
  EXPECT_EQ(recorded.parts[1].contentType, "application/octet-stream");
  EXPECT_EQ(recorded.parts[1].content, picture);

  ASSERT_FALSE(progress.empty());
  // Progress counts the whole multipart body, with its boundaries and part headers, not just the
  // 307200 bytes of the picture. The last report must have sent equal to total.
  EXPECT_EQ(progress.back().first, static_cast<std::int64_t>(recorded.body.size()));
  EXPECT_EQ(progress.back().second, static_cast<std::int64_t>(recorded.body.size()));
  // Reports may repeat a value but must not go back, hence the comparison that allows equality.
  for (std::size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i].first, progress[i - 1].first);
  EXPECT_EQ(task->countOfBytesSent(), static_cast<std::int64_t>(recorded.body.size()));
}

TEST_F(HttpSessionTest, UploadFromFileSendsTheFileAsTheBody) {
  server.reply("/put", ScriptedReply::text("stored"));
  // Created without engineConfiguration(), whose rule of accepting nothing but text/html would
  // otherwise apply to this text() reply.
  auto session = HttpSession::create();
  std::filesystem::path file = sandbox.path("body.bin");
  std::string bytes(70000, 'q');
  ASSERT_TRUE(foundation::FileManager::writeAtomically(file, bytes));
  std::optional<Reply> result;
  Request request(server.url("/put"), "PUT");
  request.setHeader("Content-Type", "application/octet-stream");
  auto task = session->uploadTaskFromFile(request, file, nullptr, [&](const Reply& reply) { result = reply; });
  task->resume();
  ASSERT_TRUE(runUntil([&] { return result.has_value(); }));
  EXPECT_TRUE(result->ok());
  EXPECT_EQ(server.lastRequest("/put").method, "PUT");
  EXPECT_EQ(server.lastRequest("/put").body, bytes);

  std::optional<Reply> missing;
  // A file that cannot be read does not stop the task from being made. The failure arrives through
  // the completion after resume(), the same way as a network error.
  auto failing = session->uploadTaskFromFile(request, sandbox.path("none.bin"), nullptr,
                                             [&](const Reply& reply) { missing = reply; });
  failing->resume();
  ASSERT_TRUE(runUntil([&] { return missing.has_value(); }));
  ASSERT_TRUE(missing->error.has_value());
  EXPECT_EQ(missing->error->code, NetErrorCode::CannotReadFile);
}

TEST_F(HttpSessionTest, TimesOutAfterFifteenSecondsWithoutAnswer) {
  server.reply("/hang", ScriptedReply::html("late").neverAnswering());
  // The default equals the engine's 15 seconds, which is why the session below needs no
  // configuration for this test.
  EXPECT_EQ(SessionConfiguration().timeoutIntervalForRequest, 15);
  auto session = HttpSession::create();
  std::optional<Reply> result;
  auto task = session->dataTask(Request(server.url("/hang")), [&](const Reply& reply) { result = reply; });
  task->resume();
  // The clock is moved only after the request has reached the server, so what times out is a
  // transfer waiting for its answer and not one still connecting.
  ASSERT_TRUE(runUntil([&] { return server.requestCount("/hang") == 1; }));

  // The two steps stand on either side of the deadline: 14.9 is short of 15, and 14.9 + 0.2 = 15.1
  // is past it. The result is read right after advance(), so advance() must also run the work that
  // fell due.
  advance(14.9);
  EXPECT_FALSE(result.has_value());
  advance(0.2);
  ASSERT_TRUE(result.has_value());
  ASSERT_TRUE(result->error.has_value());
  EXPECT_EQ(result->error->code, NetErrorCode::TimedOut);
  EXPECT_EQ(result->error->description(), "The request timed out.");
  EXPECT_EQ(task->state(), Task::State::Completed);
}

// One timer watches every transfer of a session: each still fails at its
// own deadline, however the transfers start and end around it.
TEST_F(HttpSessionTest, EachTransferTimesOutAtItsOwnDeadline) {
  server.reply("/hang", ScriptedReply::html("late").neverAnswering());
  server.reply("/quick", ScriptedReply::html("quick"));
  auto session = HttpSession::create(engineConfiguration());
  std::map<std::string, double> failedAt;
  // The name goes into the query, so the requests differ while the server still counts them all
  // under "/hang". Without a time-out of its own, a request falls back to the session's 15
  // seconds.
  auto start = [&](const std::string& name, std::optional<double> timeout) {
    Request request(server.url("/hang?" + name));
    request.timeoutInterval = timeout;
    // The name is captured by copy because start() returns long before the completion runs, and
    // its reference may be gone by then. Other failures are not recorded, so they show up below as
    // a missing entry.
    session->dataTask(request, [&, name](const Reply& reply) {
      if (reply.error && reply.error->code == NetErrorCode::TimedOut) failedAt[name] = now();
    })->resume();
  };
  const double t0 = now();
  ASSERT_TRUE(send(session, Request(server.url("/quick"))).has_value());  // arms the timer, then ends
  start("long", std::nullopt);                                           // due at 15
  start("short", 5.0);                                                   // due at 5, before the armed time
  ASSERT_TRUE(runUntil([&] { return server.requestCount("/hang") == 2; }));
  // Counted from t0, the steps land at 4.9, 5.1, 14.9, 15.1, 20.0 and 20.2. Each pair surrounds
  // one deadline: 5 for short, 15 for long and 20.1 for late, so a transfer that fails with its
  // neighbour is noticed.
  advance(4.9);
  EXPECT_TRUE(failedAt.empty());
  advance(0.2);
  ASSERT_EQ(failedAt.count("short"), 1u);
  // The clock is at about 5.1 when the step ends, so the failure may be noted up to 0.1 after its
  // deadline. The tolerance of 0.11 covers that and a little rounding.
  EXPECT_NEAR(failedAt["short"] - t0, 5.0, 0.11);
  start("late", std::nullopt);  // at 5.1: due at 20.1
  ASSERT_TRUE(runUntil([&] { return server.requestCount("/hang") == 3; }));
  advance(9.8);
  EXPECT_EQ(failedAt.count("long"), 0u);
  advance(0.2);
  ASSERT_EQ(failedAt.count("long"), 1u);
  EXPECT_EQ(failedAt.count("late"), 0u);
  advance(4.9);
  EXPECT_EQ(failedAt.count("late"), 0u);
  advance(0.2);
  ASSERT_EQ(failedAt.count("late"), 1u);
  EXPECT_NEAR(failedAt["late"] - t0, 20.1, 0.11);
}

TEST_F(HttpSessionTest, ProgressKeepsARequestAlive) {
  server.reply("/slow", ScriptedReply::html("x").withDelay(0.05));
  SessionConfiguration configuration = engineConfiguration();
  auto session = HttpSession::create(configuration);
  Request request(server.url("/slow"));
  request.timeoutInterval = 5;  // the request's own wins over the session's 15
  std::optional<Reply> result;
  auto task = session->dataTask(request, [&](const Reply& reply) { result = reply; });
  task->resume();
  ASSERT_TRUE(runUntil([&] { return server.requestCount("/slow") == 1; }));
  // Just inside the request's own 5 seconds, so the transfer must still be able to deliver its
  // reply. Moving past 5 here could end it with a time-out instead.
  advance(4.9);
  ASSERT_TRUE(runUntil([&] { return result.has_value(); }));
  EXPECT_TRUE(result->ok());
}

TEST_F(HttpSessionTest, CancelCompletesWithCancelledOnALaterTurn) {
  server.reply("/hang", ScriptedReply::html("late").neverAnswering());
  auto session = HttpSession::create(engineConfiguration());
  std::vector<NetErrorCode> outcomes;
  // Both completions dereference the error unchecked. That holds because "/hang" gives no answer
  // and each of these tasks ends with a failure.
  auto first = session->dataTask(Request(server.url("/hang")),
                                 [&](const Reply& reply) { outcomes.push_back(reply.error->code); });
  // The query makes the URL different, but the server counts it under the same path, so the wait
  // below expects 2.
  auto second = session->dataTask(Request(server.url("/hang?2")),
                                  [&](const Reply& reply) { outcomes.push_back(reply.error->code); });
  first->resume();
  second->resume();
  ASSERT_TRUE(runUntil([&] { return server.requestCount("/hang") == 2; }));
  EXPECT_EQ(session->tasks().size(), 2u);

  first->cancel();
  EXPECT_TRUE(outcomes.empty());  // never inside cancel()
  // The completion is queued for a later turn, so the loop has to run before the outcome can be
  // seen. A caller of cancel() thus does not find its own state changed in the middle of the call.
  drain();
  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0], NetErrorCode::Cancelled);
  // The task keeps its error too, so it can be asked after the completion has run.
  EXPECT_EQ(first->error()->code, NetErrorCode::Cancelled);

  // The first task has already completed, so this adds one outcome, for the second, and leaves the
  // session's list empty.
  session->cancelAllTasks();
  drain();
  ASSERT_EQ(outcomes.size(), 2u);
  EXPECT_EQ(outcomes[1], NetErrorCode::Cancelled);
  EXPECT_TRUE(session->tasks().empty());
  first->cancel();  // completed: nothing more
  drain();
  EXPECT_EQ(outcomes.size(), 2u);
}

TEST_F(HttpSessionTest, SuspendedTaskSendsNothingUntilResumed) {
  server.reply("/data", ScriptedReply::html("payload"));
  auto session = HttpSession::create(engineConfiguration());
  std::optional<Reply> result;
  auto task = session->dataTask(Request(server.url("/data")), [&](const Reply& reply) { result = reply; });
  EXPECT_EQ(task->state(), Task::State::Suspended);
  // Gives the loop a chance to send the request too early. Without it, a count of 0 would prove
  // little, as nothing could have been sent yet.
  drain();
  EXPECT_EQ(server.requestCount("/data"), 0u);
  task->resume();
  ASSERT_TRUE(runUntil([&] { return result.has_value(); }));
  EXPECT_EQ(result->data, "payload");
}

TEST_F(HttpSessionTest, RefusedConnectionFails) {
  int probe = ::socket(AF_INET, SOCK_STREAM, 0);
  // The zeroed port asks the system to choose a free one, and getsockname() reads back which it
  // was. The port is in network byte order, hence ntohs().
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ASSERT_EQ(::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length), 0);
  int port = ntohs(address.sin_port);
  ::close(probe);  // nothing listens there now

  auto session = HttpSession::create(engineConfiguration());
  auto reply = send(session, Request("http://127.0.0.1:" + std::to_string(port) + "/"));
  ASSERT_TRUE(reply.has_value());
  ASSERT_TRUE(reply->error.has_value());
  EXPECT_EQ(reply->error->code, NetErrorCode::CannotConnectToHost);
}

TEST_F(HttpSessionTest, CompletionsGoThroughTheConfiguredExecutor) {
  server.reply("/data", ScriptedReply::html("x"));
  SessionConfiguration configuration = engineConfiguration();
  std::vector<std::function<void()>> handed;
  // Keeps the callbacks instead of running them, so the test decides when the completion happens
  // and can look at the moment before it.
  configuration.callbackExecutor = [&](std::function<void()> callback) { handed.push_back(std::move(callback)); };
  auto session = HttpSession::create(configuration);
  bool called = false;
  auto task = session->dataTask(Request(server.url("/data")), [&](const Reply&) { called = true; });
  task->resume();
  // Waits for the hand-over and not for the completion, which cannot run until the loop below
  // calls it.
  ASSERT_TRUE(runUntil([&] { return !handed.empty(); }));
  EXPECT_FALSE(called);
  for (auto& callback : handed) callback();
  EXPECT_TRUE(called);
}

// The task names its response while its completion runs, whether the reply
// was accepted or refused, the completion runs at once or through an
// executor, and still names it afterwards.
TEST_F(HttpSessionTest, TheTaskNamesItsResponseDuringAndAfterItsCompletion) {
  server.reply("/fine", ScriptedReply::html("fine").withHeader("X-Mark", "one"));
  server.reply("/missing", ScriptedReply::html("gone", 404).withHeader("X-Mark", "two"));
  struct Case {
    std::string path;
    bool throughExecutor;
    int status;
    std::string mark;
  };
  const std::vector<Case> cases = {
      {"/fine", false, 200, "one"},
      {"/missing", false, 404, "two"},
      {"/fine", true, 200, "one"},
      {"/missing", true, 404, "two"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path + (c.throughExecutor ? " through an executor" : ""));
    SessionConfiguration configuration = engineConfiguration();
    std::vector<std::function<void()>> handed;
    if (c.throughExecutor) {
      configuration.callbackExecutor = [&](std::function<void()> callback) { handed.push_back(std::move(callback)); };
    }
    auto session = HttpSession::create(configuration);
    std::shared_ptr<DataTask> task;
    std::optional<Reply> delivered;
    std::optional<Response> seenByTheTask;
    // The lambda reads the variable task by reference. It is filled when dataTask() returns and
    // the task starts only with resume(), so the pointer is set by the time the completion uses
    // it.
    task = session->dataTask(Request(server.url(c.path)), [&](const Reply& reply) {
      delivered = reply;
      seenByTheTask = task->response();
    });
    task->resume();
    // Without an executor the reply is delivered directly, with one it is just handed over, so
    // either event ends the wait. In the direct case the loop below has nothing to call.
    ASSERT_TRUE(runUntil([&] { return delivered.has_value() || !handed.empty(); }));
    for (auto& callback : handed) callback();
    ASSERT_TRUE(delivered.has_value());
    ASSERT_TRUE(seenByTheTask.has_value());
    // Three views of one response must agree: the one in the reply, the copy taken from the task
    // inside the completion, and what the task still holds now.
    const std::vector<const Response*> responses = {&delivered->response, &*seenByTheTask, &task->response()};
    for (const Response* response : responses) {
      EXPECT_EQ(response->statusCode, c.status);
      EXPECT_EQ(response->url, server.url(c.path));
      EXPECT_EQ(response->header("X-Mark"), c.mark);
      EXPECT_EQ(response->mimeType(), "text/html");
    }
  }
}

// The relative Location is resolved against the first URL. The reply's URL is that of the final
// page, so a caller can tell where the data came from.
TEST_F(HttpSessionTest, FollowsRedirects) {
  server.reply("/old", ScriptedReply::empty(302).withHeader("Location", "/new"));
  server.reply("/new", ScriptedReply::html("moved here"));
  auto session = HttpSession::create(engineConfiguration());
  auto reply = send(session, Request(server.url("/old")));
  ASSERT_TRUE(reply.has_value());
  EXPECT_TRUE(reply->ok());
  EXPECT_EQ(reply->data, "moved here");
  EXPECT_EQ(reply->response.url, server.url("/new"));
}

// One kept handle takes usual URLs, a redirect and URLs libcurl rewrites
// in turn: each request goes where its own URL says, and the reply names
// the URL it came from as libcurl wrote it.
TEST_F(HttpSessionTest, EachRequestOfAKeptHandleGoesToItsOwnUrl) {
  // Answers with the request target, so the reply's data shows what the server saw for exactly
  // that request.
  server.route("/page*").handle([](const testsupport::RecordedRequest& request) {
    return ScriptedReply::html(request.target);
  });
  server.reply("/old", ScriptedReply::empty(302).withHeader("Location", "/page-moved?from=old"));
  std::string base = server.baseURL();
  // The paths below begin with a slash, so one at the end of the base would be doubled.
  if (base.ends_with('/')) base.pop_back();
  const std::string host = base.substr(std::string("http://").size());
  struct Step {
    std::string url;
    std::string target;       // what the server saw
    std::string responseUrl;  // where the reply says it came from
  };
  // Plain URLs stand between the unusual ones, so anything left over from a redirect or a
  // rewritten URL would show in the step after it. The dot segments are resolved before sending
  // and the scheme is lowered. "#part" is not sent but stays in the reply's URL, while the lone
  // "?" is sent but missing from it.
  const std::vector<Step> steps = {
      {base + "/page1", "/page1", base + "/page1"},
      {base + "/old", "/page-moved?from=old", base + "/page-moved?from=old"},
      {base + "/page2?a=1&b=2", "/page2?a=1&b=2", base + "/page2?a=1&b=2"},
      {base + "/x/../page3", "/page3", base + "/page3"},
      {base + "/page4", "/page4", base + "/page4"},
      {"HTTP://" + host + "/page5", "/page5", "http://" + host + "/page5"},
      {base + "/page6#part", "/page6", base + "/page6#part"},
      {base + "/page7?", "/page7?", base + "/page7"},
      {base + "/page8", "/page8", base + "/page8"},
  };
  auto session = HttpSession::create(engineConfiguration());
  for (const auto& step : steps) {
    SCOPED_TRACE(step.url);
    auto reply = send(session, Request(step.url));
    ASSERT_TRUE(reply.has_value());
    EXPECT_TRUE(reply->ok()) << (reply->error ? reply->error->detail : "");
    EXPECT_EQ(reply->data, step.target);
    EXPECT_EQ(reply->response.url, step.responseUrl);
  }
}

TEST_F(HttpSessionTest, CookiesGoBackOnlyWhenTheSessionSetsThem) {
  server.reply("/login", ScriptedReply::html("in").withHeader("Set-Cookie", "token=abc; Path=/"));
  server.reply("/me", ScriptedReply::html("me"));
  SessionConfiguration configuration = engineConfiguration();
  auto session = HttpSession::create(configuration);
  // The replies are not looked at: this request exists to fill the storage, and the next one to
  // show on the server what is sent back.
  send(session, Request(server.url("/login")));
  send(session, Request(server.url("/me")));
  EXPECT_EQ(server.lastRequest("/me").header("Cookie"), "token=abc");
  // The configuration still points to the storage that the session writes to, so the cookie can be
  // seen from outside the session.
  EXPECT_EQ(configuration.cookieStorage->cookieLines().size(), 1u);
  // A handle set back after a POST still sends them.
  server.reply("/post", ScriptedReply::html("posted"));
  Request post(server.url("/post"), "POST");
  post.body = "x=1";
  send(session, post);
  EXPECT_EQ(server.lastRequest("/post").header("Cookie"), "token=abc");
  send(session, Request(server.url("/me")));
  EXPECT_EQ(server.lastRequest("/me").header("Cookie"), "token=abc");

  // The storage is the same and still holds the token, so the missing Cookie header can only come
  // from this flag.
  configuration.httpShouldSetCookies = false;
  auto without = HttpSession::create(configuration);
  send(without, Request(server.url("/me")));
  EXPECT_FALSE(server.lastRequest("/me").hasHeader("Cookie"));

  configuration.cookieStorage->removeAll();
  EXPECT_TRUE(configuration.cookieStorage->cookieLines().empty());
}

TEST_F(HttpSessionTest, VerifiesTlsPeers) {
  testsupport::LocalServer secure(testsupport::LocalServer::Options{.https = true});
  secure.reply("/hello", ScriptedReply::html("secret"));
  ASSERT_EQ(secure.baseURL().rfind("https://", 0), 0u);

  auto untrusting = HttpSession::create(engineConfiguration());
  auto refused = send(untrusting, Request(secure.url("/hello")));
  ASSERT_TRUE(refused.has_value());
  ASSERT_TRUE(refused->error.has_value());
  EXPECT_EQ(refused->error->code, NetErrorCode::ServerCertificateUntrusted);
  // Verification fails during the TLS handshake, before any HTTP request is written, so the server
  // must not have counted one.
  EXPECT_EQ(secure.requestCount("/hello"), 0u);

  SessionConfiguration trusting = engineConfiguration();
  // Makes the test server's certificate the authority to verify against. Verification stays on;
  // the peer simply passes it now.
  trusting.certificateAuthorityFile = secure.certificatePath();
  // The temporary session lives until the end of this statement, which covers the whole of send().
  // If it were destroyed sooner, its task would end without calling the completion.
  auto accepted = send(HttpSession::create(trusting), Request(secure.url("/hello")));
  ASSERT_TRUE(accepted.has_value());
  EXPECT_TRUE(accepted->ok());
  EXPECT_EQ(accepted->data, "secret");
}

// The test holds the task beyond the session's life. Destroying the session completes the task
// without telling its completion, and later calls on the task have no effect.
TEST_F(HttpSessionTest, DestroyingTheSessionSilencesItsTasks) {
  server.reply("/hang", ScriptedReply::html("late").withDelay(0.1));
  bool called = false;
  std::shared_ptr<DataTask> task;
  {
    auto session = HttpSession::create(engineConfiguration());
    task = session->dataTask(Request(server.url("/hang")), [&](const Reply&) { called = true; });
    task->resume();
    ASSERT_TRUE(runUntil([&] { return server.requestCount("/hang") == 1; }));
  }
  EXPECT_EQ(task->state(), Task::State::Completed);
  // The condition is never met, so this simply turns the loop for 0.2 seconds, longer than the
  // server's delay of 0.1. A late reply would have its chance to call the completion.
  runUntil([] { return false; }, 0.2);
  EXPECT_FALSE(called);
  task->resume();
  task->cancel();
  drain();
  EXPECT_FALSE(called);
}

// The session sends one request after another with the same kept handle
// and connection: nothing of a request may carry over to the next.
TEST_F(HttpSessionTest, KeptHandlesCarryNothingOverBetweenRequests) {
  // Answers with method and body joined by a colon, so a leftover of either shows directly in the
  // reply: a GET that still carried the earlier body would read "GET:a=1".
  server.route("/echo*").handle([](const testsupport::RecordedRequest& request) {
    return ScriptedReply::html(request.method + ":" + request.body);
  });
  auto session = HttpSession::create(engineConfiguration());
  struct Step {
    std::string method;
    std::string body;
    std::string stepHeader;  // sent as X-Step when not empty
    std::string reply;       // what the server's answer reads
  };
  // The order matters. GETs follow requests with a body, an empty POST follows "zz", and steps
  // without X-Step follow steps with one. The GET after HEAD would come back empty if the handle
  // still expected no body.
  const std::vector<Step> steps = {
      {"GET", "", "one", "GET:"},      {"POST", "a=1", "", "POST:a=1"}, {"GET", "", "", "GET:"},
      {"HEAD", "", "", ""},            {"GET", "", "", "GET:"},         {"DELETE", "", "two", "DELETE:"},
      {"GET", "", "", "GET:"},         {"PUT", "zz", "", "PUT:zz"},     {"POST", "", "", "POST:"},
      {"GET", "", "", "GET:"},         {"GET", "", "three", "GET:"},    {"GET", "", "", "GET:"},
  };
  std::set<std::string> ports;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const Step& step = steps[i];
    SCOPED_TRACE("step " + std::to_string(i) + " " + step.method);
    // Each step has its own path, so lastRequest() cannot return the record of another step.
    Request request(server.url("/echo" + std::to_string(i)), step.method);
    request.body = step.body;
    if (!step.body.empty()) request.setHeader("Content-Type", "text/plain");
    if (!step.stepHeader.empty()) request.setHeader("X-Step", step.stepHeader);
    auto reply = send(session, request);
    ASSERT_TRUE(reply.has_value());
    EXPECT_TRUE(reply->ok()) << (reply->error ? reply->error->detail : "");
    EXPECT_EQ(reply->data, step.reply);
    auto recorded = server.lastRequest("/echo" + std::to_string(i));
    EXPECT_EQ(recorded.method, step.method);
    EXPECT_EQ(recorded.body, step.body);
    EXPECT_EQ(recorded.header("X-Step"), step.stepHeader);
    EXPECT_EQ(recorded.hasHeader("Content-Type"), !step.body.empty());
    // libcurl may add Expect by itself to requests with a body, which makes the server's interim
    // answer part of the exchange.
    EXPECT_FALSE(recorded.hasHeader("Expect"));
    EXPECT_EQ(recorded.header("User-Agent"), engineConfiguration().additionalHeaders.value("User-Agent"));
    EXPECT_TRUE(recorded.hasHeader("Accept-Encoding"));
    // The client's port identifies the connection: a second connection to the server would come
    // from another port and add a second entry to the set.
    ports.insert(recorded.header("REMOTE_PORT"));
  }
  // All over one connection.
  EXPECT_EQ(ports.size(), 1u);

  // An upload with progress, then a plain GET: the progress callback does
  // not report for the GET.
  std::vector<std::int64_t> sent;
  std::optional<Reply> uploaded;
  session->uploadTask(Request(server.url("/echo-up"), "POST"), std::string(50000, 'u'),
                      [&](std::int64_t bytes, std::int64_t) { sent.push_back(bytes); },
                      [&](const Reply& reply) { uploaded = reply; })
      ->resume();
  ASSERT_TRUE(runUntil([&] { return uploaded.has_value(); }));
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back(), 50000);
  // Remembers how many reports the upload made, so that a single further one during the GET is
  // noticed, whatever its value.
  const std::size_t reports = sent.size();
  auto after = send(session, Request(server.url("/echo-after")));
  ASSERT_TRUE(after.has_value());
  EXPECT_EQ(after->data, "GET:");
  EXPECT_EQ(sent.size(), reports);

  // A download asks for no content encoding; the next request asks again.
  server.serveFile("/file.bin", std::string(1000, 'f'));
  // The outer optional says whether the completion has run, the inner one whether it brought an
  // error. With a single optional, success could not be told from still waiting.
  std::optional<std::optional<NetError>> downloaded;
  session
      ->downloadTask(Request(server.url("/file.bin")), nullptr,
                     [&](const std::filesystem::path&, const Response&) { return sandbox.path("file.bin"); },
                     [&](const Response&, const std::filesystem::path&, const std::optional<NetError>& error) {
                       downloaded = error;
                     })
      ->resume();
  ASSERT_TRUE(runUntil([&] { return downloaded.has_value(); }));
  EXPECT_FALSE(downloaded->has_value());
  EXPECT_FALSE(server.lastRequest("/file.bin").hasHeader("Accept-Encoding"));
  ASSERT_TRUE(send(session, Request(server.url("/echo-last"))).has_value());
  EXPECT_TRUE(server.lastRequest("/echo-last").hasHeader("Accept-Encoding"));
}

TEST_F(HttpSessionTest, AHandleStoppedMidTransferServesTheNextRequest) {
  server.reply("/hang", ScriptedReply::html("late").neverAnswering());
  server.route("/echo").handle([](const testsupport::RecordedRequest& request) {
    return ScriptedReply::html(request.method + ":" + request.body);
  });
  auto session = HttpSession::create(engineConfiguration());
  // A PUT with a body leaves the most to undo when it is stopped: the next request is a plain GET
  // and must show neither the method nor "half".
  Request hanging(server.url("/hang"), "PUT");
  hanging.body = "half";
  std::optional<Reply> cancelled;
  auto task = session->dataTask(hanging, [&](const Reply& reply) { cancelled = reply; });
  task->resume();
  ASSERT_TRUE(runUntil([&] { return server.requestCount("/hang") == 1; }));
  task->cancel();
  drain();
  ASSERT_TRUE(cancelled.has_value());
  EXPECT_EQ(cancelled->error->code, NetErrorCode::Cancelled);

  auto reply = send(session, Request(server.url("/echo")));
  ASSERT_TRUE(reply.has_value());
  EXPECT_TRUE(reply->ok());
  EXPECT_EQ(reply->data, "GET:");
  EXPECT_EQ(server.lastRequest("/echo").method, "GET");
}

TEST_F(HttpSessionTest, ManyParallelRequestsAllComplete) {
  server.route("/n*").handle([](const testsupport::RecordedRequest& request) {
    // Drops the leading "/n", so "/n7" answers "7" and each reply can be matched to its request.
    return ScriptedReply::html(request.path.substr(2));
  });
  auto session = HttpSession::create(engineConfiguration());
  std::map<int, std::string> replies;
  for (int i = 0; i < 40; ++i) {
    // The index is captured by copy, since the loop has moved on when the completion runs. The map
    // is captured by reference and outlives the wait.
    session->get(server.url("/n" + std::to_string(i)), Value(), [&, i](const Reply& reply) {
      // A failure is stored as text as well, so the map still reaches 40 entries and the
      // comparison below shows the reason instead of a wait that runs out.
      replies[i] = reply.ok() ? reply.data : "error " + reply.error->detail;
    });
  }
  ASSERT_TRUE(runUntil([&] { return replies.size() == 40; }));
  for (int i = 0; i < 40; ++i) EXPECT_EQ(replies[i], std::to_string(i));
}

// The 15 s engine time-out, scaled down, against real time.
TEST(HttpSessionRealClockTest, TimesOutAfterTheConfiguredIntervalOfRealTime) {
  // Without NetFixture the test builds its own surroundings. The sandbox is declared first and so
  // destroyed last, after the server and the sessions.
  testsupport::TemporarySandbox sandbox;
  foundation::RunLoop& loop = foundation::RunLoop::resetMain(std::make_shared<foundation::SystemClock>());
  testsupport::LocalServer server;
  server.reply("/hang", testsupport::ScriptedReply::html("late").neverAnswering());
  SessionConfiguration configuration;
  configuration.timeoutIntervalForRequest = 0.3;
  auto session = HttpSession::create(configuration);
  // A session with a long time-out asks the same at the same moment: it is
  // still waiting when the short one gives up, however slow the machine.
  SessionConfiguration patientConfiguration;
  patientConfiguration.timeoutIntervalForRequest = 600;
  auto patientSession = HttpSession::create(patientConfiguration);
  std::optional<Reply> result;
  std::optional<Reply> patientResult;
  // Taken before resume(), so the measured time covers the whole interval and cannot come out
  // short because of a late start.
  auto started = std::chrono::steady_clock::now();
  auto task = session->dataTask(Request(server.url("/hang")), [&](const Reply& reply) { result = reply; });
  auto patientTask =
      patientSession->dataTask(Request(server.url("/hang")), [&](const Reply& reply) { patientResult = reply; });
  task->resume();
  patientTask->resume();
  // The 60 seconds are a generous bound for a slow machine, not the time expected. The wait ends
  // as soon as the short time-out fires.
  ASSERT_TRUE(loop.runUntil([&] { return result.has_value(); }, 60));
  double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  ASSERT_TRUE(result->error.has_value());
  EXPECT_EQ(result->error->code, NetErrorCode::TimedOut);
  // Slightly under 0.3 to allow for rounding between clocks. No upper bound is checked, as a busy
  // machine may be late; the patient session instead shows that the short interval, not some
  // common failure, ended the first task.
  EXPECT_GE(elapsed, 0.29);
  EXPECT_FALSE(patientResult.has_value());
  patientTask->cancel();
}

}  // namespace
}  // namespace net
