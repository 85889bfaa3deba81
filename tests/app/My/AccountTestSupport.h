// A fixture for the account tests: a fresh sandbox (defaults, keychain,
// archive, databases), a manual main loop, no windows or alerts left from
// another test, and the user manager, the social login stand-in and the
// request layer back to their start.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AppServices/AppServices.h"
#include "app/General/User/UserCollectionHandOff.h"
#include "app/General/User/UserManager.h"
#include "app/General/Utility/KPSinaHelper.h"
#include "app/My/UserLoginService.h"
#include "app/ThirdPart/DataBase.h"
#include "app/XFR/MHXfrNetworkHandler.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/DebugLog.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/net/Reachability.h"
#include "platform/sdk/MicroBlogSDK.h"
#include "platform/sdk/SocialLogin.h"
#include "platform/ui/testing/WindowDriver.h"
#include "testing/MainLoopFixture.h"
#include "testing/TemporarySandbox.h"

namespace accounttest {

inline void resetAccountState() {
  DataBase::sharedDataBase().closeDataBase();
  UserManager::resetForTesting();
  AppServices::resetForTesting();
  sdk::SocialLogin::resetForTesting();
  sdk::MicroBlogSDK::resetForTesting();
  KPSinaHelper::resetForTesting();
  MHXfrSettings::resetToDefaults();
  MHXfrNetworkHandler::setSharedInstanceForTesting(nullptr);
  net::Reachability::shared()->setOverrideStatus(std::nullopt);
}

class AccountFixture : public MainLoopFixture {
 protected:
  AccountFixture() {
    foundation::DebugLog::setSilenced(true);
    resetAccountState();
  }
  ~AccountFixture() override {
    resetAccountState();
    foundation::DebugLog::setSilenced(false);
  }

  testsupport::TemporarySandbox _sandbox;
  ui::testing::UIStateReset _uiReset;
};

// Counts the notifications of one name and keeps their objects.
class NotificationRecorder {
 public:
  explicit NotificationRecorder(std::string name)
      : _subscription(foundation::NotificationCenter::defaultCenter().addObserver(
            std::move(name), [this](const foundation::Notification& notification) {
              ++count;
              const auto* reply = notification.objectAs<foundation::Value>();
              objects.push_back(reply ? *reply : foundation::Value());
              useridWhenPosted.push_back(UserManager::userid());
            })) {}

  int count = 0;
  std::vector<foundation::Value> objects;
  std::vector<std::string> useridWhenPosted;

 private:
  foundation::Subscription _subscription;
};

// A collection manager that records what the user manager asks of it.
class RecordingCollectionHandOff : public UserCollectionHandOff {
 public:
  void downloadUserComicCollectionData() override { calls.push_back("comic"); }
  void downloadUserNVCollectionData() override { calls.push_back("novel"); }
  void clickedButtonAtIndex(ui::AlertView& alert, long index) override {
    calls.push_back("alert " + std::to_string(alert.tag()) + " " + std::to_string(index));
  }
  std::vector<std::string> calls;
};

}  // namespace accounttest
