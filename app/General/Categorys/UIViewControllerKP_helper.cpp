/*
 * Tells the user about waiting, results and failures on a given screen, and checks whether a
 * request may start. Progress reports and results look up the HUD already on the screen's window,
 * so a result takes over the progress HUD left there. The waiting HUD is instead stored on the
 * screen under kHudKey, until hideHUD or the screen's disappearance drops it. The network-error
 * picture is stored nowhere and is found again by its tag among the view's direct subviews. The
 * login screen maker and the reminder source live in function-local statics, set from outside.
 */
#include "app/General/Categorys/UIViewControllerKP_helper.h"

#include <algorithm>
#include <cmath>

#include "app/General/Categorys/HudHelpers.h"
#include "app/General/Categorys/UIViewFrame.h"
#include "app/General/User/UserManager.h"
#include "app/General/Views/KPTaskSucessView.h"
#include "app/General/Views/ReplyStates.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasure.h"
#include "platform/net/NetError.h"
#include "platform/net/Reachability.h"
#include "platform/sdk/NotificationPermission.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace {

// The network-error picture's caption: its margin each side and its rows.
constexpr double kCaptionMargin = 16;
// Fitting, measuring and drawing the caption all use this count. If they disagreed, the tap hint
// could be cut off.
constexpr std::size_t kCaptionRows = 2;

// Tells whether a HUD still displays progress. resultHUD switches to customView, which gives false
// here, so a late progress report cannot overwrite a result.
bool isDeterminate(ui::ProgressHUDMode mode) {
  return mode == ui::ProgressHUDMode::determinate || mode == ui::ProgressHUDMode::determinateHorizontalBar ||
         mode == ui::ProgressHUDMode::annularDeterminate;
}

// A HUD sized to the screen's view on its window, shown and removed when hidden.
std::shared_ptr<ui::ProgressHUD> newWindowHUD(ui::ViewController& screen, const std::shared_ptr<ui::View>& window) {
  // Only the size comes from the screen's view. The HUD is placed by the view's bounds, not by
  // where the view lies in the window.
  auto hud = ui::ProgressHUD::create(screen.view()->bounds());
  window->addSubview(hud);
  hud->show(true);
  hud->setRemoveFromSuperViewOnHide(true);
  return hud;
}

// Holds the reader of the reminder switch. The static is created on first use, so the setter works
// however early it is called.
std::function<bool()>& mobileNetworkRemindSource() {
  static std::function<bool()> source;
  return source;
}

// An empty source counts as a reminder that is on.
bool mobileNetworkRemind() { return mobileNetworkRemindSource() ? mobileNetworkRemindSource()() : true; }

}  // namespace

// --- Toasts ---

void UIViewControllerKP_helper::showMessage(ui::ViewController& screen, const std::string& text) {
  // The toast is added to this view, so it would stay invisible while the view is hidden.
  screen.view()->setHidden(false);
  showMessage(screen, text, 1);
}

// The offset counts from the middle of the view, positive downwards. For a view 667 high it is
// 333.5 - 49 - 20 = 264.5, which puts the toast at 598, 69 above the bottom.
void UIViewControllerKP_helper::showMessage(ui::ViewController& screen, const std::string& text, double seconds) {
  double height = UIViewFrame::height(*screen.view());
  HudHelpers::showTextToast(screen.view(), text, seconds, height / 2 - 49 - 20, 13, 10);
}

// The offset is negative on views taller than 400. A height of 667 gives 200 - 333.5 = -133.5 from
// the middle, so the toast is at 200 from the top.
void UIViewControllerKP_helper::showCenterMessage(ui::ViewController& screen, const std::string& text,
                                                  double seconds) {
  double height = UIViewFrame::height(*screen.view());
  HudHelpers::showTextToast(screen.view(), text, seconds, 200 - height / 2, std::nullopt, std::nullopt);
}

