/*
 * Puts a two-title bar over a horizontally paging scroll view and fills the pager with two child
 * pages side by side. Control runs both ways: a title tap sets the pager's offset, and the pager's
 * movement shifts the bar's selection mark. The bar and the pager are held weakly here and live
 * through the view tree, while both pages are owned by this controller.
 */
#include "app/Circle/CircleManage/ViewControllers/CircleReportListViewController.h"

#include "app/Circle/CircleManage/ViewControllers/CircleReportFirstViewController.h"
#include "app/Circle/CircleManage/ViewControllers/CircleReportSecondViewController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"

std::shared_ptr<CircleReportListViewController> CircleReportListViewController::initWithCircleID(std::string circleID) {
  return std::shared_ptr<CircleReportListViewController>(new CircleReportListViewController(std::move(circleID)));
}

CircleReportListViewController::CircleReportListViewController(std::string circleID) : _circleID(std::move(circleID)) {}

void CircleReportListViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  setATitleView("举报列表");
  createNaviBarAndScrollView();
  // Comes last because it takes the page height from the pager, which the call before it creates.
  addChildVC();
}

void CircleReportListViewController::createNaviBarAndScrollView() {
  const ui::Rect screen = ui::Screen::mainScreen().bounds();
  auto bar = KPNaviBar::initWithTitles({"待处理", "已删除"});
  bar->setFrame({0, 0, screen.width(), KPNaviBar::kHeight});
  bar->setBackgroundColor(graphics::Color::whiteColor());
  bar->setDelegate(std::dynamic_pointer_cast<KPNaviBarDelegate>(shared_from_this()));
  // Selected before the pager exists: nothing moves.
  bar->setSelectIndex(0);
  view()->addSubview(bar);
  _naviBar = bar;

  auto pages = ui::ScrollView::create({0, KPNaviBar::kHeight, screen.width(), screen.height() - 104});
  pages->setAccessibilityIdentifier("reportPages");
  pages->setDelegate(std::dynamic_pointer_cast<ui::ScrollViewDelegate>(shared_from_this()));
  pages->setPagingEnabled(true);
  pages->setShowsHorizontalScrollIndicator(false);
  // Two screens wide, for example 750 points on a 375-point screen. The height of 0 leaves nothing
  // to scroll vertically.
  pages->setContentSize({2 * screen.width(), 0});
  view()->addSubview(pages);
  _scrollView = pages;
}

void CircleReportListViewController::addChildVC() {
  auto pages = scrollView();
  const double width = view()->frame().width();
  const double height = pages->frame().height();
  _pendingPage = CircleReportFirstViewController::create();
  // The id has to be set before the view is asked for, because the request sent on loading carries
  // it.
  _pendingPage->setCircleID(_circleID);
  // Asking for a page's view loads it, and its list request goes out.
  _pendingPage->view()->setFrame({0, 0, width, height});
  addChildViewController(_pendingPage);
  pages->addSubview(_pendingPage->view());
  _pendingPage->didMoveToParentViewController(this);

  _deletedPage = CircleReportSecondViewController::create();
  _deletedPage->setCircleID(_circleID);
  _deletedPage->view()->setFrame({width, 0, width, height});
  addChildViewController(_deletedPage);
  pages->addSubview(_deletedPage->view());
  _deletedPage->didMoveToParentViewController(this);
}

void CircleReportListViewController::didSelectBtnAtIndex(long index) {
  auto pages = scrollView();
  if (!pages) return;
  // Index 1 on a 375-point view gives x = 375, the left edge of the deleted page.
  pages->setContentOffset({static_cast<double>(index) * view()->frame().width(), pages->contentOffset().y});
}

void CircleReportListViewController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  const double x = scrollView.contentOffset().x;
  // Bouncing past either end leaves the mark alone. With two 375-point pages the accepted range is
  // 0 to 750 - 375 = 375, so -10 and 380 are both ignored.
  if (x < 0 || x > scrollView.contentSize().width - scrollView.frame().width()) return;
  // The bar gets the position in pages: x = 187.5 on a 375-point screen is 0.5, halfway between
  // the titles.
  if (auto bar = naviBar()) bar->changeSelectViewPositionWithOfSet(x / ui::Screen::mainScreen().bounds().width());
}

void CircleReportListViewController::scrollViewDidEndDecelerating(ui::ScrollView&) {
  if (auto bar = naviBar()) bar->changeSelectViewEndPosition();
}
