/*
 * Runs the app from launch to termination and turns links and push payloads into screens. Launch
 * builds the window, starts the services and moves slow work (databases, the face table, saving)
 * to background queues or past the first frame. Links that are web links and push payloads become
 * an AppRoute, which openRoute gives to the main view controller; other links go to the service
 * they return from. The screen brightness is saved when the app comes to the front and put back
 * when it leaves. Work put off at launch may still be pending at termination, so
 * finishBackgroundSaves completes it there.
 */
#include "app/Shell/AppDelegate.h"

#include <system_error>
#include <utility>

#include "app/AppServices/AppServices.h"
#include "app/AppServices/AppShellRequests.h"
#include "app/AppServices/AppShellSettings.h"
#include "app/BaseScreens/CustomNavigationController.h"
#include "app/General/Categorys/HudHelpers.h"
#include "app/General/Categorys/NSStringHelper.h"
#include "app/General/User/UserManager.h"
#include "app/General/Utility/FilterListMgr.h"
#include "app/General/Utility/KPSinaHelper.h"
#include "app/General/Utility/SelectFaceString.h"
#include "app/ImageEditor/Controller/ArchiveManager.h"
#include "app/Routes/LinkURL.h"
#include "app/Shared/Download/KPComicDownloader.h"
#include "app/Shared/NovelReading/NVDataBase.h"
#include "app/Shared/SendQueue/PlazaUploadEngine.h"
#include "app/Shared/Settings/APPSetManager.h"
#include "app/Shell/AppScreenRegistry.h"
#include "app/Shell/AppStoreVersionCheck.h"
#include "app/Shell/MainViewController.h"
#include "app/Shell/PushRouting.h"
#include "app/Shell/ReturnLinkRouting.h"
#include "app/Shell/UniversalLinkRouting.h"
#include "app/ThirdPart/DataBase.h"
#include "app/ThirdPart/UVDataBase.h"
#include "app/XFR/HTTPSessionUserAgent.h"
#include "app/XFR/KPImagerDownloader.h"
#include "app/XFR/MHXfrRequestBuilder.h"
#include "app/XFR/PlazaCDN.h"
#include "platform/foundation/DebugLog.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/Keychain.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Random.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/ImageDownloader.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/net/Reachability.h"
#include "platform/sdk/AdConversion.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/NotificationPermission.h"
#include "platform/sdk/SocialLogin.h"
#include "platform/sdk/SocialShareService.h"
#include "platform/ui/Application.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Screen.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"

namespace {

using foundation::Value;

// These two names locate the device id in the keychain. With other values the stored id would no
// longer be found and saveUUID would create a new one for the same device.
constexpr const char* kDeviceIdService = "Account Number";
constexpr const char* kDeviceIdAccount = "Account Number";

// The brightness found outside the app, which restoreSystemBrightness puts back.
constexpr const char* kSystemLightKey = "key_SystemLight";
constexpr const char* kCustomLightKey = "key_CustomLight";
// Kept as text: an empty string means the choice was never stored, which marks the first launch in
// saveBrightnessAtLaunch.
constexpr const char* kUseSystemLightKey = "key_UseSystemLight";
constexpr const char* kFirstTimeOpenAppKey = "key_FirstTimeOpenApp";
constexpr const char* kAliasKey = "Alias";
// Set only after the server accepted the activation, so a failed report is repeated at the next
// launch.
constexpr const char* kActivationSentKey = "key_ActivationSent";
constexpr const char* kActivationConvType = "MOBILEAPP_ACTIVITE";

constexpr double kToastSeconds = 1.5;

foundation::UserDefaults& appDefaults() { return foundation::UserDefaults::standardUserDefaults(); }

// Launch and life-cycle bookkeeping is saved off the main thread once the
// first frame is up, so the start-up never waits for the disk; the values are
// in the defaults at once. The save still syncs: the file holds the user's
// settings too, which a rename of unsynced bytes could lose in a power cut.
void saveDefaultsInBackground() {
  ui::Application::shared()->afterFirstFrame([] {
    foundation::dispatch::global(foundation::dispatch::Priority::Background).async([] { appDefaults().synchronize(); });
  });
}

}  // namespace

