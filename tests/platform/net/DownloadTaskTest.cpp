/*
 * Runs downloads against a local server and checks what reaches the callbacks, the disk and the
 * server's record of requests. A download collects its bytes in a temporary file, asks the
 * destination callback for a target, moves the file there and then calls completion; the fixture's
 * helpers note these steps in an Outcome. Tests of resuming first cut or stall an answer, then
 * hand the resume data back to a session and look at the Range header of the request that follows.
 * Later tests cover which temporary files survive a clean-up and which files resume data may name.
 */
#include "platform/net/DownloadTask.h"

#include <gtest/gtest.h>

#include <chrono>

#include "NetFixture.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Sandbox.h"
#include "platform/net/HttpSession.h"

namespace net {
namespace {

using foundation::FileManager;

// Byte i is (i * 131 + seed) mod 256, so seed 7 starts 7, 138, 13. The same size and seed give the
// same bytes, and another seed gives a file that differs at the first byte.
std::string fileBytes(std::size_t size, int seed = 7) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131 + seed) & 0xFF);
  return bytes;
}

// Builds the server's answer to an empty request and reads the tag from its headers, so the tests
// need not know how the tag is made. Without such a header the result is empty.
std::string etagOf(const std::string& bytes) {
  auto reply = testsupport::LocalServer::fileReply(bytes, testsupport::RecordedRequest(), "");
  for (const auto& [name, value] : reply.headers) {
    if (name == "ETag") return value;
  }
  return {};
}

using Counts = std::pair<std::int64_t, std::int64_t>;

// What the callbacks of one download reported. They hold a reference to it, so it must outlive the
// download or at least its last callback.
struct Outcome {
  bool done = false;
  Response response;
  std::filesystem::path file;
  std::optional<NetError> error;
  // Pairs of bytes written so far and bytes expected, in the order they were reported.
  std::vector<std::pair<std::int64_t, std::int64_t>> progress;
  // Looked up inside the completion callback, so it tells that the move was over by then and not
  // just by the time the test checks.
  bool fileExistedAtCompletion = false;
  // Set anew at each destination call: true when completion had not yet run and the temporary file
  // was on disk.
  bool destinationCalledFirst = false;
  int destinationCalls = 0;
};

// Gives each test a session whose temporary files go to a folder of their own in the sandbox, so
// that partialFiles can count what downloads leave there.
class DownloadTaskTest : public NetFixture {
 protected:
  void SetUp() override {
    // The folder has to be set before the session is created from the configuration.
    configuration.temporaryDirectory = sandbox.path("tmp/downloads");
    session = HttpSession::create(configuration);
  }

  DownloadTask::Progress progressInto(Outcome& outcome) {
    return [&outcome](std::int64_t written, std::int64_t expected) { outcome.progress.emplace_back(written, expected); };
  }
  // The target is captured by value, as the callback runs after the caller's path may be gone; the
  // outcome is captured by reference, so that the test sees the changes.
  DownloadTask::Destination destinationFor(Outcome& outcome, std::filesystem::path target) {
    return [&outcome, target](const std::filesystem::path& temporary, const Response&) {
      ++outcome.destinationCalls;
      outcome.destinationCalledFirst = !outcome.done && FileManager::exists(temporary);
      return target;
    };
  }
  DownloadTask::Completion completionInto(Outcome& outcome) {
    return [&outcome](const Response& response, const std::filesystem::path& file, const std::optional<NetError>& error) {
      outcome.done = true;
      outcome.response = response;
      outcome.file = file;
      outcome.error = error;
      // A failed download, or one without a destination, reports an empty path, which counts as no
      // file.
      outcome.fileExistedAtCompletion = !file.empty() && FileManager::exists(file);
    };
  }
  // Creates the download and starts it at once, through the fixture's session unless another is
  // given. Several tests drop the returned task and still wait for completion, so a running
  // download must not depend on the caller holding it.
  std::shared_ptr<DownloadTask> download(const std::string& path, Outcome& outcome, std::filesystem::path target,
                                         const std::shared_ptr<HttpSession>& through = nullptr) {
    auto task = (through ? through : session)
                    ->downloadTask(Request(server.url(path)), progressInto(outcome),
                                   destinationFor(outcome, std::move(target)), completionInto(outcome));
    task->resume();
    return task;
  }
  // Counts the entries of whatever kind in the folder. A folder that cannot be listed, for
  // instance because it was not made yet, counts as 0.
  std::size_t partialFiles() {
    auto names = FileManager::contentsOfDirectory(configuration.temporaryDirectory);
    return names ? names->size() : 0;
  }

