/*
 * Shows two record lists side by side in a paging scroll view under a strip of two tabs. A list's
 * child index, its tab's tag and its page number are the same value, so the children must be added
 * in tab order. A tap on a tab scrolls, and the end of that animation places the page; a drag
 * places the page first and then goes through titleClick to bring the strip into line. A page's
 * view is first asked for when it is placed, which puts off the second list until it is turned to.
 */
#include "app/My/CenterList/ViewController/TokenBillDetailViewController.h"

#include <cmath>

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/My/CenterList/ViewController/ChargeTableViewController.h"
#include "app/My/CenterList/ViewController/ConsumeTableViewController.h"
#include "app/My/CenterList/ViewController/TradingRecordListViewController.h"
#include "platform/foundation/Guard.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"

namespace {

constexpr double kTBDVIndicatorHeight = 2;
constexpr double kTBDVListBottomInset = 64;

}  // namespace

std::shared_ptr<TokenBillDetailViewController> TokenBillDetailViewController::create() {
  return std::shared_ptr<TokenBillDetailViewController>(new TokenBillDetailViewController());
}

void TokenBillDetailViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  setATitleView("交易记录");
  addChildViewController(ConsumeTableViewController::create());
  addChildViewController(ChargeTableViewController::create());
  // The insets are set by hand in placeCurrentPage, so automatic ones would interfere.
  setAutomaticallyAdjustsScrollViewInsets(false);
  _contentView = ui::ScrollView::create(view()->bounds());
  _contentView->setPagingEnabled(true);
  // Two pages wide; the height of 0 leaves nothing to scroll vertically.
  _contentView->setContentSize({view()->bounds().width() * 2, 0});
  _contentView->setAccessibilityIdentifier("tradeRecordPages");
  auto self = std::static_pointer_cast<TokenBillDetailViewController>(shared_from_this());
  _contentView->setDelegate(std::weak_ptr<ui::ScrollViewDelegate>(self));
  view()->addSubview(_contentView);
  // Added after the scroll view so that the strip lies above it. The first page is then placed
  // directly, as no scrolling has happened to trigger it.
  setUpTitlesView();
  placeCurrentPage();
}

void TokenBillDetailViewController::setUpTitlesView() {
  const double width = ui::Screen::mainScreen().bounds().width();
  auto titles = ui::View::create({0, 0, width, kStripHeight});
  titles->setBackgroundColor(graphics::Color::whiteColor());
  view()->addSubview(titles);
  _titlesView = titles;
  auto indicator = ui::View::create({0, kStripHeight - kTBDVIndicatorHeight, kTabWidth, kTBDVIndicatorHeight});
  indicator->setBackgroundColor(UIColorUtilitys::changeColorToRGB("ffc107"));
  const char* names[] = {"消费", "充值"};
  for (int i = 0; i < 2; ++i) {
    auto button = ui::Button::create(ui::Rect{0, 0, kTabWidth, kStripHeight});
    // The centres lie at one and two thirds of the width: 125 and 250 on a width of 375.
    button->setCenter({width / 3 + i * width / 3, kStripHeight / 2});
    button->setTag(i);
    button->setTitle(std::string(names[i]));
    button->titleLabel()->setFont(graphics::Font::systemFont(15));
    button->setTitleColor(UIColorUtilitys::changeColorToRGB("999999"));
    // Disabled stands for selected: the current tab is darker and takes no taps.
    button->setTitleColor(UIColorUtilitys::changeColorToRGB("333333"), ui::ControlState::disabled);
    button->setAccessibilityIdentifier(std::string("tradeRecordTab") + std::to_string(i));
    button->onClick = foundation::guard(weak_from_this(), [this](ui::Control& sender) {
      if (auto tab = std::dynamic_pointer_cast<ui::Button>(sender.sharedView())) titleClick(*tab);
    });
    titles->addSubview(button);
    if (i == 0) {
      button->setEnabled(false);
      _selectedButton = button;
      indicator->setCenter({button->center().x, indicator->center().y});
    }
  }
  titles->addSubview(indicator);
  _indicatorView = indicator;
}

void TokenBillDetailViewController::titleClick(ui::Button& button) {
  // Enabling the former tab comes first, so that if both are the same tab it still ends up
  // disabled.
  if (auto previous = _selectedButton.lock()) previous->setEnabled(true);
  button.setEnabled(false);
  _selectedButton = std::static_pointer_cast<ui::Button>(button.sharedView());
  const double centerX = button.center().x;
  const double buttonWidth = button.frame().width();
  if (auto indicator = _indicatorView.lock()) {
    ui::View::animate(kIndicatorDuration, [indicator, centerX, buttonWidth] {
      const ui::Rect frame = indicator->frame();
      indicator->setFrame({centerX - buttonWidth / 2, frame.y(), buttonWidth, frame.height()});
    });
  }
  const ui::Point offset{static_cast<double>(button.tag()) * _contentView->bounds().width(),
                         _contentView->contentOffset().y};
  // Nothing would scroll, so no end of an animation could be counted on to place the page. This is
  // the usual case after a drag.
  if (offset == _contentView->contentOffset()) {
    placeCurrentPage();
    return;
  }
  _contentView->setContentOffset(offset, true);
}

void TokenBillDetailViewController::placeCurrentPage() {
  const double width = _contentView->bounds().width();
  if (width <= 0) return;
  // Rounds to the nearest page: 370 of 375 gives 1. A negative result turns into a huge index and
  // fails the size check below.
  const auto index = static_cast<std::size_t>(std::lround(_contentView->contentOffset().x / width));
  const auto& children = childViewControllers();
  if (index >= children.size()) return;
  auto page = std::dynamic_pointer_cast<TradingRecordListViewController>(children[index]);
  if (!page) return;
  auto pageView = page->view();
  pageView->setFrame({_contentView->contentOffset().x, 0, width, _contentView->bounds().height()});
  if (const auto& table = page->tableView()) {
    // A list resting at its top keeps resting there, below the strip, so
    // its first month shows without a drag.
    const bool atTop = table->contentOffset().y <= -table->contentInset().top;
    table->setScrollIndicatorInsets(table->contentInset());
    table->setContentInset({kStripHeight, 0, kTBDVListBottomInset, 0});
    // The test used the former inset: a list at offset 0 with inset 0 moves to -40, while one
    // scrolled to 300 stays put.
    if (atTop) table->setContentOffset({table->contentOffset().x, -kStripHeight});
  }
  // Added once; later placements only renew the frame and insets.
  if (!pageView->superview()) _contentView->addSubview(pageView);
}

void TokenBillDetailViewController::scrollViewDidEndScrollingAnimation(ui::ScrollView&) { placeCurrentPage(); }

// The tab is found by its tag among the strip's subviews; the cast skips the indicator, which is
// no button.
void TokenBillDetailViewController::scrollViewDidEndDecelerating(ui::ScrollView& scrollView) {
  placeCurrentPage();
  const double width = scrollView.bounds().width();
  if (width <= 0) return;
  const long index = std::lround(scrollView.contentOffset().x / width);
  auto titles = _titlesView.lock();
  if (!titles) return;
  for (const auto& subview : titles->subviews()) {
    auto button = std::dynamic_pointer_cast<ui::Button>(subview);
    if (button && button->tag() == index) {
      titleClick(*button);
      return;
    }
  }
}
