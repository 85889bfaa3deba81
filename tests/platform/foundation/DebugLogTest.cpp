/*
 * Checks how a debug line is formed, where it goes, and that writers on several threads do not mix
 * their text. formatLine builds the whole line with its newline, while write, writef and debugLog
 * send a line to the innermost live Capture, which gives it back without the newline. Outside a
 * capture the text reaches standard error unless output is silenced.
 */
#include "platform/foundation/DebugLog.h"

#include <thread>

#include <gtest/gtest.h>

namespace foundation {
namespace {

TEST(DebugLog, LineForm) {
  struct Case {
    std::string file;
    int line;
    std::string message;
    std::string expected;
  };
  // The file is cut after its last slash, so "dir/" leaves an empty name and the line starts with
  // ":7". A percent sign or a tab in the message is passed on as it stands.
  const Case cases[] = {
      {"/home/dev/app/Home/HomeViewController.cpp", 42, "loaded", "HomeViewController.cpp:42\tloaded\n"},
      {"Plain.cpp", 1, "", "Plain.cpp:1\t\n"},
      {"dir/", 7, "x", ":7\tx\n"},
      {"a/b.cpp", 3, "第 2 章\t100%", "b.cpp:3\t第 2 章\t100%\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DebugLog::formatLine(c.file, c.line, c.message), c.expected);
  }
}

TEST(DebugLog, CapturesCallSite) {
  DebugLog::Capture capture;
  // The first debugLog call stands on the line after this one, hence the + 1, and the explicit
  // call one line further. A line inserted between them breaks the expected numbers.
  const int line = __LINE__ + 1;
  debugLog("from the default location");
  debugLog(std::source_location::current(), "explicit");
  DebugLog::write("/x/y/Other.cpp", 99, "direct");
  DebugLog::writef("/x/Format.cpp", 5, "%d books, %s", 3, "ok");
  EXPECT_EQ(capture.lines(), (std::vector<std::string>{
                                 "DebugLogTest.cpp:" + std::to_string(line) + "\tfrom the default location",
                                 "DebugLogTest.cpp:" + std::to_string(line + 1) + "\texplicit",
                                 "Other.cpp:99\tdirect",
                                 "Format.cpp:5\t3 books, ok",
                             }));
  capture.clear();
  EXPECT_TRUE(capture.lines().empty());
}

TEST(DebugLog, InnermostCaptureWins) {
  DebugLog::Capture outer;
  {
    DebugLog::Capture inner;
    DebugLog::write("f.cpp", 1, "inner");
    EXPECT_EQ(inner.lines(), (std::vector<std::string>{"f.cpp:1\tinner"}));
  }
  DebugLog::write("f.cpp", 2, "outer");
  EXPECT_EQ(outer.lines(), (std::vector<std::string>{"f.cpp:2\touter"}));
}

TEST(DebugLog, WritesToStandardErrorUnlessSilenced) {
  testing::internal::CaptureStderr();
  DebugLog::write("/src/Reader.cpp", 12, "page 3");
  DebugLog::setSilenced(true);
  DebugLog::write("/src/Reader.cpp", 13, "hidden");
  // The switch belongs to the class and outlasts the test, so it is put back for the tests that
  // follow.
  DebugLog::setSilenced(false);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Reader.cpp:12\tpage 3\n");
}

TEST(DebugLog, LinesFromThreadsStayWhole) {
  DebugLog::Capture capture;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < 100; ++i) {
        DebugLog::write("T.cpp", t, "message " + std::to_string(i));
      }
    });
  }
  for (std::thread& thread : threads) {
    thread.join();
  }
  const std::vector<std::string> lines = capture.lines();
  // 4 threads times 100 messages. A line torn by another thread would change the count or lose its
  // prefix.
  ASSERT_EQ(lines.size(), 400u);
  for (const std::string& line : lines) {
    EXPECT_EQ(line.rfind("T.cpp:", 0), 0u) << line;
  }
}

}  // namespace
}  // namespace foundation