std::shared_ptr<AppDelegate> AppDelegate::create() {
  // The request layer's text toast is the app's key-window toast.
  MHXfrRequestBuilder::setAppTextToast([](const std::string& text, double seconds) { HudHelpers::show(text, seconds); });
  return std::shared_ptr<AppDelegate>(new AppDelegate());
}

// The first-frame callback is guarded by a weak pointer and does nothing once the delegate is
// gone, so the destructor has to lift the hold or the downloader would stay held.
AppDelegate::~AppDelegate() { releasePictures(); }

// The list lives in PlazaCDN and the delegate keeps no copy, so the reference must not be used
// after the list is replaced.
const foundation::Value& AppDelegate::cdnArray() const { return PlazaCDN::sharedPlazaCDN().cdnArray(); }

void AppDelegate::setCdnArray(foundation::Value cdnArray) { PlazaCDN::sharedPlazaCDN().setCdnArray(std::move(cdnArray)); }

// Null when the application has no delegate or one of another type, so callers have to check.
std::shared_ptr<AppDelegate> AppDelegate::delegate() {
  return std::dynamic_pointer_cast<AppDelegate>(ui::Application::shared()->delegate());
}

// Null before makeWindow has run, or when the window's root is another kind of controller.
std::shared_ptr<MainViewController> AppDelegate::mainViewController() const {
  return _window ? std::dynamic_pointer_cast<MainViewController>(_window->rootViewController()) : nullptr;
}

// --- Start-up ---

bool AppDelegate::applicationDidFinishLaunching(ui::Application& /*application*/, const Value& options) {
  AppScreenRegistry::install();
  askNotificationPermission();
  saveUUID();
  ui::WebView::setApplicationUserAgent(HTTPSessionUserAgent::KP_defualtUserAgent());
  startReachability();
  openDataBaseInBackground();
  readFaceTableInBackground();
  // Until this step there is no root controller and openRoute fails. saveBrightnessAtLaunch, which
  // may hand over a push payload, therefore comes later.
  makeWindow();
  cleanUpAndInstall();
  APPSetManager::sharedAPPSetManager().initializeUserAppSet();
  startPushService();
  startServices();
  saveBrightnessAtLaunch(options);
  ui::Application::shared()->setApplicationSupportsShakeToEdit(true);
  FilterListMgr::shareInstance().initFilterListArray();
  observeLogin();
  _plazaUploadEngine = PlazaUploadEngine::create();
  _plazaUploadEngine->start();
  return true;
}

void AppDelegate::askNotificationPermission() {
  using sdk::NotificationType;
  sdk::NotificationPermission::shared().requestAuthorization(
      NotificationType::kBadge | NotificationType::kSound | NotificationType::kAlert);
  // The push service gets a weak pointer and so does not keep the delegate alive. shared_from_this
  // needs an owning shared_ptr, which create provides.
  sdk::PushService::shared().setDelegate(std::weak_ptr<sdk::PushServiceDelegate>(shared_from_this()));
}

// Takes the device id from the keychain, else the one created earlier in this run, else a new one.
// The defaults get a copy each time, whichever source supplied it.
void AppDelegate::saveUUID() {
  std::string deviceId = foundation::Keychain::passwordForService(kDeviceIdService, kDeviceIdAccount).value_or("");
  // The keychain write happens later, so a second call before it would find nothing there; without
  // this step it would create a second id that differs from the one already in use.
  if (deviceId.empty()) deviceId = _deviceIdBeingStored;
  if (deviceId.empty()) {
    deviceId = foundation::Random::uuidString();
    _deviceIdBeingStored = deviceId;
    // Synced, as the device id must outlast a crash, and after the first frame.
    ui::Application::shared()->afterFirstFrame([deviceId] {
      foundation::dispatch::global(foundation::dispatch::Priority::Background).async([deviceId] {
        foundation::Keychain::setPassword(deviceId, kDeviceIdService, kDeviceIdAccount);
      });
    });
  }
  appDefaults().setString("key_My_UUID", deviceId);
  saveDefaultsInBackground();
}