void UIViewControllerKP_helper::showCenterWindowMessage(ui::ViewController& screen, const std::string& text,
                                                        double seconds) {
  auto view = screen.view();
  // Only the screen's view is cleaned: an earlier window toast stays under this one.
  HudHelpers::removePreHUDInView(view);
  auto window = view->window();
  // A view that is not in a window gets no toast, though its earlier HUD has already been removed
  // by then.
  if (!window) return;
  auto hud = ui::ProgressHUD::create(ui::Screen::mainScreen().bounds());
  hud->setMode(ui::ProgressHUDMode::customView);
  hud->setLabelText(text);
  // The HUD spans the whole screen. With interaction off, the controls below it keep getting
  // touches while the text shows.
  hud->setUserInteractionEnabled(false);
  hud->setRemoveFromSuperViewOnHide(true);
  window->addSubview(hud);
  hud->show(true);
  hud->hide(true, seconds);
}

// --- Progress, success and error ---

void UIViewControllerKP_helper::showMBHudProgressH(ui::ViewController& screen, double progress,
                                                   const std::string& title) {
  auto window = screen.view()->window();
  if (!window) return;
  auto hud = ui::ProgressHUD::HUDForView(window);
  if (!hud) {
    hud = ui::ProgressHUD::create(screen.view()->bounds());
    hud->setMode(ui::ProgressHUDMode::annularDeterminate);
    hud->setAnimationType(ui::ProgressHUDAnimation::fade);
    hud->setOpacity(0.8);
    hud->setProgress(0);
    hud->setMargin(15);
    hud->setLabelText(title);
    hud->setLabelFont(graphics::Font::systemFont(14));
    hud->setLabelColor(graphics::Color::whiteColor());
    hud->setProgress(progress);
    window->addSubview(hud);
    hud->show(true);
    hud->setRemoveFromSuperViewOnHide(true);
  }
  // The HUD found may be one that is already showing a result. It then keeps its own text, and
  // this report is dropped.
  if (isDeterminate(hud->mode())) {
    hud->setProgress(static_cast<float>(progress));
    hud->setLabelText(title);
  }
}

// Turns the HUD on the window into a picture with two texts, or makes a new one when none is
// there, then lets it fade after a second. Without a window nothing is shown.
void UIViewControllerKP_helper::resultHUD(ui::ViewController& screen, const char* picture, const std::string& title,
                                          const std::string& detail) {
  auto window = screen.view()->window();
  if (!window) return;
  auto hud = ui::ProgressHUD::HUDForView(window);
  if (!hud) hud = newWindowHUD(screen, window);
  // As a template the picture serves only as a shape, which the tint colour below paints white.
  auto icon = ui::ImageView::create(graphics::Image::named(picture)->asTemplate());
  icon->setTintColor(graphics::Color::whiteColor());
  hud->setCustomView(icon);
  hud->setMode(ui::ProgressHUDMode::customView);
  hud->setLabelText(title);
  hud->setDetailsLabelText(detail);
  hud->setDetailsLabelFont(graphics::Font::systemFont(11));
  // The hide is queued on the main queue, so it starts after the current work there. The captured
  // pointer keeps the HUD alive until then.
  foundation::dispatch::main().async([hud] { hud->hide(true, 1); });
}

void UIViewControllerKP_helper::showMBHudSuccess(ui::ViewController& screen, const std::string& title,
                                                 const std::string& detail) {
  resultHUD(screen, "hud_success", title, detail);
}

void UIViewControllerKP_helper::showMBHudError(ui::ViewController& screen, const std::string& title,
                                               const std::string& detail) {
  resultHUD(screen, "hud_error", title, detail);
}

// --- Waiting HUD ---

std::shared_ptr<ui::ProgressHUD> UIViewControllerKP_helper::hud(const ui::ViewController& screen) {
  // The cast is unchecked, so nothing but a ProgressHUD may be stored under kHudKey. The result is
  // null when the screen has no waiting HUD.
  return std::static_pointer_cast<ui::ProgressHUD>(screen.associatedObject(kHudKey));
}