  SessionConfiguration configuration;
  std::shared_ptr<HttpSession> session;
};

TEST_F(DownloadTaskTest, WritesATemporaryFileWithProgressThenMovesItBeforeCompletion) {
  const std::string bytes = fileBytes(600 * 1024);
  server.serveFile("/chapter.zip", bytes, "application/zip");
  Outcome outcome;
  auto target = sandbox.path("Documents/comic/12/3/1.jpg");  // folders made on the way
  auto task = download("/chapter.zip", outcome, target);
  ASSERT_TRUE(runUntil([&] { return outcome.done; }));

  EXPECT_FALSE(outcome.error.has_value());
  EXPECT_EQ(outcome.destinationCalls, 1);
  EXPECT_TRUE(outcome.destinationCalledFirst);
  EXPECT_TRUE(outcome.fileExistedAtCompletion);
  EXPECT_EQ(outcome.file, target);
  EXPECT_EQ(FileManager::readFile(target), bytes);
  EXPECT_EQ(partialFiles(), 0u);
  // The finished task still knows the path of its temporary file, but the move has left nothing
  // there.
  EXPECT_FALSE(FileManager::exists(task->temporaryFile()));

  ASSERT_FALSE(outcome.progress.empty());
  EXPECT_EQ(outcome.progress.back(), Counts(600 * 1024, 600 * 1024));
  // Repeated counts are allowed, but a step back is not.
  for (std::size_t i = 1; i < outcome.progress.size(); ++i) {
    EXPECT_GE(outcome.progress[i].first, outcome.progress[i - 1].first);
  }
  EXPECT_FALSE(server.lastRequest("/chapter.zip").hasHeader("Range"));
}

// A file already at the target is neither kept nor a reason to fail: the move takes its place.
TEST_F(DownloadTaskTest, ReplacesAFileAlreadyAtTheDestination) {
  server.serveFile("/page.jpg", "new bytes", "image/jpeg");
  auto target = sandbox.path("Documents/page.jpg");
  ASSERT_TRUE(FileManager::createDirectory(target.parent_path()));
  ASSERT_TRUE(FileManager::writeAtomically(target, "old"));
  Outcome outcome;
  download("/page.jpg", outcome, target);
  ASSERT_TRUE(runUntil([&] { return outcome.done; }));
  EXPECT_FALSE(outcome.error.has_value());
  EXPECT_EQ(FileManager::readFile(target), "new bytes");
}

