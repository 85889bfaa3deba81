// Every test of the app runs with the shell's screens in the route table, as
// the app does from start-up, so a screen that opens another area's screen
// gets the real one.
#include <gtest/gtest.h>

#include "app/Shell/AppScreenRegistry.h"

namespace {

class AppScreensEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { AppScreenRegistry::install(); }
};

[[maybe_unused]] ::testing::Environment* const kAppScreensEnvironment =
    ::testing::AddGlobalTestEnvironment(new AppScreensEnvironment);

}  // namespace