namespace {

// Where the screen's top bar ends in the window: the navigation bar's bottom
// when it shows, else that of the bar a screen without one draws itself.
double topBarBottom(ui::ViewController& screen, const ui::Window& window) {
  // This sum is also the lower limit: a visible navigation bar can only push the result further
  // down.
  double bottom = ui::StatusBar::kHeight + ui::NavigationBar::kHeight;
  auto navigation = screen.navigationController();
  if (navigation && !navigation->isNavigationBarHidden()) {
    auto bar = navigation->navigationBar();
    // The bar's rectangle can be converted only within the same window. A bar that is in another
    // window, or in none, leaves the default.
    if (bar->window().get() == &window) bottom = std::max(bottom, bar->convertRect(bar->bounds(), &window).maxY());
  }
  return bottom;
}

}  // namespace

// A screen has at most one waiting HUD. Calls are not counted: a second showHUD shows the same HUD
// again, and a single hideHUD ends it.
void UIViewControllerKP_helper::showHUD(ui::ViewController& screen) {
  auto current = hud(screen);
  if (!current) {
    auto window = ui::Application::shared()->keyWindow();
    // Without a key window nothing is stored, so a later call starts afresh.
    if (!window) return;
    current = ui::ProgressHUD::create(window);
    // The back button stays within reach while the screen waits.
    current->setCoverInsets({topBarBottom(screen, *window), 0, 0, 0});
    window->addSubview(current);
    screen.setAssociatedObject(kHudKey, current);
    current->setDimBackground(true);
    // A screen that leaves takes its waiting with it.
    std::weak_ptr<ui::ViewController> weak = screen.sharedController();
    // The action is stored in the screen itself, so holding the screen strongly here would keep it
    // alive for good.
    screen.setDisappearanceAction(kHudKey, [weak] {
      if (auto target = weak.lock()) hideHUD(*target);
    });
  }
  current->show(true);
}

// May be called when no HUD is up. Clearing the stored HUD makes the next showHUD build a new one,
// with the top bar measured again, and clearing the action leaves nothing to run when the screen
// disappears.
void UIViewControllerKP_helper::hideHUD(ui::ViewController& screen) {
  if (auto current = hud(screen)) current->removeFromSuperview();
  screen.setAssociatedObject(kHudKey, nullptr);
  screen.setDisappearanceAction(kHudKey, nullptr);
}

// --- Checks ---

int UIViewControllerKP_helper::getNetWorkStaus() { return net::Reachability::shared()->status(); }

// Only a status known to be offline stops the request. The not yet known status, -1, passes, so a
// request made before the first network report is not refused.
bool UIViewControllerKP_helper::APIHook(ui::ViewController& screen, bool needLogin) {
  if (getNetWorkStaus() == net::Reachability::NotReachable) {
    showMessage(screen, kOfflineText);
    return false;
  }
  return needLogin ? LoginHook(screen) : true;
}

namespace {

// Empty until the shell sets it. LoginHook tests for that before calling it, since calling an
// empty std::function throws.
UIViewControllerKP_helper::LoginScreenMaker& loginScreenMaker() {
  static UIViewControllerKP_helper::LoginScreenMaker maker;
  return maker;
}

}  // namespace

void UIViewControllerKP_helper::setLoginScreenMaker(LoginScreenMaker maker) { loginScreenMaker() = std::move(maker); }

// A user id whose integer value is 0 counts as logged out. The caller should drop its action on
// false: nothing here resumes it after the login.
bool UIViewControllerKP_helper::LoginHook(ui::ViewController& screen) {
  if (foundation::integerValue(foundation::Value(UserManager::userid())) != 0) return true;
  showMessage(screen, kLoginFirstText);
  auto navigation = screen.navigationController();
  // Each refusal makes a new login screen. A screen outside a navigation controller shows only the
  // toast.
  if (navigation && loginScreenMaker()) navigation->pushViewController(loginScreenMaker()(), true);
  return false;
}

