// The application delegate: the start-up sequence, the life cycle with the
// screen brightness, termination, links from other apps and push
// notifications. It owns the app's one window (root: MainViewController), the
// image-server list, the image base and the device id.
//
// Start-up, in order:
//   0. every area's screens registered in the route table;
//   1. ask for notification permission (badge, sound, alert) and hear the
//      push service's notifications;
//   2. the device id (saveUUID);
//   3. reachability monitoring (the image base is asked the first time the
//      network is reachable);
//   4. the comic database opened, its tables made;
//   5. the window with the tab root (which checks the store version, asks
//      for the start-up advert, migrates the comic database and restores the
//      archived login);
//   6. the temporary "NVNovel" folder deleted, the image downloader
//      installed, the bar look set;
//   7. the settings store loaded; the push service started with its
//      category (accept, reject) and remote notifications registered;
//   8. the analytics service started; the social share service started with
//      the WeChat, QQ and Weibo apps registered (for sharing and logging in)
//      and the micro-blog SDK registered; the ad conversion reported and the
//      one-off activation ping sent (until the server has taken it);
//   9. the screen brightness saved; a launch payload kept (system below 10)
//      or routed; shake-to-edit allowed; the sensitive-word list loaded;
//  10. the upload engine of published works started: it sends the works
//      waiting in the upload queue, now and whenever one is queued.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/Routes/AppRoute.h"
#include "platform/foundation/Subscription.h"
#include "platform/foundation/Value.h"
#include "platform/sdk/PushService.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/Forward.h"

class MainViewController;
class PlazaUploadEngine;

namespace net {
class ImageDownloader;
}

class AppDelegate : public ui::ApplicationDelegate,
                    public sdk::PushServiceDelegate,
                    public std::enable_shared_from_this<AppDelegate> {
 public:
  // The launch option holding the payload of a notification that started the app.
  static constexpr const char* kLaunchRemoteNotificationKey = "remoteNotification";
  static constexpr const char* kReadLightNotification = "readLight";
  // The push category and its actions.
  static constexpr const char* kPushCategory = "brimel_push";
  static constexpr const char* kPushAcceptAction = "accept";
  static constexpr const char* kPushRejectAction = "reject";

  static std::shared_ptr<AppDelegate> create();
  ~AppDelegate() override;
  // The running application's delegate; null when no AppDelegate is installed.
  static std::shared_ptr<AppDelegate> delegate();

  std::shared_ptr<ui::Window> window() const override { return _window; }
  void setWindow(std::shared_ptr<ui::Window> window) { _window = std::move(window); }
  // The tab root, once the window is made.
  std::shared_ptr<MainViewController> mainViewController() const;

  // The current image servers: dictionaries with "cdn", "out" and "src_id".
  // The list lives with the image servers' requests (PlazaCDN).
  const foundation::Value& cdnArray() const;
  void setCdnArray(foundation::Value cdnArray);
  // The current image server base, set by screens from the server.
  const std::string& cdn() const { return _cdn; }
  void setCdn(std::string cdn) { _cdn = std::move(cdn); }
  // The comic download queue's image base ("get_src_server.php?type=0").
  const std::string& imageBaseURLString() const { return _imageBaseURLString; }
  void setImageBaseURLString(std::string base) { _imageBaseURLString = std::move(base); }

  // Reads the device id from the keychain item "Account Number" (making one
  // when it is empty, stored there in the background) and writes it to the
  // defaults under "key_My_UUID".
  void saveUUID();
  // Asks for the image base and stores it when the reply's "code" is 0.
  void haveImagePrefix();

  // The upload of published works, for the life of the app; null before launch.
  std::shared_ptr<PlazaUploadEngine> plazaUploadEngine() const { return _plazaUploadEngine; }

  // A short toast on the window.
  void showMessage(const std::string& message);
  // Not in review status (AppStoreVersionCheck).
  bool isNotInReviewStatus() const;

  // Opens the paged reader of a book at a chapter on the current stack.
  void pushToBookReadingVC(const std::string& bookID, const std::string& chapterID);
  // Opens the route's screen on the current stack; false when it cannot.
  bool openRoute(const AppRoute& route);
  // Routes a push payload (PushRouting).
  bool handlePushPayload(const foundation::Value& payload);
  // The launch payload kept for the comic home (system below 10); null once
  // taken or when there was none.
  foundation::Value takeLaunchPushInfo();

  // --- ui::ApplicationDelegate ---
  bool applicationDidFinishLaunching(ui::Application& application, const foundation::Value& options) override;
  void applicationDidBecomeActive(ui::Application& application) override;
  void applicationWillResignActive(ui::Application& application) override;
  void applicationWillEnterForeground(ui::Application& application) override;
  void applicationWillTerminate(ui::Application& application) override;
  bool applicationOpenURL(ui::Application& application, const std::string& url,
                          const foundation::Value& options) override;
  void applicationDidRegisterForRemoteNotifications(ui::Application& application,
                                                    const std::string& deviceToken) override;
  void applicationDidReceiveRemoteNotification(ui::Application& application,
                                               const foundation::Value& userInfo) override;

  // --- sdk::PushServiceDelegate ---
  unsigned pushServiceWillPresent(const foundation::Value& payload) override;
  void pushServiceDidReceiveResponse(const foundation::Value& payload, const std::string& actionIdentifier) override;

 protected:
  AppDelegate() = default;

 private:
  void askNotificationPermission();
  void startReachability();
  void openDataBaseInBackground();
  void readFaceTableInBackground();
  void makeWindow();
  void cleanUpAndInstall();
  // Picture downloads wait until the first frame is up (or this delegate goes).
  void holdPicturesUntilFirstFrame(std::shared_ptr<net::ImageDownloader> pictures);
  void releasePictures();
  void startPushService();
  void startServices();
  void saveBrightnessAtLaunch(const foundation::Value& options);
  void saveSystemBrightness();
  void restoreSystemBrightness();
  // Writes now what launch bookkeeping left to the background queue.
  void finishBackgroundSaves();
  void observeLogin();
  static void deleteTemporaryNovelFolder();

  std::shared_ptr<ui::Window> _window;
  std::string _cdn;
  std::string _imageBaseURLString;
  // A device id made in this run until the keychain surely holds it.
  std::string _deviceIdBeingStored;
  foundation::Value _launchPushInfo;
  std::vector<foundation::Subscription> _subscriptions;
  std::shared_ptr<net::ImageDownloader> _heldPictures;
  std::shared_ptr<PlazaUploadEngine> _plazaUploadEngine;
};
