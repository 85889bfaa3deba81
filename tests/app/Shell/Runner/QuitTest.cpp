// The brimel program quits while its requests wait for replies and a screen
// is still sliding away: the process ends as the app ends, with its shared
// services torn down at exit, so a reply, a task or a screen outliving
// what it points to shows as a crash here (or as a report under the
// sanitizers, whose settings the program inherits).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "testing/ReplyGate.h"
#include "testing/TemporarySandbox.h"
#include "tools/devserver/DevReply.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/RequestRouter.h"

extern char** environ;

namespace {

struct Exit {
  bool started = false;
  int status = 0;
  std::string output;
};

// Runs the program to its end; its output (both streams) goes to a file.
Exit runProgram(const std::vector<std::string>& arguments, const std::filesystem::path& outputFile) {
  Exit result;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  std::vector<char*> argv;
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  result.started = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  if (result.started) {
    while (::waitpid(child, &result.status, 0) < 0 && errno == EINTR) {
    }
  }
  std::ifstream in(outputFile);
  result.output.assign(std::istreambuf_iterator<char>(in), {});
  return result;
}

class QuitTest : public ::testing::Test {
 protected:
  QuitTest() {
    devserver::DevServer::Options options;
    options.log = [](std::string_view) {};
    _server = devserver::DevServer::create(options);
  }
  ~QuitTest() override {
    _gate->open();
    _server.reset();
  }

  // Every request of these servers waits at the gate from now on.
  void holdReplies(std::initializer_list<devserver::ServerRole> roles) {
    for (const auto role : roles) {
      _server->router().files(role, "", [gate = _gate](const devserver::DevRequest&, devserver::ServerContext&) {
        gate->wait();
        return devserver::DevReply::notFound("the app has quit");
      });
    }
  }

  testsupport::TemporarySandbox _sandbox;
  std::shared_ptr<testsupport::ReplyGate> _gate = std::make_shared<testsupport::ReplyGate>();
  std::unique_ptr<devserver::DevServer> _server;
};

TEST_F(QuitTest, QuitsWithRequestsInFlightAndAScreenClosing) {
  ASSERT_TRUE(_server->start());
  // The start-up is answered; the pictures and whatever the tabs and the
  // login screen ask for never are.
  holdReplies({devserver::ServerRole::image, devserver::ServerRole::novel, devserver::ServerRole::upload});
  const auto script = _sandbox.path("quit.script");
  std::ofstream(script) << "wait 7\n"
                           "tap 书架\n"
                           "tap 我的\n"
                           "tap 登录\n"
                           "wait 0.1\n"
                           "tap #backButton\n"
                           "wait 0.05\n";
  const Exit exit = runProgram({BRIMEL_PROGRAM, "--headless", "--server", _server->rootURL(), "--home",
                                _sandbox.path("app").string(), "--network", "wifi", "--script", script.string()},
                               _sandbox.path("output.txt"));
  ASSERT_TRUE(exit.started);
  EXPECT_TRUE(WIFEXITED(exit.status) && WEXITSTATUS(exit.status) == 0) << exit.output;
  EXPECT_NE(exit.output.find("script passed"), std::string::npos) << exit.output;
  // It quit with requests in flight (the server may read the last ones
  // only after the program ended).
  EXPECT_TRUE(_gate->waitForArrival(std::chrono::seconds(60)));
}

}  // namespace
