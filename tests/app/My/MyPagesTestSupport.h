// The My tab's screens against the stand-in servers in this process: a fresh
// sandbox, a manual clock, Wi-Fi, a window with a navigation stack, and a
// user logged in when a test asks for one.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/General/User/UserDataModel.h"
#include "app/General/User/UserManager.h"
#include "app/My/CenterList/MineViewModel.h"
#include "app/My/MineViewController.h"
#include "app/Shared/Settings/APPSetManager.h"
#include "app/XFR/MHXfrNetworkHandler.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/net/Reachability.h"
#include "platform/sdk/ImagePicker.h"
#include "platform/ui/Label.h"
#include "platform/ui/testing/Snapshot.h"
#include "platform/ui/testing/Touches.h"
#include "platform/ui/testing/WindowDriver.h"
#include "testing/AppStandInServers.h"
#include "testing/NavigationWindowFixture.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/FixtureData.h"

namespace mytest {

inline void resetMyState() {
  UserManager::resetForTesting();
  APPSetManager::resetForTesting();
  MHXfrSettings::resetToDefaults();
  MHXfrNetworkHandler::setSharedInstanceForTesting(nullptr);
  foundation::UserDefaults::resetStandardUserDefaults();
  sdk::ImagePicker::resetForTesting();
  MineViewModel::setUnreadTotalSource(nullptr);
  MineViewController::setReviewStatusSource(nullptr);
}

class MyPagesFixture : public NavigationWindowFixture {
 protected:
  MyPagesFixture() : NavigationWindowFixture(resetMyState) {}
  ~MyPagesFixture() override {
    // The window goes first and the queue is drained before the server is dropped, so work the
    // closing screens leave behind still finds a server.
    closeNavigationWindow();
    drain();
    _server.reset();
  }

  void SetUp() override {
    _server = apptest::startStandInServers();
    ASSERT_TRUE(_server);
    APPSetManager::sharedAPPSetManager().loadAppSet();
    showNavigationWindow("root");
  }

  // A fixture user logged in, with the name and avatar of the stand-in.
  std::shared_ptr<UserDataModel> logIn(const std::string& userid) {
    apptest::logIn(userid);
    auto user = UserManager::sharedManager().userModel();
    // A user id that the fixtures don't know keeps the name that the login gave it.
    if (const auto* fixture = _server->fixtures().user(userid)) user->setUsername(fixture->nickname);
    user->setNick_tag("0");
    // The id ends the number: "101" gives "13800000101", eleven digits.
    user->setMobile("13800000" + userid);
    return user;
  }

  bool waitFor(const std::function<bool()>& predicate) { return runUntil(predicate); }
  void tapId(const std::string& identifier) {
    auto view = find(identifier);
    ASSERT_NE(view, nullptr) << identifier;
    EXPECT_TRUE(ui::testing::tap(view)) << identifier;
  }
  std::string labelText(const std::string& identifier) const {
    auto label = std::dynamic_pointer_cast<ui::Label>(find(identifier));
    // A missing view and a view that is no label both give this marker, which keeps them apart
    // from a label with empty text.
    return label ? label->text() : std::string("<no label>");
  }
  void keepPicture(const std::string& name) {
    const auto path = std::filesystem::temp_directory_path() / ("brimel-" + name);
    ASSERT_TRUE(ui::testing::renderWindowToPNG(_window, path));
    ui::testing::keepScreenshot(path, name);
    std::filesystem::remove(path);
  }
  // The lookup is dereferenced unchecked, so the id must be one of the fixture users.
  const devserver::FixtureUser& fixtureUser(const std::string& id) const { return *_server->fixtures().user(id); }

  std::unique_ptr<devserver::DevServer> _server;
};

}  // namespace mytest
