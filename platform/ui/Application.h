// The running app as the system sees it: its delegate, its state, its
// windows and key window, the status bar, the icon badge, links to other
// apps and remote notifications.
//
// There is no system here, so the events the system would send are methods
// that the app's main and tests call: launch(), resignActive(),
// enterBackground(), enterForeground(), becomeActive(), terminate(),
// receiveMemoryWarning(), handleOpenURL(), receiveRemoteNotification(). Each
// tells the delegate and posts the matching notification on the default
// notification center.
//
// A shake (shake()) goes to the first responder, else the key window, and
// up the responder chain to the application. With shake-to-edit allowed
// (off until the app allows it), a shake that reaches the application while
// a text field or text view holds typing offers to undo it: an alert
// "撤销键入" with "取消" and "撤销", which puts back the text the input had
// when it began editing.
//
// Links the app opens in other apps are recorded (openedURLs(),
// canOpenURLQueries()); whether another app is installed is a settable
// answer (setCanOpenURL). Registering for remote notifications answers on a
// later turn of the run loop with the device token (or the error) set here.
//
// The status bar: with controller-based appearance (the default) its style
// and hidden state come from the controllers on the key window (see
// ViewController); otherwise from setStatusBarStyle / setStatusBarHidden.
// Main thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Geometry.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Forward.h"
#include "platform/ui/Responder.h"
#include "platform/ui/StatusBar.h"

namespace ui {

class ApplicationDelegate;

enum class ApplicationState { active, inactive, background };

// Notification types the user may allow (a bit set).
struct UserNotificationType {
  static constexpr unsigned kNone = 0;
  static constexpr unsigned kBadge = 1;
  static constexpr unsigned kSound = 2;
  static constexpr unsigned kAlert = 4;
  static constexpr unsigned kAll = 7;
};

class Application : public Responder {
 public:
  static constexpr const char* kDidFinishLaunchingNotification = "ApplicationDidFinishLaunchingNotification";
  static constexpr const char* kDidBecomeActiveNotification = "ApplicationDidBecomeActiveNotification";
  static constexpr const char* kWillResignActiveNotification = "ApplicationWillResignActiveNotification";
  static constexpr const char* kDidEnterBackgroundNotification = "ApplicationDidEnterBackgroundNotification";
  static constexpr const char* kWillEnterForegroundNotification = "ApplicationWillEnterForegroundNotification";
  static constexpr const char* kWillTerminateNotification = "ApplicationWillTerminateNotification";
  static constexpr const char* kDidReceiveMemoryWarningNotification =
      "ApplicationDidReceiveMemoryWarningNotification";

  static std::shared_ptr<Application> shared();
  // A fresh application: no delegate, no windows, every setting back to its default.
  static void resetForTesting();

  std::shared_ptr<ApplicationDelegate> delegate() const { return _delegate.lock(); }
  // Held weakly: the app's main owns its delegate.
  void setDelegate(std::weak_ptr<ApplicationDelegate> delegate) { _delegate = std::move(delegate); }
  ApplicationState applicationState() const { return _state; }

  // --- Life cycle, as the system drives it ---
  // Tells the delegate the app launched, then makes it active. Returns the
  // delegate's answer.
  bool launch(const foundation::Value& options = foundation::Value());
  void becomeActive();
  void resignActive();
  // Resigns active first when needed.
  void enterBackground();
  void enterForeground();
  void terminate();
  // Tells the delegate and every controller on the windows.
  void receiveMemoryWarning();
  // A link from another app; the delegate's answer.
  bool handleOpenURL(const std::string& url, const foundation::Value& options = foundation::Value());
  void receiveRemoteNotification(const foundation::Value& userInfo);
  // The user shakes the device; false when there is neither a first
  // responder nor a key window to take it.
  bool shake();

  // --- The first frame ---
  // Runs task on a later turn of the main run loop once the screen's first
  // frame has been drawn (at once posted when it has been): start-up work
  // that must not hold the first picture back, such as saves that wait for
  // the disk or sweeps of large folders.
  void afterFirstFrame(std::function<void()> task);
  bool hasDrawnFirstFrame() const { return _drewFirstFrame; }
  // Called by the compositor after each frame it draws. On a later turn it
  // loads one font that text was laid out in off the main thread (labels laid
  // out ahead, rows measured by the workers) and the main thread has not
  // loaded yet, so the main thread's first measuring in it does not.
  void didDrawFrame();

  // --- Shake-to-edit ---
  bool applicationSupportsShakeToEdit() const { return _supportsShakeToEdit; }
  void setApplicationSupportsShakeToEdit(bool supports) { _supportsShakeToEdit = supports; }
  // The end of the responder chain: offers to undo typing (see above).
  void motionEnded(MotionType motion, const Event* event) override;

  // --- Windows ---
  std::shared_ptr<Window> keyWindow() const { return _keyWindow.lock(); }
  // Live windows, lowest level first (in creation order within a level).
  std::vector<std::shared_ptr<Window>> windows() const;
  // Called by Window.
  void setKeyWindow(const std::shared_ptr<Window>& window);
  void windowWasCreated(const std::shared_ptr<Window>& window);

