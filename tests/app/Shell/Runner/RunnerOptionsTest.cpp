/*
 * Feeds argument lists to RunnerOptions::parse and checks the settings or the error text that
 * comes back. parse returns a result that is false on refusal, and it writes the reason into a
 * string passed by reference. Accepted lists are then read field by field, while refused ones are
 * compared with the message, mostly word for word, so rewording a message in the parser means
 * changing it here too. The tests share no state and can run in either order.
 */
#include <gtest/gtest.h>

#include "app/Shell/Runner/RunnerOptions.h"

namespace {

TEST(RunnerOptions, ReadsEveryOptionInBothForms) {
  std::string error;
  // The value may follow as the next argument ("--home", "/tmp/h") or after an equals sign
  // ("--script=steps.txt"); both must end up in the same kind of field.
  auto options = RunnerOptions::parse({"--home", "/tmp/h", "--headless", "--script=steps.txt", "--shots", "out", "--allow=known.txt",
                                       "--server", "http://127.0.0.1:9000/", "--novel-api=http://n/novel",
                                       "--network", "mobile", "--push", R"({"activity":"1001"})", "--launch-push",
                                       R"({"notice":"1"})", "--open-url", "brimel://x", "--open", "messageCenter",
                                       "--scale=1.5", "--device-frames", "--free-frames"},
                                      error);
  // Stops the test here on a refusal, since the lines below dereference the result.
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->home, "/tmp/h");
  EXPECT_TRUE(options->headless);
  EXPECT_EQ(options->scriptPath, "steps.txt");
  EXPECT_EQ(options->shotsDirectory, "out");
  EXPECT_EQ(options->allowPath, "known.txt");
  EXPECT_EQ(options->serverArguments,
            (std::vector<std::string>{"--server", "http://127.0.0.1:9000/", "--novel-api", "http://n/novel"}));
  EXPECT_EQ(options->network, "mobile");
  ASSERT_EQ(options->pushes.size(), 1u);
  EXPECT_EQ(foundation::stringValue(options->pushes[0], "activity"), "1001");
  ASSERT_TRUE(options->launchPush);
  EXPECT_EQ(foundation::stringValue(*options->launchPush, "notice"), "1");
  EXPECT_EQ(options->openURLs, std::vector<std::string>{"brimel://x"});
  EXPECT_EQ(options->openScreens, std::vector<std::string>{"messageCenter"});
  EXPECT_DOUBLE_EQ(options->scale, 1.5);
  EXPECT_TRUE(options->deviceFrames);
  EXPECT_TRUE(options->freeFrames);
  EXPECT_FALSE(options->help);
  // Without the option a headless run draws frames only for shots.
  EXPECT_FALSE(RunnerOptions::parse({"--headless"}, error)->deviceFrames);
  EXPECT_FALSE(RunnerOptions::parse({"--headless", "--device-frames"}, error)->freeFrames);
}

TEST(RunnerOptions, RefusesWhatItCannotUse) {
  struct Case {
    std::vector<std::string> arguments;
    const char* error;
  };
  // "--allow=" has an equals sign but nothing after it, which counts as a missing value. "[1,2]"
  // is well-formed JSON but an array, so it gets the same message as the unfinished "{".
  const std::vector<Case> cases = {
      {{"--frobnicate"}, "unknown option \"--frobnicate\""},
      {{"--home"}, "--home needs a value"},
      {{"--server"}, "--server needs a value"},
      {{"--network", "satellite"}, "--network takes none, mobile, wifi or unknown, not \"satellite\""},
      {{"--push", "[1,2]"}, "--push takes a JSON object"},
      {{"--launch-push", "{"}, "--launch-push takes a JSON object"},
      {{"--scale", "0"}, "--scale takes a number from 1 to 4"},
      {{"--open"}, "--open needs a value"},
      {{"--allow="}, "--allow needs a value"},
      {{"--headless", "--free-frames"}, "--free-frames needs --device-frames"},
      {{"--samples", "/nonexistent/samples.json"},
       "--samples takes a file of samples as the stand-in writes them (brimel-devserver --samples)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    std::string error;
    EXPECT_FALSE(RunnerOptions::parse(c.arguments, error));
    EXPECT_EQ(error, c.error);
  }
  std::string error;
  // The message goes on to list the screens, so only its start and one name are checked, and
  // adding a screen does not break the test.
  EXPECT_FALSE(RunnerOptions::parse({"--open", "nowhere"}, error));
  EXPECT_TRUE(error.starts_with("--open takes a screen name: ")) << error;
  EXPECT_NE(error.find("messageCenter"), std::string::npos) << error;
  EXPECT_TRUE(RunnerOptions::parse({"--help"}, error)->help);
  EXPECT_TRUE(RunnerOptions::parse({"--list-screens"}, error)->listScreens);
}

}  // namespace