// A text of blanks and a line break is empty, while " a " is not. The text itself is left
// unchanged.
bool UIViewControllerKP_helper::isEmpty(const std::optional<std::string>& text) {
  if (!text) return true;
  return foundation::text::trim(*text, foundation::text::TrimSet::WhitespaceAndNewlines).empty();
}

bool UIViewControllerKP_helper::apnsJudgeOpen(ui::ViewController& screen) {
  // strtof reads the leading number and stops at a second dot, so "10.3.1" gives 10.3. Comparing
  // numbers matters, because as text "10" would sort before "8".
  float version = std::strtof(foundation::Device::current().systemVersion().c_str(), nullptr);
  // From version 8 on, the allowed notification types decide. Older systems are asked whether the
  // app is registered for remote notifications.
  bool allowed = version >= 8 ? sdk::NotificationPermission::shared().allowedTypes() != sdk::NotificationType::kNone
                              : ui::Application::shared()->isRegisteredForRemoteNotifications();
  if (allowed) return true;
  showMessage(screen, kNotificationsOffText);
  return false;
}

void UIViewControllerKP_helper::showNetWorkCondation(ui::ViewController& screen) {
  int status = getNetWorkStaus();
  if (status == net::Reachability::NotReachable) {
    showMessage(screen, kOfflineText);
  } else if (status == net::Reachability::ViaWWAN && mobileNetworkRemind()) {
    showMessage(screen, kMobileDataText);
  }
}

void UIViewControllerKP_helper::setMobileNetworkRemindSource(std::function<bool()> source) {
  mobileNetworkRemindSource() = std::move(source);
}

// --- Network-error picture ---

void UIViewControllerKP_helper::isNetError(ui::ViewController& screen) {
  // Unlike isRequestError, which puts the picture up whatever the network status is, this does so
  // only when offline.
  if (getNetWorkStaus() == net::Reachability::NotReachable) createErrorImageView(screen);
}

void UIViewControllerKP_helper::isRequestError(ui::ViewController& screen) { createErrorImageView(screen); }

void UIViewControllerKP_helper::isRequestError(ui::ViewController& screen, const std::string& serverMessage) {
  createErrorImageView(screen, serverMessage.empty() ? std::string(kErrorImageText) : serverMessage);
}

bool UIViewControllerKP_helper::showsErrorImage(const ui::ViewController& screen) {
  // Asking must not load the view. A screen whose view is not loaded has no picture.
  const auto view = screen.viewIfLoaded();
  if (!view) return false;
  for (const auto& subview : view->subviews()) {
    if (subview->tag() == kErrorImageTag) return true;
  }
  return false;
}

