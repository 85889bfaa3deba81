/*
 * Shows a vertical comic with a top bar only, without the bottom bar or the chapter list button. A
 * tap toggles the bar, and the start of a scroll hides it. The system status bar is hidden on
 * entry, appears with the top bar, and is restored together with the navigation bar when the
 * screen disappears. Going back pops at once, with no collect prompt.
 */
#include "app/BOOK/VertComicReadingViewController/VertComicSingleReadingViewController.h"

#include "app/BOOK/KPBookReadingBrowser.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"

std::shared_ptr<VertComicSingleReadingViewController> VertComicSingleReadingViewController::create() {
  return std::shared_ptr<VertComicSingleReadingViewController>(new VertComicSingleReadingViewController());
}

void VertComicSingleReadingViewController::viewDidLoad() {
  KPBaseReadingViewController::viewDidLoad();
  view()->setBackgroundColor(graphics::Color::whiteColor());
  // The comment screens open this reader without a view type; it shows vertical comics only.
  setView_type("1");
  initContentView();
  auto app = ui::Application::shared();
  app->setStatusBarHidden(true, ui::StatusBarAnimation::fade);
  app->setStatusBarStyle(ui::StatusBarStyle::defaultStyle);
}

void VertComicSingleReadingViewController::viewWillAppear(bool animated) {
  KPBaseReadingViewController::viewWillAppear(animated);
  if (auto content = contentView()) content->setBackgroundColor(graphics::Color::clear());
}

void VertComicSingleReadingViewController::viewDidAppear(bool animated) {
  KPBaseReadingViewController::viewDidAppear(animated);
  // With the top bar still open the status bar must stay visible, so it is hidden only when no bar
  // is shown.
  if (topBar()) return;
  auto app = ui::Application::shared();
  app->setStatusBarHidden(true, ui::StatusBarAnimation::fade);
  app->setStatusBarStyle(ui::StatusBarStyle::defaultStyle);
}

// Undoes the full-screen state for whichever screen comes next. It runs on every disappearance,
// including when another screen is pushed on top, and viewDidAppear hides the status bar again on
// return.
void VertComicSingleReadingViewController::viewDidDisappear(bool animated) {
  KPBaseReadingViewController::viewDidDisappear(animated);
  auto app = ui::Application::shared();
  app->setStatusBarHidden(false, ui::StatusBarAnimation::none);
  app->setStatusBarStyle(ui::StatusBarStyle::defaultStyle);
  if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false, false);
}

void VertComicSingleReadingViewController::configBrowser() {
  KPBaseReadingViewController::configBrowser();
  // Follows the base configuration, because there is no browser to set the type on before it.
  if (auto browser = browserVC()) browser->setBookType(1);
}

void VertComicSingleReadingViewController::tapGesHandler(ui::GestureRecognizer& /*recognizer*/) {
  if (topBar()) {
    hideTopBottorBar();
  } else {
    showTopBottorBar();
  }
}

// Expects that no bar is shown, as tapGesHandler ensures. Without a content view it stops after
// the collect state has been refreshed, and the status bar stays hidden.
void VertComicSingleReadingViewController::showTopBottorBar() {
  KPBaseReadingViewController::showTopBottorBar();
  refreshCollectionButtonState();
  const std::string name = chapterEntryName(currentChapterEntry());
  auto content = contentView();
  if (!content) return;
  auto self = std::static_pointer_cast<VertComicSingleReadingViewController>(sharedController());
  // The frame starts one bar height above the content, so its lower edge lies at y = 0.
  auto bar = KPVCTopBar::showWithFrame({0, -KPVCTopBar::kHeight, content->bounds().width(), KPVCTopBar::kHeight},
                                       content, name, std::weak_ptr<KPVCTopBarDelegate>(self));
  bar->chapterBtn()->setHidden(true);
  // Later taps and scrolls find the bar through this member; if it were not set, the bar could not
  // be hidden again.
  _topBar = bar;
  refreshBar();
  auto app = ui::Application::shared();
  app->setStatusBarHidden(false, ui::StatusBarAnimation::fade);
  app->setStatusBarStyle(ui::StatusBarStyle::defaultStyle);
}

void VertComicSingleReadingViewController::hideTopBottorBar() {
  KPBaseReadingViewController::hideTopBottorBar();
  if (auto bar = topBar()) bar->animationHide(true);
}

void VertComicSingleReadingViewController::beginScroll() {
  KPBaseReadingViewController::beginScroll();
  hideTopBottorBar();
}

void VertComicSingleReadingViewController::backBtnClicked(ui::Button& /*button*/) {
  if (auto navigation = navigationController()) navigation->popViewController(true);
}
