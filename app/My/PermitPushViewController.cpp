/*
 * Decides whether the notification prompt is due and lays it over a host screen. permitRecordIfDue
 * checks the permission and the number of showings; the two rules add the waiting time, and
 * _PermitPushViewShouldShow also stores the new count and time. showPermitPushViewOnVC goes
 * through that second rule, fills in the callbacks and texts, and lets prepareShow build the card
 * and attach it. The close image, the cancel button and, after a delay, the confirm button all end
 * in dismissTipsViewController.
 */
#include "app/My/PermitPushViewController.h"

#include <ctime>
#include <utility>

#include "app/General/Utility/AnalyticsEvents.h"
#include "app/Shared/Settings/APPSetManager.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/StringFormat.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/sdk/NotificationPermission.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"

using foundation::Value;

namespace {

// Returns a reference to one function-local static, so setNowSource can replace the clock that
// permitNow reads.
std::function<std::int64_t()>& permitNowSource() {
  static std::function<std::int64_t()> source;
  return source;
}

// Without a source set, the system clock is used.
std::int64_t permitNow() {
  return permitNowSource() ? permitNowSource()() : static_cast<std::int64_t>(std::time(nullptr));
}

// A missing setting counts as 0, and the callers replace 0 with their default.
std::int64_t permitSetting(const std::optional<std::string>& text) {
  return text ? foundation::integerValue(Value(*text)) : 0;
}

// Holds the whole stored dictionary next to the two parsed numbers, so writing it back keeps
// entries under other keys.
struct PermitRecord {
  Value stored;
  std::int64_t count = 0;
  std::int64_t time = 0;
};

// Nothing due while notifications reach the user or the showings are used up.
std::optional<PermitRecord> permitRecordIfDue() {
  if (sdk::NotificationPermission::shared().allowedTypes() != sdk::NotificationType::kNone) return std::nullopt;
  PermitRecord record;
  record.stored = foundation::UserDefaults::standardUserDefaults().dictionaryForKey(PermitPushViewController::kPermitPushInfoKey);
  // Before the first showing nothing is stored; an empty object gives later writes by key
  // something to write into.
  if (!record.stored.is_object()) record.stored = Value::object();
  record.count = foundation::integerValue(record.stored, "count");
  record.time = foundation::integerValue(record.stored, "time");
  std::int64_t limit = permitSetting(APPSetManager::sharedAPPSetManager().appSetNotifyCount());
  if (limit == 0) limit = 2;
  // With the default limit of 2, stored counts of 0 and 1 pass and 2 stops the prompt.
  if (record.count >= limit) return std::nullopt;
  return record;
}

// The literal text "null" is treated like a missing one, so it never reaches the card.
std::string permitText(const std::optional<std::string>& text, const char* fallback) {
  if (!text || text->empty() || *text == "null") return fallback;
  return *text;
}

}  // namespace

void PermitPushViewController::setNowSource(std::function<std::int64_t()> source) {
  // Setting an empty function brings the system clock back.
  permitNowSource() = std::move(source);
}

bool PermitPushViewController::PermitPushViewShouldShow() {
  const auto record = permitRecordIfDue();
  if (!record) return false;
  // A prompt never shown before has no earlier time to wait from.
  if (record->count == 0) return true;
  const std::int64_t days = (permitNow() - record->time) / 86400;
  // The setting is in hours and is cut to whole days: 72 gives 3. As the elapsed days must exceed
  // the pause, the prompt is then due once 4 full days have passed.
  std::int64_t pause = permitSetting(APPSetManager::sharedAPPSetManager().appSetNotifyAgain()) / 24;
  if (pause == 0) pause = 7;
  return days > pause;
}