// Covers the screen's view with a picture that takes taps. Its size and its caption's place are
// worked out once from the view's current bounds, so the view should have its final size by now.
void UIViewControllerKP_helper::createErrorImageView(ui::ViewController& screen, const std::string& caption,
                                                     std::function<void()> retry) {
  // Keeps the picture single, which removeErrorImage relies on when it stops at the first match.
  // The newest caption and retry win.
  removeErrorImage(screen);
  auto view = screen.view();
  auto picture = ui::ImageView::create(view->bounds());
  picture->setImage(graphics::Image::named("no_net_small_new.png"));
  picture->setTag(kErrorImageTag);
  // The picture stands for the screen: nothing of what is behind shows through.
  const graphics::Color& screenColor = view->backgroundColor();
  // A screen colour that is even partly transparent is replaced by white.
  picture->setBackgroundColor(screenColor.alpha >= 1 ? screenColor : graphics::Color::whiteColor());
  picture->setOpaque(true);

  const double width = picture->bounds().width();
  const double height = picture->bounds().height();
  // The words, then that a tap asks again, in two rows at most: long words
  // are cut short so that the hint always shows.
  const graphics::Font font = graphics::Font::systemFont(15);
  // A view 320 wide leaves 320 - 2 x 16 = 288 for the words. The lower limit of 1 keeps the width
  // positive for a view that has no size yet.
  const double captionWidth = std::max(width - 2 * kCaptionMargin, 1.0);
  const std::string shown =
      ReplyStates::wordsWithHint(caption, ReplyStates::kPageTapHint, font, captionWidth, kCaptionRows);
  // Rounded up so that a fraction of a point does not clip the last row, and never less than 30.
  const double captionHeight =
      std::max(30.0, std::ceil(graphics::TextMeasure::labelSize(shown, font, captionWidth, kCaptionRows).height));
  auto captionLabel = ui::Label::create({0, 0, captionWidth, captionHeight});
  // In a view 568 high the caption's middle is at 426 + 10 = 436.
  captionLabel->setCenter({width / 2, height * 3 / 4 + 10});
  captionLabel->setNumberOfLines(kCaptionRows);
  captionLabel->setText(shown);
  captionLabel->setFont(font);
  captionLabel->setTextColor(graphics::Color::rgb255(120, 120, 120));
  captionLabel->setOpaque(true);
  captionLabel->setTextAlignment(graphics::TextAlignment::center);
  picture->addSubview(captionLabel);

  picture->setUserInteractionEnabled(true);
  picture->setAccessibilityIdentifier("netErrorPicture");
  // The picture hangs in the screen's view, so a strong reference would make a cycle. The same
  // goes for retry, which is copied into the handler: it should not hold the screen strongly.
  std::weak_ptr<ui::ViewController> weak = screen.sharedController();
  picture->addGestureRecognizer(ui::TapGestureRecognizer::create([weak, retry](ui::GestureRecognizer&) {
    auto target = weak.lock();
    if (!target) return;
    if (retry) {
      removeErrorImage(*target);
      retry();
    } else if (auto refreshing = dynamic_cast<KPNetErrorRefreshing*>(target.get())) {
      refreshing->netErrorRefreshRequest();
    } else {
      // This only takes the picture away when not offline. Nothing is loaded again.
      netErrorRefreshRequest(*target);
    }
  }));
  view->addSubview(picture);
}

// While offline the picture stays, so the user can tap again. The not yet known status counts as
// online here.
void UIViewControllerKP_helper::netErrorRefreshRequest(ui::ViewController& screen) {
  if (getNetWorkStaus() != net::Reachability::NotReachable) removeErrorImage(screen);
}

void UIViewControllerKP_helper::removeErrorImage(ui::ViewController& screen) {
  auto view = screen.view();
  for (const auto& subview : view->subviews()) {
    if (subview->tag() == kErrorImageTag) {
      subview->removeFromSuperview();
      // Returning at once matters: the removal changes the list of subviews this loop is walking.
      return;
    }
  }
}

// --- Reward after a share ---

void UIViewControllerKP_helper::sharedSuceessPostToGetSocre(ui::ViewController& screen, const std::string& platform,
                                                            const std::string& bookID) {
  const std::string userid = UserManager::userid();
  if (foundation::integerValue(foundation::Value(userid)) < 1) return;
  const std::string url = MHXfrSettings::shared().comicBase() + "/app/?c=BookDetail&a=share_success";
  // The reply may come after the screen has gone. The score is still announced then, and only the
  // level toast is left out.
  std::weak_ptr<ui::ViewController> weak = screen.sharedController();
  MHXfrNetworkAPI::shareComicBookSuccessByUserid(
      foundation::Value(userid), foundation::Value(bookID), foundation::Value(platform), foundation::Value("0"),
      foundation::Value("0"), url,
      [weak](foundation::Value& reply) {
        if (!MHXfrReply::isCodeZero(reply)) return;
        const foundation::Value& score = foundation::dictValue(foundation::dictValue(reply, "data"), "get_score");
        const auto level = KPTaskSucessView::announceTaskScore(score);
        // No level means there is nothing to congratulate on, so the announcement stands alone.
        if (!level) return;
        if (auto target = weak.lock()) showMessage(*target, KPTaskSucessView::levelUpText(*level));
      },
      [](const net::NetError&) {}, false);
}
