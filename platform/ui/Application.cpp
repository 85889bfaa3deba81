/*
 * Keeps the app-wide state and passes on the events that the app's main and tests feed in.
 * Life-cycle methods tell the weakly held delegate first and then post the notification.
 * First-frame tasks, font warming and registration answers are posted to the main run loop, so
 * callers return before they run. Undoing typing takes three steps: an observation remembers the
 * text when an input begins editing, a shake reaching motionEnded() compares it, and an alert puts
 * it back. Status bar queries walk the controllers from the key window's root.
 */
#include "platform/ui/Application.h"

#include <algorithm>
#include <utility>

#include "platform/foundation/Guard.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/graphics/FontWarmUp.h"
#include "platform/graphics/ParagraphCache.h"
#include "platform/graphics/RenderCaches.h"
#include "platform/net/ImageCache.h"
#include "platform/net/ImageDownloader.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/Event.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace ui {

namespace {

std::shared_ptr<Application>& sharedSlot() {
  static std::shared_ptr<Application> application;
  return application;
}

// The text of a text field or text view; nullopt for any other responder.
std::optional<std::string> editableTextOf(const Responder& responder) {
  if (const auto* field = dynamic_cast<const TextField*>(&responder)) return field->text();
  if (const auto* textView = dynamic_cast<const TextView*>(&responder)) return textView->text();
  return std::nullopt;
}

void putBackEditableText(Responder& responder, const std::string& text) {
  if (auto* field = dynamic_cast<TextField*>(&responder)) field->setText(text);
  if (auto* textView = dynamic_cast<TextView*>(&responder)) textView->setText(text);
}

// Gives the bytes 0xA0 to 0xBF in order, so the default token is the same on every run.
std::string defaultDeviceToken() {
  std::string token(32, '\0');
  for (std::size_t i = 0; i < token.size(); ++i) token[i] = static_cast<char>(0xA0 + i);
  return token;
}

}  // namespace

std::shared_ptr<Application> Application::shared() {
  std::shared_ptr<Application>& slot = sharedSlot();
  if (!slot) {
    slot.reset(new Application());
    slot->_deviceToken = defaultDeviceToken();
    // Weak, because the application owns the subscription: a strong pointer in the callback would
    // keep the application alive after resetForTesting().
    std::weak_ptr<Application> weak = slot;
    slot->_editingObservation = Responder::observeWillBecomeFirstResponder([weak](Responder& responder) {
      if (auto self = weak.lock()) self->noteEditingBegins(responder);
    });
  }
  return slot;
}

void Application::resetForTesting() { sharedSlot().reset(); }

void Application::post(const char* name) {
  foundation::NotificationCenter::defaultCenter().post(name, shared_from_this());
}

// --- Life cycle ---

bool Application::launch(const foundation::Value& options) {
  // A callback may drop the last other reference, for instance through resetForTesting(), so the
  // application holds itself until the method returns. The protectors in the other methods do the
  // same.
  auto protector = shared_from_this();
  _launched = true;
  _state = ApplicationState::inactive;
  bool answer = true;
  if (auto delegate = _delegate.lock()) answer = delegate->applicationDidFinishLaunching(*this, options);
  post(kDidFinishLaunchingNotification);
  becomeActive();
  return answer;
}

void Application::becomeActive() {
  if (_state == ApplicationState::active) return;
  auto protector = shared_from_this();
  // Coming from the background goes through enterForeground() first, so the delegate hears that
  // call before applicationDidBecomeActive() and the state goes background, inactive, active.
  if (_state == ApplicationState::background) enterForeground();
  _state = ApplicationState::active;
  if (auto delegate = _delegate.lock()) delegate->applicationDidBecomeActive(*this);
  post(kDidBecomeActiveNotification);
}

void Application::resignActive() {
  if (_state != ApplicationState::active) return;
  auto protector = shared_from_this();
  if (auto delegate = _delegate.lock()) delegate->applicationWillResignActive(*this);
  post(kWillResignActiveNotification);
  // Changed last, so the delegate and observers still read active while they are told;
  // becomeActive() and enterBackground() change the state before telling them.
  _state = ApplicationState::inactive;
}

void Application::enterBackground() {
  if (_state == ApplicationState::background) return;
  auto protector = shared_from_this();
  resignActive();
  _state = ApplicationState::background;
  if (auto delegate = _delegate.lock()) delegate->applicationDidEnterBackground(*this);
  post(kDidEnterBackgroundNotification);
}

void Application::enterForeground() {
  if (_state != ApplicationState::background) return;
  auto protector = shared_from_this();
  if (auto delegate = _delegate.lock()) delegate->applicationWillEnterForeground(*this);
  post(kWillEnterForegroundNotification);
  // Stops at inactive; becoming active takes a becomeActive() call, which sets that state itself.
  _state = ApplicationState::inactive;
}

void Application::terminate() {
  auto protector = shared_from_this();
  if (auto delegate = _delegate.lock()) delegate->applicationWillTerminate(*this);
  post(kWillTerminateNotification);
}