TEST_F(DownloadTaskTest, ResumesFromThePartialFileAfterACutConnection) {
  const std::string bytes = fileBytes(200 * 1024);
  // The cut happens on the first answer only, so the same route can serve the rest to the resumed
  // download.
  server.serveFile("/book.zip", bytes).closeEarlyOnce(70 * 1024);
  Outcome first;
  auto target = sandbox.path("Documents/book.zip");
  download("/book.zip", first, target);
  ASSERT_TRUE(runUntil([&] { return first.done; }));

  ASSERT_TRUE(first.error.has_value());
  EXPECT_EQ(first.error->code, NetErrorCode::NetworkConnectionLost);
  ASSERT_FALSE(first.error->resumeData.empty());
  // An incomplete file is not offered to the destination callback. It stays in the temporary
  // folder as the one entry counted below, because the resume data relies on it.
  EXPECT_EQ(first.destinationCalls, 0);
  EXPECT_FALSE(FileManager::exists(target));
  EXPECT_EQ(partialFiles(), 1u);

  Outcome second;
  auto resumed = session->downloadTaskWithResumeData(first.error->resumeData, progressInto(second),
                                                     destinationFor(second, target), completionInto(second));
  // The count is restored when the task is made, before resume() sends anything: 70 * 1024 is
  // 71680, which is also the first byte asked for below.
  EXPECT_EQ(resumed->bytesWritten(), 70 * 1024);
  resumed->resume();
  ASSERT_TRUE(runUntil([&] { return second.done; }));

  // The message is evaluated only when the check fails, and then error does hold a value.
  EXPECT_FALSE(second.error.has_value()) << second.error->description();
  EXPECT_EQ(FileManager::readFile(target), bytes);
  auto requests = server.requests("/book.zip");
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[1].header("Range"), "bytes=71680-");
  // If-Range makes the server send the range only if the file still has this tag; otherwise it
  // sends the whole file, and old and new bytes are not mixed.
  EXPECT_EQ(requests[1].header("If-Range"), etagOf(bytes));
  // 206 marks a partial answer; a 200 here would mean that the file was sent from its start.
  EXPECT_EQ(second.response.statusCode, 206);
  ASSERT_FALSE(second.progress.empty());
  EXPECT_GE(second.progress.front().first, 70 * 1024);  // counts the bytes kept from before
  EXPECT_EQ(second.progress.back(), Counts(200 * 1024, 200 * 1024));
  EXPECT_EQ(partialFiles(), 0u);
}

// The task holds 61440 bytes of a file that now has 10240. The range is refused, and the task has
// to drop its bytes and ask again by itself, without failing and without the caller's help.
TEST_F(DownloadTaskTest, A416RestartsFromTheFirstByte) {
  const std::string original = fileBytes(100 * 1024);
  server.serveFile("/file.bin", original).closeEarlyOnce(60 * 1024);
  Outcome first;
  auto target = sandbox.path("Documents/file.bin");
  download("/file.bin", first, target);
  ASSERT_TRUE(runUntil([&] { return first.done; }));
  ASSERT_TRUE(first.error.has_value());
  ASSERT_FALSE(first.error->resumeData.empty());

  // The file on the server shrank below what we hold: the range is past its
  // end (a server that ignores If-Range).
  const std::string replaced = fileBytes(10 * 1024, 99);
  // The If-Range field is removed from a copy of the request before the answer is built. With it
  // the changed tag would bring the whole file at once, and the 416 path would not be reached.
  server.route("/file.bin").handle([replaced](const testsupport::RecordedRequest& request) {
    testsupport::RecordedRequest withoutIfRange = request;
    std::erase_if(withoutIfRange.headers, [](const auto& field) { return field.first == "If-Range"; });
    return testsupport::LocalServer::fileReply(replaced, withoutIfRange, "application/octet-stream");
  });
  Outcome second;
  auto resumed = session->downloadTaskWithResumeData(first.error->resumeData, progressInto(second),
                                                     destinationFor(second, target), completionInto(second));
  resumed->resume();
  ASSERT_TRUE(runUntil([&] { return second.done; }));

  EXPECT_FALSE(second.error.has_value()) << second.error->description();
  EXPECT_EQ(FileManager::readFile(target), replaced);
  auto requests = server.requests("/file.bin");
  // The three are the cut download, the range that was refused and the plain request that replaced
  // it.
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[1].header("Range"), "bytes=61440-");
  EXPECT_FALSE(requests[2].hasHeader("Range"));
  // The body of the refused answer is not offered as a file; the destination is asked once, for
  // the complete download.
  EXPECT_EQ(second.destinationCalls, 1);
  EXPECT_EQ(partialFiles(), 0u);
}

