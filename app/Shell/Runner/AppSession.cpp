#include "app/Shell/Runner/AppSession.h"

#include <iostream>

#include "app/Circle/PhotoPost/SendViewController.h"
#include "app/General/User/UserManager.h"
#include "app/Routes/ScreenOpenings.h"
#include "app/Shared/Download/NVNovelDownloader.h"
#include "app/Shell/AppDelegate.h"
#include "app/Shell/MainViewController.h"
#include "app/Shell/Runner/RunnerOptions.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Keychain.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/Reachability.h"
#include "platform/sdk/InAppPurchase.h"
#include "platform/sdk/PhotoLibrary.h"
#include "platform/ui/Application.h"

namespace {

// A folder the app replaces files in with FileManager::writeAtomically, and
// how many levels of its subfolders hold such files too.
struct AtomicWriteFolder {
  std::filesystem::path folder;
  int depth = 0;
};

std::vector<AtomicWriteFolder> foldersWrittenAtomically() {
  using foundation::Sandbox;
  return {
      // Settings, the review status, the region list, pictures to upload.
      {Sandbox::documentsDirectory(), 0},
      {UserManager::userArchivePath().parent_path(), 0},
      // A downloaded novel's record and cover, a folder a book.
      {NVNovelDownloader::novelFolder(), 1},
      // A post's pictures, a folder a post.
      {Sandbox::documentsDirectory() / SendViewController::kPicturesFolder, 1},
      // The start-up advert's record, and the URL caches' entries (the
      // pictures' disk caches), a folder a cache.
      {Sandbox::cachesDirectory(), 1},
      // User defaults.
      {Sandbox::preferencesDirectory(), 0},
      {foundation::Keychain::storePath().parent_path(), 0},
      // The store's queue and receipt.
      {sdk::InAppPurchase::storeFolder(), 0},
      // Saved pictures, and the albums below.
      {sdk::PhotoLibrary::shared().folder(), 1},
  };
}

}  // namespace

void AppSession::configure(const RunnerOptions& options) {
  foundation::Sandbox::setHomeDirectory(options.home.empty() ? foundation::Sandbox::homeDirectory() : options.home);
  removeLeftoverFiles();
  foundation::UserDefaults::resetStandardUserDefaults();
  if (!options.resourceDirectory.empty()) foundation::Bundle::setResourceDirectory(options.resourceDirectory);
  MHXfrSettings::shared().configure(options.serverArguments);
  if (options.network) net::Reachability::shared()->setOverrideStatus(net::Reachability::statusNamed(*options.network));
}

void AppSession::removeLeftoverFiles() {
  removeUnfinishedWrites();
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

void AppSession::removeUnfinishedWrites() {
  for (const auto& [folder, depth] : foldersWrittenAtomically()) {
    foundation::FileManager::removeUnfinishedAtomicWrites(folder, depth);
  }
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
    if (!openScreen(name, options.samples)) {
      std::cerr << "brimel: the screen \"" << name << "\" is not in the app yet" << std::endl;
    }
  }
}

bool AppSession::openScreen(const std::string& maker, const foundation::Value& samples) {
  auto delegate = std::dynamic_pointer_cast<AppDelegate>(ui::Application::shared()->delegate());
  auto root = delegate ? delegate->mainViewController() : nullptr;
  return root && root->pushScreen(ScreenOpenings::make(maker, samples));
}

void AppSession::terminate() {
  if (_delegate) ui::Application::shared()->terminate();
}