void Application::afterFirstFrame(std::function<void()> task) {
  if (!task) return;
  if (_drewFirstFrame) {
    foundation::RunLoop::main().post(std::move(task));
    return;
  }
  _afterFirstFrame.push_back(std::move(task));
}

void Application::didDrawFrame() {
  // One font per post: the flag blocks another while one is queued, and is cleared before the
  // loading so that a later frame can ask for the next font.
  if (!_warmingFont && graphics::hasFontInUseToWarm()) {
    _warmingFont = true;
    foundation::RunLoop::main().post(foundation::guard(weak_from_this(), [this] {
      _warmingFont = false;
      graphics::warmUpFontInUse();
    }));
  }
  if (_drewFirstFrame) return;
  _drewFirstFrame = true;
  // The flag is set first and the exchange empties the list, so each waiting task is posted once,
  // in the order added, and tasks added from now on go straight to the run loop.
  for (auto& task : std::exchange(_afterFirstFrame, {})) foundation::RunLoop::main().post(std::move(task));
}

void Application::receiveMemoryWarning() {
  auto protector = shared_from_this();
  // The pictures kept for drawing and the decoded downloads come back when
  // they are needed again.
  graphics::RenderCaches::clear();
  graphics::ParagraphCache::shared().clear();
  if (const auto& cache = net::ImageViewLoader::sharedImageDownloader()->imageCache()) cache->removeAllImages();
  if (auto delegate = _delegate.lock()) delegate->applicationDidReceiveMemoryWarning(*this);
  post(kDidReceiveMemoryWarningNotification);
  // windows() returns strong pointers in a new vector, so a handler that creates or drops windows
  // does not disturb this loop.
  for (const auto& window : windows()) {
    if (auto root = window->rootViewController()) root->sendMemoryWarning();
  }
}

bool Application::handleOpenURL(const std::string& url, const foundation::Value& options) {
  auto protector = shared_from_this();
  auto delegate = _delegate.lock();
  return delegate && delegate->applicationOpenURL(*this, url, options);
}

void Application::receiveRemoteNotification(const foundation::Value& userInfo) {
  auto protector = shared_from_this();
  if (auto delegate = _delegate.lock()) delegate->applicationDidReceiveRemoteNotification(*this, userInfo);
}

bool Application::shake() {
  // The receiver is chosen once, so both motion calls go to the same responder even if the first
  // call changes the first responder.
  std::shared_ptr<Responder> receiver = Responder::currentFirstResponder();
  if (!receiver) receiver = keyWindow();
  if (!receiver) return false;
  auto protector = shared_from_this();
  const Event event = Event::motion(MotionType::shake);
  receiver->motionBegan(MotionType::shake, &event);
  receiver->motionEnded(MotionType::shake, &event);
  return true;
}

// --- Shake-to-edit ---

void Application::noteEditingBegins(Responder& responder) {
  std::optional<std::string> text = editableTextOf(responder);
  // Responders without editable text leave the remembered input and text as they were.
  if (!text) return;
  _editedInput = responder.weak_from_this();
  _textBeforeEditing = std::move(*text);
}

void Application::motionEnded(MotionType motion, const Event* /*event*/) {
  if (motion != MotionType::shake || !_supportsShakeToEdit) return;
  std::shared_ptr<Responder> input = Responder::currentFirstResponder();
  // The remembered text belongs to one input, so it must not be offered to another first
  // responder.
  if (!input || input != _editedInput.lock()) return;
  // An input that began with "ab" and holds "ab" again has nothing to undo; with "abc" the alert
  // is shown.
  if (editableTextOf(*input) == _textBeforeEditing) return;
  offerUndoTyping(input);
}

void Application::offerUndoTyping(const std::shared_ptr<Responder>& input) {
  auto alert = AlertView::create("撤销键入", "", {}, std::string("取消"), {"撤销"});
  std::weak_ptr<Responder> weakInput = input;
  // Copied now, since another input may begin editing and replace _textBeforeEditing while the
  // alert is up.
  std::string before = _textBeforeEditing;
  alert->onClick = [weakInput, before](AlertView& shown, long index) {
    if (index != shown.firstOtherButtonIndex()) return;
    if (auto edited = weakInput.lock()) putBackEditableText(*edited, before);
  };
  alert->show();
}

// --- Windows ---

std::vector<std::shared_ptr<Window>> Application::windows() const {
  std::vector<std::shared_ptr<Window>> alive;
  for (const auto& weak : _windows) {
    if (auto window = weak.lock()) alive.push_back(window);
  }
  // Stable over _windows, which is in creation order, so windows on one level keep that order.
  std::stable_sort(alive.begin(), alive.end(),
                   [](const auto& a, const auto& b) { return a->windowLevel() < b->windowLevel(); });
  return alive;
}

void Application::windowWasCreated(const std::shared_ptr<Window>& window) {
  // Dead entries are cleared on each creation, so the list does not grow with every window ever
  // made.
  std::erase_if(_windows, [](const auto& weak) { return weak.expired(); });
  _windows.push_back(window);
}

