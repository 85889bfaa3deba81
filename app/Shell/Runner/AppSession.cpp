#include "app/Shell/Runner/AppSession.h"

#include <iostream>

#include "app/Routes/AppScreens.h"
#include "app/Shared/Download/NVNovelDownloader.h"
#include "app/Shell/AppDelegate.h"
#include "app/Shell/MainViewController.h"
#include "app/Shell/Runner/RunnerOptions.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Application.h"

void AppSession::configure(const RunnerOptions& options) {
  foundation::Sandbox::setHomeDirectory(options.home.empty() ? foundation::Sandbox::homeDirectory() : options.home);
  removeLeftoverFiles();
  foundation::UserDefaults::resetStandardUserDefaults();
  if (!options.resourceDirectory.empty()) foundation::Bundle::setResourceDirectory(options.resourceDirectory);
  MHXfrSettings::shared().configure(options.serverArguments);
  if (options.network) net::Reachability::shared()->setOverrideStatus(net::Reachability::statusNamed(*options.network));
}

void AppSession::removeLeftoverFiles() {
  // Resume data lives only as long as its launch: no partial download of an
  // earlier one can be resumed. tmp/ is read before any download begins.
  foundation::Sandbox::removeStaleDownloads(foundation::Sandbox::ResumableDownloads::removeAll);
  // Chapter unpacks cut short sit in the novels' chapters folders: that look
  // waits for the first frame and runs beside the app, passing over the
  // unpacks it is running.
  ui::Application::shared()->afterFirstFrame([roots = NVNovelDownloader::chapterRoots()] {
    foundation::dispatch::global(foundation::dispatch::Priority::Background).async([roots] {
      NVNovelDownloader::removeUnfinishedUnpacks(roots);
    });
  });
}

void AppSession::launch(const RunnerOptions& options) {
  _delegate = AppDelegate::create();
  std::shared_ptr<ui::Application> application = ui::Application::shared();
  application->setDelegate(_delegate);
  foundation::Value launchOptions = foundation::Value::object();
  if (options.launchPush) launchOptions[AppDelegate::kLaunchRemoteNotificationKey] = *options.launchPush;
  application->launch(launchOptions);
}

void AppSession::deliver(const RunnerOptions& options) {
  std::shared_ptr<ui::Application> application = ui::Application::shared();
  for (const foundation::Value& payload : options.pushes) application->receiveRemoteNotification(payload);
  for (const std::string& url : options.openURLs) application->handleOpenURL(url);
  for (const std::string& name : options.openScreens) {
    auto root = _delegate ? _delegate->mainViewController() : nullptr;
    if (!root || !root->pushScreen(AppScreens::shared().makeScreenNamed(name))) {
      std::cerr << "brimel: the screen \"" << name << "\" is not in the app yet" << std::endl;
    }
  }
}

void AppSession::terminate() {
  if (_delegate) ui::Application::shared()->terminate();
}