// Checks and records in one step, so a call that returns true uses up one showing; call it just
// when the prompt will really be displayed.
bool PermitPushViewController::_PermitPushViewShouldShow() {
  auto record = permitRecordIfDue();
  if (!record) return false;
  const std::int64_t now = permitNow();
  if (record->count != 0) {
    const std::int64_t hours = (now - record->time) / 3600;
    std::int64_t pause = permitSetting(APPSetManager::sharedAPPSetManager().appSetNotifyAgain());
    if (pause == 0) pause = 168;
    // Whole hours are compared and equality still waits: with the default 168, the prompt is due
    // from 169 full hours.
    if (hours <= pause) return false;
  }
  // Both numbers are stored as text; permitRecordIfDue converts them back with integerValue.
  record->stored["count"] = std::to_string(record->count + 1);
  record->stored["time"] = std::to_string(now);
  auto& defaults = foundation::UserDefaults::standardUserDefaults();
  defaults.setObject(kPermitPushInfoKey, record->stored);
  defaults.synchronize();
  return true;
}

std::shared_ptr<PermitPushViewController> PermitPushViewController::showPermitPushViewOnVC(
    const std::shared_ptr<ui::ViewController>& screen, long orientation, std::optional<std::string> mainTitle,
    std::optional<std::string> secondaryTitle, std::optional<std::string> cancelText,
    std::optional<std::string> confirmText, std::function<void()> complete, std::function<void()> cancel) {
  std::shared_ptr<PermitPushViewController> prompt(new PermitPushViewController());
  // The screen is tested first, so a null one does not use up a showing. A prompt that is not due
  // is still returned, with isShown() false and without its callbacks.
  if (!screen || !_PermitPushViewShouldShow()) return prompt;
  AnalyticsEvents::kp_eventWithEventID("event_whether_push");
  prompt->_completionBlock = std::move(complete);
  prompt->_cancelBlock = std::move(cancel);
  prompt->_handleVC = screen;
  prompt->_orientation = orientation;
  prompt->_texts[0] = permitText(mainTitle, kDefaultMainTitle);
  prompt->_texts[1] = permitText(secondaryTitle, kDefaultSecondaryTitle);
  prompt->_texts[2] = permitText(cancelText, kDefaultCancelText);
  prompt->_texts[3] = permitText(confirmText, kDefaultConfirmText);
  // Must come last, since createTipsView reads the texts and prepareShow needs the host and
  // orientation.
  prompt->prepareShow();
  return prompt;
}

void PermitPushViewController::prepareShow() {
  auto host = _handleVC.lock();
  if (!host) return;
  auto bounds = ui::Screen::mainScreen().bounds();
  // Orientation 3 swaps the sides, so 320 by 568 becomes 568 by 320.
  if (_orientation == 3) bounds = {0, 0, bounds.height(), bounds.width()};
  // The frame must be set before createTipsView, which centres the card from the view's bounds.
  view()->setFrame({0, 0, bounds.width(), bounds.height()});
  createTipsView();
  // The containment order matters: join the host as a child, add the view, then report the move as
  // finished.
  host->addChildViewController(sharedController());
  host->view()->addSubview(view());
  didMoveToParentViewController(host.get());
  // Set at the end, because dismissTipsViewController does nothing while this is false.
  _shown = true;
}

void PermitPushViewController::viewWillAppear(bool animated) {
  FatherViewController::viewWillAppear(animated);
  if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true, false);
}