// A 200 answer to a range request carries the file from byte 0, so the 30 KiB on disk must be
// dropped. Appending to them would give a file of 110 KiB instead of 80.
TEST_F(DownloadTaskTest, AServerThatIgnoresTheRangeSendsTheWholeFileAgain) {
  const std::string bytes = fileBytes(80 * 1024);
  server.serveFile("/file.bin", bytes).closeEarlyOnce(30 * 1024);
  Outcome first;
  auto target = sandbox.path("Documents/file.bin");
  download("/file.bin", first, target);
  ASSERT_TRUE(runUntil([&] { return first.done; }));
  ASSERT_TRUE(first.error.has_value());

  server.reply("/file.bin", ScriptedReply::bytes(bytes, "application/octet-stream"));  // 200, no ranges
  Outcome second;
  auto resumed = session->downloadTaskWithResumeData(first.error->resumeData, nullptr, destinationFor(second, target),
                                                     completionInto(second));
  resumed->resume();
  ASSERT_TRUE(runUntil([&] { return second.done; }));
  EXPECT_FALSE(second.error.has_value());
  EXPECT_EQ(FileManager::readFile(target), bytes);
}

// A range answer whose Content-Range starts where asked but does not hold
// together: its body is no part of the file, and the download starts again.
TEST_F(DownloadTaskTest, ARangeAnswerThatDoesNotHoldTogetherRestartsFromTheFirstByte) {
  const std::string bytes = fileBytes(80 * 1024);
  // The task holds 30720 bytes, and the file's 81920 bytes end at position 81919.
  const std::string kept = std::to_string(30 * 1024);
  int round = 0;
  // In turn the last byte lies before the first, the last byte lies past the total, the total is
  // negative, and text follows a range that would otherwise fit.
  for (const std::string& contentRange : {"bytes " + kept + "-100/81920", "bytes " + kept + "-81919/20000",
                                          "bytes " + kept + "-81919/-5", "bytes " + kept + "-81919/81920 x"}) {
    SCOPED_TRACE(contentRange);
    // A path of its own for each round keeps the request counts apart: three are expected per
    // path.
    const std::string path = "/file" + std::to_string(round++) + ".bin";
    server.serveFile(path, bytes).closeEarlyOnce(30 * 1024);
    Outcome first;
    auto target = sandbox.path("Documents" + path);
    download(path, first, target);
    ASSERT_TRUE(runUntil([&] { return first.done; }));
    ASSERT_TRUE(first.error.has_value());
    ASSERT_FALSE(first.error->resumeData.empty());

    server.route(path).handle([bytes, contentRange](const testsupport::RecordedRequest& request) {
      // The restarted download sends no Range and gets the real file; the bad answer goes to range
      // requests only.
      if (!request.hasHeader("Range")) return ScriptedReply::bytes(bytes, "application/octet-stream");
      // The 50 KiB of x are just as long as the part still missing, so a file that took them in
      // would have the right size and only its content would give it away.
      return ScriptedReply::bytes(std::string(50 * 1024, 'x'), "application/octet-stream", 206)
          .withHeader("Content-Range", contentRange);
    });
    Outcome second;
    auto resumed = session->downloadTaskWithResumeData(first.error->resumeData, progressInto(second),
                                                       destinationFor(second, target), completionInto(second));
    resumed->resume();
    ASSERT_TRUE(runUntil([&] { return second.done; }));

    EXPECT_FALSE(second.error.has_value()) << second.error->description();
    EXPECT_TRUE(FileManager::readFile(target) == bytes) << "the file is not the server's";
    const auto requests = server.requests(path);
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[1].header("Range"), "bytes=" + kept + "-");
    EXPECT_FALSE(requests[2].hasHeader("Range"));
    // Taking over the total of 20000 would have shown up here, as 30720 bytes were already held.
    for (const auto& [written, expected] : second.progress) EXPECT_LE(written, expected);
  }
}