void Application::setKeyWindow(const std::shared_ptr<Window>& window) {
  std::shared_ptr<Window> old = _keyWindow.lock();
  if (old == window) return;
  // Set before the two windows are told, so keyWindow() already gives the new one in their
  // callbacks. A null window leaves the app without a key window.
  _keyWindow = window;
  // Typing leaves the window that loses the key.
  if (old) old->endEditing(true);
  if (old) old->resignKeyWindow();
  if (window) window->becomeKeyWindow();
}

// --- Other apps ---

bool Application::canOpenURL(const std::string& url) {
  _canOpenQueries.push_back(url);
  std::size_t best = 0;
  std::optional<bool> answer;
  for (const auto& [prefix, canOpen] : _canOpenAnswers) {
    if (url.starts_with(prefix) && prefix.size() >= best) {
      best = prefix.size();
      answer = canOpen;
    }
  }
  // A set answer comes before the default, so http and https links can be refused too.
  if (answer) return *answer;
  return url.starts_with("http://") || url.starts_with("https://");
}

bool Application::openURL(const std::string& url) {
  _openedURLs.push_back(url);
  // The question is the system's own here, so it is not recorded as a query.
  bool answer = canOpenURL(url);
  _canOpenQueries.pop_back();
  return answer;
}

void Application::setCanOpenURL(const std::string& prefix, bool canOpen) { _canOpenAnswers[prefix] = canOpen; }

// --- Notifications ---

void Application::registerForRemoteNotifications() {
  std::weak_ptr<Application> weak = std::static_pointer_cast<Application>(shared_from_this());
  foundation::RunLoop::main().post(foundation::guard(weak, [weak] {
    std::shared_ptr<Application> self = weak.lock();
    auto delegate = self->_delegate.lock();
    // Read when the task runs, so an error set after the call but before that turn still counts. A
    // failure leaves _registeredForRemote as it was.
    if (self->_registrationError) {
      if (delegate) delegate->applicationDidFailToRegisterForRemoteNotifications(*self, *self->_registrationError);
      return;
    }
    self->_registeredForRemote = true;
    if (delegate) delegate->applicationDidRegisterForRemoteNotifications(*self, self->_deviceToken);
  }));
}

void Application::unregisterForRemoteNotifications() { _registeredForRemote = false; }

void Application::registerUserNotificationSettings(unsigned types) {
  // Asking for 3 (badge and sound) when 6 (sound and alert) is allowed grants 2. The result
  // replaces earlier grants at once, before the delegate hears of it.
  _grantedTypes = types & _userAllowedTypes;
  std::weak_ptr<Application> weak = std::static_pointer_cast<Application>(shared_from_this());
  foundation::RunLoop::main().post(foundation::guard(weak, [weak] {
    std::shared_ptr<Application> self = weak.lock();
    if (auto delegate = self->_delegate.lock()) {
      delegate->applicationDidRegisterUserNotificationSettings(*self, self->_grantedTypes);
    }
  }));
}

// --- Status bar ---

std::shared_ptr<ViewController> Application::statusBarController(bool forHidden) const {
  std::shared_ptr<Window> window = _keyWindow.lock();
  std::shared_ptr<ViewController> controller = window ? window->rootViewController() : nullptr;
  while (controller) {
    // Only a controller without a parent is checked for a presented one; its children are reached
    // through the status bar child methods below.
    if (!controller->parentViewController()) {
      std::shared_ptr<ViewController> presented = controller->presentedViewController();
      // A controller being dismissed is passed over, so its presenter already decides during the
      // dismissal.
      if (presented && !presented->isBeingDismissed() &&
          (presented->presentationCoversPresenter() || presented->modalPresentationCapturesStatusBarAppearance())) {
        controller = presented;
        continue;
      }
    }
    std::shared_ptr<ViewController> child = forHidden ? controller->childViewControllerForStatusBarHidden()
                                                      : controller->childViewControllerForStatusBarStyle();
    // A controller that names itself ends the walk, which would otherwise loop on it.
    if (!child || child == controller) break;
    controller = child;
  }
  return controller;
}

StatusBarStyle Application::statusBarStyle() const {
  if (_controllerBasedStatusBar) {
    // Without a key window or a root controller, the stored style answers even in controller-based
    // mode.
    if (auto controller = statusBarController(false)) return controller->preferredStatusBarStyle();
  }
  return _statusBarStyle;
}

void Application::setStatusBarStyle(StatusBarStyle style, bool /*animated*/) { _statusBarStyle = style; }

bool Application::isStatusBarHidden() const {
  if (_controllerBasedStatusBar) {
    if (auto controller = statusBarController(true)) return controller->prefersStatusBarHidden();
  }
  return _statusBarHidden;
}

void Application::setStatusBarHidden(bool hidden, StatusBarAnimation /*animation*/) { _statusBarHidden = hidden; }

foundation::Rect Application::statusBarFrame() const {
  // Goes through isStatusBarHidden(), so a controller's preference empties the frame as well.
  if (isStatusBarHidden()) return {};
  return {0, 0, Screen::mainScreen().bounds().width(), StatusBar::kHeight};
}

// Style and hidden state are worked out on each query, so there is no stored look to refresh and
// the request is just counted.
void Application::statusBarAppearanceNeedsUpdate() { ++_statusBarUpdates; }

}  // namespace ui