// Completes the saving that launch put off, on the calling thread. The id is written only if one
// was created in this run and the keychain still has none, which is the case when the app ends
// before the background write.
void AppDelegate::finishBackgroundSaves() {
  if (!_deviceIdBeingStored.empty() &&
      foundation::Keychain::passwordForService(kDeviceIdService, kDeviceIdAccount).value_or("").empty()) {
    foundation::Keychain::setPassword(_deviceIdBeingStored, kDeviceIdService, kDeviceIdAccount);
  }
  appDefaults().synchronize();
}

void AppDelegate::startReachability() {
  auto reachability = net::Reachability::shared();
  reachability->startMonitoring();
  // The server is asked for the picture address only once the network is first reachable. The
  // guard skips the call if the delegate is gone by then.
  reachability->whenFirstReachable(
      foundation::guard(weak_from_this(), [this](net::Reachability::Status) { haveImagePrefix(); }));
}

// A failed reply or an empty "url" changes nothing, so the previous address stays in use. A good
// one is stored here and in the comic downloader, which have to agree.
void AppDelegate::haveImagePrefix() {
  AppShellRequests::shared()->getSrcServer(
      foundation::guard(weak_from_this(),
                        [this](const Value& reply) {
                          if (!AppShellRequests::isSuccess(reply)) return;
                          const std::string base = foundation::stringValue(foundation::dictValue(reply, "data"), "url");
                          if (base.empty()) return;
                          _imageBaseURLString = base;
                          KPComicDownloader::shareInstance().setImageBaseURLString(base);
                        }),
      nullptr);
}

// Creating the databases (and their first syncs) happens beside the first
// frame, so the first screen that reads one (the novel tab, a novel's page)
// does not make its tables; whoever needs one first waits for it to be ready.
// The event store is asked by the first screen that counts a daily visitor.
void AppDelegate::openDataBaseInBackground() {
  foundation::dispatch::global(foundation::dispatch::Priority::High).async([] {
    DataBase::sharedDataBase().openDataBase();
    NVDataBase::dataBase().openDataBase();
    UVDataBase::sharedUVDataBase().openDataBase();
  });
}

// The face table of comment texts is read beside the launch, so the first
// comment measured on the main thread does not parse it.
void AppDelegate::readFaceTableInBackground() {
  foundation::dispatch::global(foundation::dispatch::Priority::Background).async([] {
    // Called only for its side effect: the first use creates the shared table, and the result is
    // dropped.
    SelectFaceString::shareInstance();
  });
}

void AppDelegate::makeWindow() {
  _window = ui::Window::create();
  _window->setBackgroundColor(graphics::Color::whiteColor());
  // The root controller is in place before the window is shown, so the window does not appear
  // empty.
  _window->setRootViewController(MainViewController::create());
  _window->makeKeyAndVisible();
}

void AppDelegate::cleanUpAndInstall() {
  // Termination deletes this folder too, but a run that was killed never got there, so launch
  // clears what it left.
  deleteTemporaryNovelFolder();
  ArchiveManager::shareInstance().removeUnfinishedWrites();
  auto pictures = KPImagerDownloader::defaultInstance();
  // Image views and the hold below share this one downloader; holding another instance would not
  // delay the covers.
  net::ImageViewLoader::setSharedImageDownloader(pictures);
  holdPicturesUntilFirstFrame(pictures);
  CustomNavigationController::setupBarAppearance();
}