void PermitPushViewController::createTipsView() {
  const auto root = view();
  root->setBackgroundColor(graphics::Color::hex(0x000000, 0.6));
  const auto size = root->bounds().size;
  const double cardWidth = 280;
  const double cardHeight = 137;
  // On a 320 by 568 view the card lands at x 20, y 215.5.
  auto card = ui::View::create({(size.width - cardWidth) / 2, (size.height - cardHeight) / 2, cardWidth, cardHeight});
  card->setBackgroundColor(graphics::Color::whiteColor());
  card->layer()->setCornerRadius(10);
  root->addSubview(card);
  const auto cardFrame = card->frame();
  // The picture and the close image stand on the card's top edge, outside its bounds. They are
  // therefore added to the root view and placed from the card's frame, not in the card's own
  // coordinates.
  auto tip = ui::ImageView::create(ui::Rect{cardFrame.midX() - 143.0 / 2 + 0.5, cardFrame.y() - 91, 143, 91});
  tip->setImage(graphics::Image::named("icon_permitPush_tip"));
  root->addSubview(tip);
  auto close = ui::ImageView::create(ui::Rect{cardFrame.maxX() - 25 - 22, cardFrame.y() - 47, 22, 47});
  close->setImage(graphics::Image::named("icon_unlock_cancel"));
  close->setUserInteractionEnabled(true);
  close->setAccessibilityIdentifier("permitPush.close");
  close->addGestureRecognizer(ui::TapGestureRecognizer::create(
      foundation::guard(weak_from_this(), [this](ui::GestureRecognizer&) { dismissTipsViewController(); })));
  root->addSubview(close);

  auto title = ui::Label::create({20, 15, cardWidth - 40, 20});
  title->setFont(graphics::Font::systemFont(15));
  title->setTextColor(changeColorToRGB("333333"));
  title->setTextAlignment(graphics::TextAlignment::center);
  title->setText(_texts[0]);
  card->addSubview(title);
  auto second = ui::Label::create({20, 45, cardWidth - 40, 34});
  second->setFont(graphics::Font::systemFont(13));
  second->setTextColor(changeColorToRGB("666666"));
  second->setNumberOfLines(2);
  second->setText(_texts[1]);
  card->addSubview(second);

  // The two buttons leave 10 points on either side of the card's middle: cancel starts at x 40 and
  // confirm at 150. Both have y 87, which leaves 20 points below them.
  auto cancel = ui::Button::create(ui::Rect{cardWidth / 2 - 10 - 90, cardHeight - 20 - 30, 90, 30});
  cancel->layer()->setBorderColor(changeColorToRGB("bfbfbf"));
  cancel->layer()->setBorderWidth(0.5);
  cancel->layer()->setCornerRadius(4);
  cancel->setTitle(_texts[2]);
  cancel->setTitleColor(changeColorToRGB("666666"));
  cancel->titleLabel()->setFont(graphics::Font::systemFont(12));
  cancel->setAccessibilityIdentifier("permitPush.cancel");
  cancel->onClick = foundation::guard(weak_from_this(), [this](ui::Control&) { dismissTipsViewController(); });
  card->addSubview(cancel);
  auto confirm = ui::Button::create(ui::Rect{cardWidth / 2 + 10, cardHeight - 20 - 30, 90, 30});
  confirm->setBackgroundColor(changeColorToRGB("ffc107"));
  confirm->layer()->setCornerRadius(4);
  confirm->setTitle(_texts[3]);
  confirm->setTitleColor(changeColorToRGB("5b4912"));
  confirm->titleLabel()->setFont(graphics::Font::systemFont(12));
  confirm->setAccessibilityIdentifier("permitPush.confirm");
  confirm->onClick = foundation::guard(weak_from_this(), [this](ui::Control&) { goToSystemSettings(); });
  card->addSubview(confirm);
}

void PermitPushViewController::goToSystemSettings() {
  AnalyticsEvents::kp_eventWithEventID("event_accept_push_button");
  auto application = ui::Application::shared();
  if (application && application->canOpenURL(kSettingsURL)) application->openURL(kSettingsURL);
  // The card closes after the delay whether or not the settings could be opened. If the user has
  // closed it in the meantime, the _shown check makes this late call do nothing.
  foundation::dispatch::after(kCloseDelay, foundation::guard(weak_from_this(), [this] { dismissTipsViewController(); }));
}

void PermitPushViewController::dismissTipsViewController() {
  if (!_shown) return;
  // Leaving the parent may drop the last owner; this local pointer keeps the object alive until
  // the method returns.
  auto protector = sharedController();
  // Cleared before the callback runs, so a callback that dismisses again returns at once.
  _shown = false;
  auto cancel = std::move(_cancelBlock);
  // A moved-from std::function has an unspecified state, so the member is emptied explicitly.
  _cancelBlock = nullptr;
  if (cancel) cancel();
  view()->removeFromSuperview();
  // The callback may already have detached the prompt, so the parent is checked after it.
  if (parentViewController()) {
    willMoveToParentViewController(nullptr);
    removeFromParentViewController();
  }
}
