// The fixture of the facade tests: a fresh main loop and sandbox, fixed
// server bases ("http://comic.test/rilo_app/", "http://pay.test/",
// "http://novel.test"), a fixture exchange table, a device id, nobody logged
// in, and a recording handler as the shared handler.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/General/User/UserDataModel.h"
#include "app/General/User/UserManager.h"
#include "app/ThirdPart/DataBase.h"
#include "app/XFR/MHXfrRequestBuilder.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/DebugLog.h"
#include "platform/foundation/UserDefaults.h"
#include "testing/MainLoopFixture.h"
#include "testing/TemporarySandbox.h"
#include "tests/app/XFR/MHXfrRecordingHandler.h"

class MHXfrFacadeFixture : public MainLoopFixture {
 protected:
  static constexpr const char* kComicBase = "http://comic.test/rilo_app/";
  static constexpr const char* kPayBase = "http://pay.test/";
  static constexpr const char* kNovelBase = "http://novel.test";
  static constexpr const char* kDeviceId = "DEVICE-UUID";
  // Not the default table, so a test cannot pass by the default alone.
  static constexpr MHXfrSettings::ExchangeTable kFixtureTable = {{{0, 31}, {5, 10}, {20, 21}}};

  MHXfrFacadeFixture() {
    foundation::DebugLog::setSilenced(true);
    DataBase::sharedDataBase().closeDataBase();
    MHXfrSettings::resetToDefaults();
    MHXfrSettings& settings = MHXfrSettings::shared();
    settings.setComicBase(kComicBase);
    settings.setPayBase(kPayBase);
    settings.setNovelBase(kNovelBase);
    settings.setExchangeTable(kFixtureTable);
    foundation::UserDefaults::standardUserDefaults().setString("key_My_UUID", kDeviceId);
    UserManager::sharedManager().setUserModel(nullptr);
    MHXfrRequestBuilder::setPayErrorToast([this](const std::string& text, double seconds) {
      toasts.push_back({text, seconds});
    });
    handler = MHXfrRecordingHandler::install();
  }

  ~MHXfrFacadeFixture() override {
    MHXfrNetworkHandler::setSharedInstanceForTesting(nullptr);
    MHXfrRequestBuilder::setPayErrorToast(nullptr);
    UserManager::sharedManager().setUserModel(nullptr);
    DataBase::sharedDataBase().closeDataBase();
    MHXfrSettings::resetToDefaults();
    foundation::DebugLog::setSilenced(false);
  }

  void logIn(const std::string& userid) {
    auto model = UserDataModel::create();
    model->setUserid(userid);
    UserManager::sharedManager().setUserModel(model);
  }

  struct Toast {
    std::string text;
    double seconds = 0;
  };

  testsupport::TemporarySandbox sandbox;
  std::shared_ptr<MHXfrRecordingHandler> handler;
  std::vector<Toast> toasts;
};