// The body of an error page is not the file: it is not offered to the destination, not kept on
// disk and not worth resuming, so the resume data is empty.
TEST_F(DownloadTaskTest, AFailedStatusLeavesNothingBehind) {
  server.reply("/missing.jpg", ScriptedReply::html("<h1>not here</h1>", 404));
  Outcome outcome;
  auto target = sandbox.path("Documents/missing.jpg");
  download("/missing.jpg", outcome, target);
  ASSERT_TRUE(runUntil([&] { return outcome.done; }));
  ASSERT_TRUE(outcome.error.has_value());
  EXPECT_EQ(outcome.error->code, NetErrorCode::BadServerResponse);
  EXPECT_EQ(outcome.error->statusCode, 404);
  EXPECT_TRUE(outcome.error->resumeData.empty());
  EXPECT_EQ(outcome.destinationCalls, 0);
  EXPECT_FALSE(FileManager::exists(target));
  EXPECT_EQ(partialFiles(), 0u);
}

TEST_F(DownloadTaskTest, CancelByProducingResumeDataThenContinue) {
  const std::string bytes = fileBytes(64 * 1024);
  // The first answer stops after 20 KiB without closing; the second is whole.
  server.route("/slow.bin").handle([bytes, calls = std::make_shared<int>(0)](const testsupport::RecordedRequest& request) {
    auto reply = testsupport::LocalServer::fileReply(bytes, request, "application/octet-stream");
    return (*calls)++ == 0 ? reply.stallingAfter(20 * 1024) : reply;
  });
  Outcome first;
  auto target = sandbox.path("Documents/slow.bin");
  auto task = download("/slow.bin", first, target);
  // The stalled answer leaves the count standing at 20480, so the cancel falls at a known byte
  // while the connection is still open.
  ASSERT_TRUE(runUntil([&] { return task->bytesWritten() == 20 * 1024; }));
  std::optional<std::string> resumeData;
  task->cancelByProducingResumeData([&](const std::string& data) { resumeData = data; });
  ASSERT_TRUE(runUntil([&] { return first.done; }));
  ASSERT_TRUE(resumeData.has_value());
  EXPECT_FALSE(resumeData->empty());
  ASSERT_TRUE(first.error.has_value());
  EXPECT_EQ(first.error->code, NetErrorCode::Cancelled);
  // The callback and the completion error hand over the same resume data, so a caller may use
  // either one.
  EXPECT_EQ(first.error->resumeData, *resumeData);
  EXPECT_EQ(first.destinationCalls, 0);

  Outcome second;
  auto resumed = session->downloadTaskWithResumeData(*resumeData, nullptr, destinationFor(second, target),
                                                     completionInto(second));
  resumed->resume();
  ASSERT_TRUE(runUntil([&] { return second.done; }));
  EXPECT_FALSE(second.error.has_value());
  EXPECT_EQ(FileManager::readFile(target), bytes);
  EXPECT_EQ(server.lastRequest("/slow.bin").header("Range"), "bytes=20480-");
}

// Unlike a cancel, a suspend leaves the task unfinished. The same task goes on later with a second
// request from byte 40960, and completion runs once the whole file is there, with no resume data
// passing through the caller.
TEST_F(DownloadTaskTest, SuspendedDownloadContinuesWithARangeWhenResumed) {
  const std::string bytes = fileBytes(96 * 1024);
  auto calls = std::make_shared<int>(0);
  server.route("/pages.bin").handle([bytes, calls](const testsupport::RecordedRequest& request) {
    auto reply = testsupport::LocalServer::fileReply(bytes, request, "application/octet-stream");
    return (*calls)++ == 0 ? reply.stallingAfter(40 * 1024) : reply;
  });
  Outcome outcome;
  auto target = sandbox.path("Documents/pages.bin");
  auto task = download("/pages.bin", outcome, target);
  ASSERT_TRUE(runUntil([&] { return task->bytesWritten() == 40 * 1024; }));
  task->suspend();
  EXPECT_EQ(task->state(), Task::State::Suspended);
  // Gives work still pending from the suspend a chance to run, so that a wrongly reported
  // completion would show in the next check.
  drain();
  EXPECT_FALSE(outcome.done);

  task->resume();
  ASSERT_TRUE(runUntil([&] { return outcome.done; }));
  EXPECT_FALSE(outcome.error.has_value());
  EXPECT_EQ(FileManager::readFile(target), bytes);
  EXPECT_EQ(server.requestCount("/pages.bin"), 2u);
  EXPECT_EQ(server.lastRequest("/pages.bin").header("Range"), "bytes=40960-");
}