  // --- Other apps ---
  // Records the link; true when an app answers it (see setCanOpenURL).
  bool openURL(const std::string& url);
  bool canOpenURL(const std::string& url);
  const std::vector<std::string>& openedURLs() const { return _openedURLs; }
  const std::vector<std::string>& canOpenURLQueries() const { return _canOpenQueries; }
  // The answer for links that start with prefix ("weixin://"); the longest
  // matching prefix wins. Without one, only http and https links open.
  void setCanOpenURL(const std::string& prefix, bool canOpen);

  // --- Remote and user notifications ---
  void registerForRemoteNotifications();
  void unregisterForRemoteNotifications();
  bool isRegisteredForRemoteNotifications() const { return _registeredForRemote; }
  // What registration answers with: a token (raw bytes; 32 fixed bytes by
  // default) or, when an error is set, that error.
  void setRemoteNotificationDeviceToken(std::string token) { _deviceToken = std::move(token); }
  void setRemoteNotificationRegistrationError(std::optional<std::string> error) { _registrationError = std::move(error); }
  // Asks for notification types; the user grants those allowed by
  // setUserAllowsNotificationTypes (all by default). The delegate hears on a
  // later turn of the run loop.
  void registerUserNotificationSettings(unsigned types);
  // The types granted so far (none before registering).
  unsigned currentUserNotificationTypes() const { return _grantedTypes; }
  void setUserAllowsNotificationTypes(unsigned types) { _userAllowedTypes = types; }

  // --- Status bar, badge, activity ---
  StatusBarStyle statusBarStyle() const;
  void setStatusBarStyle(StatusBarStyle style, bool animated = false);
  bool isStatusBarHidden() const;
  void setStatusBarHidden(bool hidden, StatusBarAnimation animation = StatusBarAnimation::none);
  // The bar's frame in screen coordinates; empty while hidden.
  foundation::Rect statusBarFrame() const;
  // From the app's settings: whether controllers decide the status bar.
  bool viewControllerBasedStatusBarAppearance() const { return _controllerBasedStatusBar; }
  void setViewControllerBasedStatusBarAppearance(bool based) { _controllerBasedStatusBar = based; }
  // Called by controllers whose preferences changed.
  void statusBarAppearanceNeedsUpdate();
  // How many times the status bar's look was asked to update (for tests).
  int statusBarUpdateCount() const { return _statusBarUpdates; }

  long applicationIconBadgeNumber() const { return _badgeNumber; }
  void setApplicationIconBadgeNumber(long number) { _badgeNumber = number; }
  bool isIdleTimerDisabled() const { return _idleTimerDisabled; }
  void setIdleTimerDisabled(bool disabled) { _idleTimerDisabled = disabled; }
  bool isNetworkActivityIndicatorVisible() const { return _networkActivityVisible; }
  void setNetworkActivityIndicatorVisible(bool visible) { _networkActivityVisible = visible; }
  void beginIgnoringInteractionEvents() { ++_ignoringInteraction; }
  void endIgnoringInteractionEvents() {
    if (_ignoringInteraction > 0) --_ignoringInteraction;
  }
  bool isIgnoringInteractionEvents() const { return _ignoringInteraction > 0; }

 protected:
  Application() = default;

 private:
  // The controller whose preference decides, following children and
  // presented controllers from the key window's root.
  std::shared_ptr<ViewController> statusBarController(bool forHidden) const;
  void post(const char* name);
  void noteEditingBegins(Responder& responder);
  void offerUndoTyping(const std::shared_ptr<Responder>& input);

  std::weak_ptr<ApplicationDelegate> _delegate;
  ApplicationState _state = ApplicationState::inactive;
  bool _launched = false;
  std::vector<std::weak_ptr<Window>> _windows;
  std::weak_ptr<Window> _keyWindow;

  std::vector<std::string> _openedURLs;
  std::vector<std::string> _canOpenQueries;
  std::map<std::string, bool> _canOpenAnswers;

  bool _registeredForRemote = false;
  std::string _deviceToken;
  std::optional<std::string> _registrationError;
  unsigned _grantedTypes = UserNotificationType::kNone;
  unsigned _userAllowedTypes = UserNotificationType::kAll;

  StatusBarStyle _statusBarStyle = StatusBarStyle::defaultStyle;
  bool _statusBarHidden = false;
  bool _controllerBasedStatusBar = true;
  int _statusBarUpdates = 0;
  long _badgeNumber = 0;
  bool _idleTimerDisabled = false;
  bool _networkActivityVisible = false;
  int _ignoringInteraction = 0;

  bool _supportsShakeToEdit = false;

  bool _drewFirstFrame = false;
  bool _warmingFont = false;  // a font's loading is posted
  std::vector<std::function<void()>> _afterFirstFrame;
  foundation::Subscription _editingObservation;
  // The text input being edited and its text when editing began.
  std::weak_ptr<Responder> _editedInput;
  std::string _textBeforeEditing;
};

}  // namespace ui