// Covers asked for behind the splash are fetched and decoded once the first
// frame is up, so they do not hold it back.
void AppDelegate::holdPicturesUntilFirstFrame(std::shared_ptr<net::ImageDownloader> pictures) {
  // Frees a downloader held by an earlier call before its pointer is overwritten; otherwise
  // nothing would lift that hold.
  releasePictures();
  _heldPictures = std::move(pictures);
  _heldPictures->setStartsHeld(true);
  ui::Application::shared()->afterFirstFrame(foundation::guard(weak_from_this(), [this] { releasePictures(); }));
}

// Reached from the first frame, the destructor and a new hold. The pointer is cleared, so a
// repeated call does nothing.
void AppDelegate::releasePictures() {
  if (_heldPictures) _heldPictures->setStartsHeld(false);
  _heldPictures.reset();
}

void AppDelegate::startPushService() {
  auto& settings = AppShellSettings::shared();
  auto& push = sdk::PushService::shared();
  push.start(settings.pushAppKey(), settings.pushChannel(), true);
  // The identifiers given here come back in pushServiceDidReceiveResponse, which compares them
  // with kPushRejectAction, so both places must use the same constants.
  push.setCategories({{kPushCategory, {{kPushAcceptAction, "接受", true}, {kPushRejectAction, "拒绝", false}}}});
  ui::Application::shared()->registerForRemoteNotifications();
}

void AppDelegate::startServices() {
  const auto& settings = AppShellSettings::shared();
  sdk::Analytics::shared().start(settings.analyticsAppKey(), settings.analyticsChannel());
  auto& share = sdk::SocialShareService::shared();
  share.setAppKey(settings.shareAppKey());
  share.setPlatform(sdk::SocialPlatform::wechat, settings.weChatApp());
  share.setPlatform(sdk::SocialPlatform::qq, settings.qqApp());
  share.setPlatform(sdk::SocialPlatform::weibo,
                    {KPSinaHelper::appKey(), settings.weiboAppSecret(), KPSinaHelper::redirectURI()});
  KPSinaHelper::registerApp();
  auto& conversion = sdk::AdConversion::shared();
  conversion.reportActivation(AppShellSettings::shared().adConversionAppId());
  // Everything below belongs to the one-time activation report. Once that has succeeded each later
  // launch returns here, so set-up that every launch needs must stand above this line.
  if (appDefaults().boolForKey(kActivationSentKey)) return;
  // The report carries the MD5 of the advertising identifier, not the identifier itself.
  const std::string muid = NSStringHelper::md5(conversion.advertisingIdentifier());
  AppShellRequests::shared()->sureActivate(
      kActivationConvType, muid,
      [](const Value& reply) {
        if (!AppShellRequests::isSuccess(reply)) return;
        appDefaults().setBool(kActivationSentKey, true);
        saveDefaultsInBackground();
      },
      nullptr);
}

void AppDelegate::saveBrightnessAtLaunch(const Value& options) {
  const double brightness = ui::Screen::mainScreen().brightness();
  appDefaults().setDouble(kSystemLightKey, brightness);
  // First launch only: the app follows the system brightness, and its own level starts from the
  // present one, so that switching to it later causes no jump. Later launches leave both choices
  // alone.
  if (appDefaults().stringForKey(kUseSystemLightKey).empty()) {
    appDefaults().setString(kUseSystemLightKey, "YES");
    appDefaults().setDouble(kCustomLightKey, brightness);
  }
  // Written once and then kept, so it still tells the time of the first launch after many others.
  if (appDefaults().objectForKey(kFirstTimeOpenAppKey).is_null()) {
    appDefaults().setDouble(kFirstTimeOpenAppKey, foundation::RunLoop::main().now());
  }
  saveDefaultsInBackground();

  const Value* payload = foundation::find(options, kLaunchRemoteNotificationKey);
  if (payload == nullptr || !payload->is_object()) return;
  // Before system version 10 the payload is only kept, and takeLaunchPushInfo hands it out when
  // asked. From 10 on it is opened below without being asked for.
  if (foundation::intValue(Value(foundation::Device::current().systemVersion())) < 10) {
    _launchPushInfo = *payload;
    return;
  }
  // Posted to the run loop so that the route opens after the launch steps still to come. The
  // payload is copied into the closure because options is only a reference from the caller.
  foundation::RunLoop::main().post(
      foundation::guard(weak_from_this(), [this, payload = *payload] { handlePushPayload(payload); }));
}