// All callbacks but completion may be null. Without a destination there is no target to move to,
// so the temporary file is deleted and completion gets an empty path and no error.
TEST_F(DownloadTaskTest, DownloadWithoutDestinationDeletesTheFile) {
  server.serveFile("/thumb.png", "png bytes", "image/png");
  Outcome outcome;
  auto task = session->downloadTask(Request(server.url("/thumb.png")), nullptr, nullptr, completionInto(outcome));
  task->resume();
  ASSERT_TRUE(runUntil([&] { return outcome.done; }));
  EXPECT_FALSE(outcome.error.has_value());
  EXPECT_TRUE(outcome.file.empty());
  EXPECT_EQ(partialFiles(), 0u);
}

TEST_F(DownloadTaskTest, ResumeDataCannotPointOutsideTheTemporaryFolder) {
  auto outside = sandbox.path("Documents/secret.txt");
  ASSERT_TRUE(FileManager::createDirectory(outside.parent_path()));
  ASSERT_TRUE(FileManager::writeAtomically(outside, "keep me"));
  server.serveFile("/f", "fresh");
  // Written by hand in the form the session reads: the url, the file name within the temporary
  // folder and the bytes held. The name climbs out of that folder, and 4 is less than the 7 bytes
  // the file has.
  foundation::Value data = {{"url", server.url("/f")}, {"file", "../../Documents/secret.txt"}, {"bytes", 4}};
  Outcome outcome;
  auto task = session->downloadTaskWithResumeData(foundation::writeJSON(data), nullptr,
                                                  destinationFor(outcome, sandbox.path("Documents/f")),
                                                  completionInto(outcome));
  // The file it names is not taken up, so the count starts at 0, yet the url is still used and the
  // download runs from the first byte.
  EXPECT_EQ(task->bytesWritten(), 0);
  task->resume();
  ASSERT_TRUE(runUntil([&] { return outcome.done; }));
  EXPECT_FALSE(server.lastRequest("/f").hasHeader("Range"));
  EXPECT_EQ(FileManager::readFile(outside), "keep me");
  EXPECT_EQ(FileManager::readFile(sandbox.path("Documents/f")), "fresh");

  // Nor at a file in that folder that is not a download's.
  const auto notes = configuration.temporaryDirectory / "notes.txt";
  ASSERT_TRUE(FileManager::writeAtomically(notes, "keep me too"));
  // This name stays inside the folder, so a check on the path alone would let it pass; the file
  // has to be a download's own.
  data["file"] = "notes.txt";
  Outcome other;
  auto fresh = session->downloadTaskWithResumeData(foundation::writeJSON(data), nullptr,
                                                   destinationFor(other, sandbox.path("Documents/g")),
                                                   completionInto(other));
  EXPECT_EQ(fresh->bytesWritten(), 0);
  fresh->resume();
  ASSERT_TRUE(runUntil([&] { return other.done; }));
  EXPECT_EQ(FileManager::readFile(notes), "keep me too");
  EXPECT_EQ(FileManager::readFile(sandbox.path("Documents/g")), "fresh");

  // Text that cannot be read still yields a task, not a null pointer. The failure comes through
  // completion after resume(), so callers have one place to handle it.
  Outcome garbage;
  auto broken = session->downloadTaskWithResumeData("not resume data", nullptr, nullptr, completionInto(garbage));
  broken->resume();
  ASSERT_TRUE(runUntil([&] { return garbage.done; }));
  ASSERT_TRUE(garbage.error.has_value());
  EXPECT_EQ(garbage.error->code, NetErrorCode::BadURL);
}