// Ties push messages to the logged-in user through an alias and unties them at logout. The
// handlers capture nothing of the delegate, so they need no guard.
void AppDelegate::observeLogin() {
  auto& center = foundation::NotificationCenter::defaultCenter();
  _subscriptions.push_back(center.addObserver(UserManager::kLoginFinishNotification, [](const foundation::Notification&) {
    const std::string userid = UserManager::userid();
    // An id whose number is below 1, such as "0", is no real user and gets no alias.
    if (foundation::integerValue(Value(userid)) < 1) return;
    sdk::PushService::shared().setAlias(userid);
    appDefaults().setString(kAliasKey, userid);
    // Saved at once and not in the background, unlike the launch values.
    appDefaults().synchronize();
  }));
  _subscriptions.push_back(center.addObserver(UserManager::kLoginExitNotification, [](const foundation::Notification&) {
    sdk::PushService::shared().deleteAlias();
    // Removed together with the service's alias, so the defaults do not name a user who has logged
    // out.
    appDefaults().removeObjectForKey(kAliasKey);
    appDefaults().synchronize();
  }));
}

// --- Life cycle ---

void AppDelegate::saveSystemBrightness() {
  // Runs whenever the app comes to the front, so a level the user changed elsewhere in the
  // meantime replaces the older one.
  appDefaults().setDouble(kSystemLightKey, ui::Screen::mainScreen().brightness());
  saveDefaultsInBackground();
}

void AppDelegate::restoreSystemBrightness() {
  const Value saved = appDefaults().objectForKey(kSystemLightKey);
  // With nothing saved the screen keeps its level; a null must not be turned into a brightness.
  if (saved.is_null()) return;
  ui::Screen::mainScreen().setBrightness(foundation::doubleValue(saved));
}

void AppDelegate::applicationDidBecomeActive(ui::Application& /*application*/) {
  // Has to come before the notification: an observer that sets the reading brightness would
  // otherwise have its level saved as the system's.
  saveSystemBrightness();
  foundation::NotificationCenter::defaultCenter().post(kReadLightNotification, shared_from_this());
}

void AppDelegate::applicationWillResignActive(ui::Application& /*application*/) { restoreSystemBrightness(); }

void AppDelegate::applicationWillEnterForeground(ui::Application& /*application*/) {
  saveSystemBrightness();
  // recheckPayAppOrder is an optional hook and is skipped while none is set. It runs at each
  // return to the foreground, where a user coming back from a payment app arrives.
  if (auto recheck = AppServices::shared().recheckPayAppOrder) recheck();
}

void AppDelegate::applicationWillTerminate(ui::Application& /*application*/) {
  restoreSystemBrightness();
  // Background tasks may not get to run before the process ends, so the pending saves are done
  // here and now.
  finishBackgroundSaves();
  DataBase::sharedDataBase().closeDataBase();
  NVDataBase::dataBase().closeDataBase();
  UVDataBase::sharedUVDataBase().closeDataBase();
  deleteTemporaryNovelFolder();
  std::error_code error;
  // With the error_code overload a file that cannot be deleted does not throw, and the error is
  // ignored. A folder that does not exist is no error either.
  std::filesystem::remove_all(foundation::Sandbox::documentsDirectory() / "cityFile", error);
}

void AppDelegate::deleteTemporaryNovelFolder() {
  std::error_code error;
  std::filesystem::remove_all(foundation::Sandbox::temporaryDirectory() / "NVNovel", error);
}

// --- Links ---