TEST_F(DownloadTaskTest, SuspendingAllDownloadsStopsThemWithoutCompletion) {
  // Both paths match this one route, and neither gets an answer, so the downloads are sure to be
  // running when they are suspended.
  server.route("/big*").reply(ScriptedReply::bytes(fileBytes(1024), "application/octet-stream").neverAnswering());
  Outcome a, b;
  download("/big1", a, sandbox.path("Documents/1"));
  download("/big2", b, sandbox.path("Documents/2"));
  ASSERT_TRUE(runUntil([&] { return server.requestCount() == 2; }));
  session->suspendAllDownloadTasks();
  // Suspended tasks stay in the session's list, where they can still be found and resumed.
  EXPECT_EQ(session->downloadTasks().size(), 2u);
  for (const auto& task : session->downloadTasks()) EXPECT_EQ(task->state(), Task::State::Suspended);
  // Dropping the session must not report the tasks as cancelled: the two outcomes have to stay
  // untouched through the drain as well.
  session.reset();  // the app drops its session after suspending
  drain();
  EXPECT_FALSE(a.done);
  EXPECT_FALSE(b.done);
  auto names = FileManager::contentsOfDirectory(configuration.temporaryDirectory);
  EXPECT_EQ(partialFiles(), 0u) << (names && !names->empty() ? names->front() : "");
}

// The app's own temporary folder as the next start finds it after the
// process ended: what resume data names is kept (for a week), the rest goes.
TEST_F(DownloadTaskTest, AtStartOnlyRecentResumableFilesAreKept) {
  // Created without a configuration, this session uses the app's own temporary folder, the one
  // removeStaleFiles() cleans; the fixture's session writes elsewhere.
  auto appSession = HttpSession::create();
  const std::string recentBytes = fileBytes(90 * 1024, 1);
  const std::string agedBytes = fileBytes(50 * 1024, 2);
  server.serveFile("/recent.bin", recentBytes).closeEarlyOnce(30 * 1024);
  server.serveFile("/aged.bin", agedBytes).closeEarlyOnce(20 * 1024);
  server.route("/running.bin").reply(ScriptedReply::bytes(fileBytes(64 * 1024), "application/octet-stream")
                                         .stallingAfter(16 * 1024));
  const auto recentTarget = sandbox.path("Documents/recent.bin");
  const auto agedTarget = sandbox.path("Documents/aged.bin");
  Outcome recent, aged, running;
  auto recentTask = download("/recent.bin", recent, recentTarget, appSession);
  auto agedTask = download("/aged.bin", aged, agedTarget, appSession);
  auto runningTask = download("/running.bin", running, sandbox.path("Documents/running.bin"), appSession);
  ASSERT_TRUE(runUntil([&] { return recent.done && aged.done && runningTask->bytesWritten() == 16 * 1024; }));
  // Stopped without an error, this download has produced no resume data, so its file keeps the
  // .part ending and nothing could name it after a restart.
  runningTask->suspend();

  ASSERT_TRUE(recent.error.has_value());
  ASSERT_TRUE(aged.error.has_value());
  // The two downloads that were cut have ended with resume data, and their files now end in
  // .resume, the mark by which the clean-up tells them from a .part file.
  for (const auto& task : {recentTask, agedTask}) {
    EXPECT_EQ(task->temporaryFile().parent_path(), foundation::Sandbox::temporaryDirectory());
    EXPECT_TRUE(task->temporaryFile().filename().string().ends_with(".resume")) << task->temporaryFile();
    EXPECT_TRUE(FileManager::exists(task->temporaryFile()));
  }
  const auto orphan = runningTask->temporaryFile();
  EXPECT_TRUE(orphan.filename().string().ends_with(".part")) << orphan;
  EXPECT_TRUE(FileManager::exists(orphan));
  // Setting the time of last change back by eight days puts this file past the week without any
  // waiting.
  std::filesystem::last_write_time(agedTask->temporaryFile(), std::filesystem::file_time_type::clock::now() -
                                                                  std::chrono::hours(8 * 24));

  // The two are the .part file, dropped although it is new, and the .resume file that is too old.
  EXPECT_EQ(foundation::Sandbox::removeStaleFiles(), 2u);
  EXPECT_FALSE(FileManager::exists(orphan));
  EXPECT_FALSE(FileManager::exists(agedTask->temporaryFile()));
  EXPECT_TRUE(FileManager::exists(recentTask->temporaryFile()));

  // The kept file goes on from its bytes; the dropped one starts again.
  Outcome recentAgain, agedAgain;
  auto continued = appSession->downloadTaskWithResumeData(recent.error->resumeData, nullptr,
                                                          destinationFor(recentAgain, recentTarget),
                                                          completionInto(recentAgain));
  auto restarted = appSession->downloadTaskWithResumeData(aged.error->resumeData, nullptr,
                                                          destinationFor(agedAgain, agedTarget),
                                                          completionInto(agedAgain));
  EXPECT_EQ(continued->bytesWritten(), 30 * 1024);
  // The aged resume data still names a file that is gone. That is no error: the url in it is
  // enough to start again from 0.
  EXPECT_EQ(restarted->bytesWritten(), 0);
  continued->resume();
  restarted->resume();
  ASSERT_TRUE(runUntil([&] { return recentAgain.done && agedAgain.done; }));
  EXPECT_FALSE(recentAgain.error.has_value());
  EXPECT_FALSE(agedAgain.error.has_value());
  EXPECT_EQ(FileManager::readFile(recentTarget), recentBytes);
  EXPECT_EQ(FileManager::readFile(agedTarget), agedBytes);
  EXPECT_EQ(server.lastRequest("/recent.bin").header("Range"), "bytes=30720-");
  EXPECT_FALSE(server.lastRequest("/aged.bin").hasHeader("Range"));
  auto left = FileManager::contentsOfDirectory(foundation::Sandbox::temporaryDirectory());
  ASSERT_TRUE(left.has_value());
  // Once both downloads are complete their temporary files have been moved away too, so no
  // download's file is left in the app's folder.
  for (const auto& name : *left) EXPECT_FALSE(name.starts_with("download-")) << name;
}