bool AppDelegate::applicationOpenURL(ui::Application& /*application*/, const std::string& url,
                                     const Value& /*options*/) {
  LinkURL link(url);
  // Web links are settled here whether or not a route opens, and never reach the return handlers
  // below.
  if (link.isWeb()) return openRoute(UniversalLinkRouting::routeForLink(link));
  auto& services = AppServices::shared();
  switch (ReturnLinkRouting::targetFor(url)) {
    case ReturnLinkTarget::weChatPay:
      // The hook's own answer is passed on; without a hook the link counts as not handled.
      return services.weChatPayReturn && services.weChatPayReturn(url);
    case ReturnLinkTarget::alipay:
      if (services.alipayReturn) services.alipayReturn(url);
      // The link is reported as handled whatever the hook did, as its result is not looked at.
      return true;
    case ReturnLinkTarget::weibo:
      return KPSinaHelper::handleOpenURL(url);
    case ReturnLinkTarget::shareService:
      return services.shareServiceReturn && services.shareServiceReturn(url);
  }
  // Reached when targetFor names none of the targets above.
  return false;
}

// --- Push ---

void AppDelegate::applicationDidRegisterForRemoteNotifications(ui::Application& /*application*/,
                                                               const std::string& deviceToken) {
  sdk::PushService::shared().registerDeviceToken(deviceToken);
}

void AppDelegate::applicationDidReceiveRemoteNotification(ui::Application& application, const Value& userInfo) {
  // Older systems hand every notification here; one that arrives while the
  // app is in use is not opened.
  if (application.applicationState() == ui::ApplicationState::active) return;
  handlePushPayload(userInfo);
}

unsigned AppDelegate::pushServiceWillPresent(const Value& /*payload*/) {
  // The flags are combined as bits and the payload is not consulted, so every notification is
  // presented the same way.
  return sdk::PushPresentation::kAlert | sdk::PushPresentation::kSound | sdk::PushPresentation::kBadge;
}

void AppDelegate::pushServiceDidReceiveResponse(const Value& payload, const std::string& actionIdentifier) {
  // Only a rejection ends here. The accept action and any other identifier open what the payload
  // points to.
  if (actionIdentifier == kPushRejectAction) return;
  handlePushPayload(payload);
}

// False when the payload yields no route or no screen takes it.
bool AppDelegate::handlePushPayload(const Value& payload) { return openRoute(PushRouting::routeForPayload(payload)); }

// The exchange leaves an empty Value behind, so the payload is handed out once and a second caller
// cannot open the same push again.
Value AppDelegate::takeLaunchPushInfo() { return std::exchange(_launchPushInfo, Value()); }

// --- Screens ---

bool AppDelegate::openRoute(const AppRoute& route) {
  // An empty route is an ordinary case, such as a payload that leads nowhere, and is not logged. A
  // real route that finds no root controller, or one that declines it, is logged below.
  if (!route) return false;
  auto root = mainViewController();
  if (!root || !root->openRoute(route)) {
    foundation::DebugLog::write(__FILE__, __LINE__, "route has no screen to open");
    return false;
  }
  return true;
}

void AppDelegate::pushToBookReadingVC(const std::string& bookID, const std::string& chapterID) {
  AppRoute route;
  route.destination = AppRoute::Destination::comicReader;
  route.id = bookID;
  route.chapterID = chapterID;
  // The result is dropped, so a caller does not learn whether the reader opened; a failure shows
  // only in the debug log.
  openRoute(route);
}

void AppDelegate::showMessage(const std::string& message) {
  // The text is laid over the window, so before makeWindow there is nowhere to show it. An empty
  // message shows no blank box.
  if (!_window || message.empty()) return;
  auto hud = ui::ProgressHUD::showHUDAddedTo(_window, true);
  hud->setMode(ui::ProgressHUDMode::text);
  hud->setLabelText(message);
  // The toast takes no touches, so the screen below stays usable for the 1.5 seconds it is up.
  hud->setUserInteractionEnabled(false);
  hud->hide(true, kToastSeconds);
}

bool AppDelegate::isNotInReviewStatus() const { return AppStoreVersionCheck::isNotInReviewStatus(); }