// A caller that gives up on a cut download can have its partial file removed at once. The call
// needs just the resume data, neither the task nor a session.
TEST_F(DownloadTaskTest, DiscardedResumeDataTakesItsPartialFileAlong) {
  auto appSession = HttpSession::create();
  server.serveFile("/cut.bin", fileBytes(60 * 1024, 3)).closeEarlyOnce(20 * 1024);
  Outcome cut;
  auto task = download("/cut.bin", cut, sandbox.path("Documents/cut.bin"), appSession);
  ASSERT_TRUE(runUntil([&] { return cut.done; }));
  ASSERT_TRUE(cut.error.has_value());
  const std::string resumeData = cut.error->resumeData;
  ASSERT_FALSE(resumeData.empty());
  ASSERT_TRUE(FileManager::exists(task->temporaryFile()));

  // Resume data that names something else than a download file of tmp/ removes nothing.
  const auto outside = foundation::Sandbox::documentsDirectory() / "keep.txt";
  ASSERT_TRUE(FileManager::writeAtomically(outside, "kept"));
  // Besides text that names no file, the list has a path that leads out of the folder to a real
  // file and a plain name without the form of a download's file.
  for (const std::string& other : {std::string(), std::string("not json"), std::string(R"({"file":"../Documents/keep.txt"})"),
                                   std::string(R"({"file":"keep.txt"})")}) {
    EXPECT_FALSE(DownloadTask::discardResumeData(other)) << other;
  }
  EXPECT_TRUE(FileManager::exists(outside));

  // The result tells whether a file was removed, so a second call with the same data gives false
  // and does no harm.
  EXPECT_TRUE(DownloadTask::discardResumeData(resumeData));
  EXPECT_FALSE(FileManager::exists(task->temporaryFile()));
  EXPECT_FALSE(DownloadTask::discardResumeData(resumeData)) << "gone already";
}

}  // namespace
}  // namespace net
