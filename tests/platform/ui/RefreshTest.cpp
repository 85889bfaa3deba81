/*
 * Checks pull-to-refresh headers, load-more footers and the component base they share, on a scroll
 * view 480 points high with 1000 points of content. Simulated drags and scrolls move the offset,
 * and the tests follow the component's state, its label, the inset it takes from the scroll view
 * and the number of refresh blocks run. State changes and block calls do not always happen
 * together, so tests drain the queue or advance the clock between the two. EdgePull is a small
 * component that records what it is told, used to check when offset changes are passed on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ListTestSupport.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshComponent.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/testing/Query.h"
#include "platform/ui/testing/Scrolling.h"
#include "platform/ui/testing/Touches.h"

namespace {

using foundation::Point;
using foundation::Rect;
using ui::RefreshFooter;
using ui::RefreshHeader;
using ui::RefreshState;
using ui::ScrollView;
namespace driver = ui::testing;

class RefreshTest : public ListTestFixture {
 protected:
  RefreshTest() {
    scrollView = ScrollView::create({0, 0, 320, 480});
    scrollView->setContentSize({320, 1000});
    root->addSubview(scrollView);
  }

  std::shared_ptr<RefreshHeader> addHeader() {
    // The block only counts its calls, so a test can tell a change to the refreshing state from
    // the moment the work is started.
    auto header = RefreshHeader::create([this] { ++headerRefreshes; });
    scrollView->setRefreshHeader(header);
    root->layoutIfNeeded();
    return header;
  }

  std::shared_ptr<RefreshFooter> addFooter() {
    auto footer = RefreshFooter::create([this] { ++footerRefreshes; });
    scrollView->setRefreshFooter(footer);
    root->layoutIfNeeded();
    return footer;
  }

  std::shared_ptr<ScrollView> scrollView;
  int headerRefreshes = 0;
  int footerRefreshes = 0;
};

TEST_F(RefreshTest, HeaderGoesIdlePullingRefreshingOnAPullPastItsHeight) {
  auto header = addHeader();
  // The header sits above the content at negative y, so it is out of sight until the content is
  // pulled down.
  EXPECT_EQ(header->frame(), (Rect{0, -RefreshHeader::kHeight, 320, RefreshHeader::kHeight}));
  EXPECT_FALSE(header->arrowView()->image()->isEmpty()) << "arrow.png comes from the bundle";
  EXPECT_EQ(header->stateLabel()->text(), "下拉可以刷新");

  // Drag steps are given in the direction of the offset: a negative y pulls the content down and
  // the header into view.
  auto finger = driver::beginDrag(scrollView, {0, -60});
  // The content moves less than the finger past the edge: pull on until
  // the offset is past the header's height.
  while (scrollView->contentOffset().y > -60) driver::continueDrag(finger, {0, -10}, 1);
  EXPECT_EQ(header->state(), RefreshState::pulling);
  EXPECT_EQ(header->stateLabel()->text(), "松开立即刷新");
  // Above 1 means pulled further than the header's full height.
  EXPECT_GT(header->pullingPercent(), 1.0);

  while (scrollView->contentOffset().y < -50) driver::continueDrag(finger, {0, 4}, 1);
  EXPECT_EQ(header->state(), RefreshState::idle) << "pulled back under the threshold";
  while (scrollView->contentOffset().y > -60) driver::continueDrag(finger, {0, -10}, 1);
  EXPECT_EQ(header->state(), RefreshState::pulling);

  // Letting go while pulling changes the state at once and adds the header's height to the top
  // inset, which holds the header in view. The refresh block runs only after the animation.
  finger.up();
  EXPECT_EQ(header->state(), RefreshState::refreshing);
  EXPECT_TRUE(header->isRefreshing());
  EXPECT_EQ(scrollView->contentInset().top, RefreshHeader::kHeight);
  EXPECT_EQ(headerRefreshes, 0) << "the block waits for the header to settle in view";
  advance(RefreshHeader::kFastAnimationDuration + 0.02);
  EXPECT_EQ(headerRefreshes, 1);
  EXPECT_EQ(scrollView->contentOffset().y, -RefreshHeader::kHeight);
  EXPECT_TRUE(driver::showsText(root, "正在刷新数据中..."));

  header->endRefreshing();
  EXPECT_TRUE(header->isRefreshing()) << "ending takes effect on the next turn";
  // Ending is queued, so the state and the inset change only when the queue is drained. The offset
  // then slides back over the slow animation.
  drain();
  EXPECT_EQ(header->state(), RefreshState::idle);
  EXPECT_EQ(scrollView->contentInset().top, 0);
  advance(RefreshHeader::kSlowAnimationDuration + 0.02);
  EXPECT_EQ(scrollView->contentOffset().y, 0);
  EXPECT_EQ(headerRefreshes, 1);
}

TEST_F(RefreshTest, HeaderReleasedAtItsHeightOrLessStaysIdle) {
  auto header = addHeader();
  // Pulls in small steps until at most 2 points short of the header's height, which must not reach
  // the pulling state.
  auto finger = driver::beginDrag(scrollView, {0, -40});
  while (scrollView->contentOffset().y > -RefreshHeader::kHeight + 2) driver::continueDrag(finger, {0, -2}, 1);
  EXPECT_EQ(header->state(), RefreshState::idle);
  driver::release(finger, scrollView);
  advance(1);
  EXPECT_EQ(header->state(), RefreshState::idle);
  EXPECT_EQ(headerRefreshes, 0);
  EXPECT_EQ(scrollView->contentOffset().y, 0);
}

TEST_F(RefreshTest, HeaderTitlesPerStateAndBeginningByCode) {
  auto header = addHeader();
  header->setTitle("Pull", RefreshState::idle);
  header->setTitle("Release", RefreshState::pulling);
  header->setTitle("Loading", RefreshState::refreshing);
  EXPECT_EQ(header->stateLabel()->text(), "Pull");
  // Starting by code needs no drag: the label changes straight away, while the block runs later,
  // after the clock step.
  header->beginRefreshing();
  EXPECT_EQ(header->stateLabel()->text(), "Loading");
  advance(1);
  EXPECT_EQ(headerRefreshes, 1);

  auto replacement = RefreshHeader::create();
  scrollView->setRefreshHeader(replacement);
  EXPECT_EQ(header->superview(), nullptr) << "a new header replaces the old one";
  EXPECT_EQ(scrollView->refreshHeader(), replacement);
}

TEST_F(RefreshTest, FooterLoadsWhenScrolledToTheEndAndNotInNoMoreData) {
  auto footer = addFooter();
  EXPECT_EQ(footer->frame(), (Rect{0, 1000, 320, RefreshFooter::kHeight}));
  EXPECT_EQ(scrollView->contentInset().bottom, RefreshFooter::kHeight);
  EXPECT_EQ(footer->stateLabel()->text(), "点击加载更多");

  driver::scrollTo(scrollView, {0, 300});
  EXPECT_EQ(footer->state(), RefreshState::idle);
  // The furthest offset: 1000 of content plus 44 for the footer, less the 480 in view, gives 564.
  // At 300 the view ended at 780, short of the content's end.
  driver::scrollTo(scrollView, {0, 1000 + 44 - 480});
  EXPECT_EQ(footer->state(), RefreshState::refreshing);
  drain();
  EXPECT_EQ(footerRefreshes, 1);
  EXPECT_EQ(footer->stateLabel()->text(), "正在加载更多的数据...");

  // A new page arrives: the footer moves below the longer content.
  scrollView->setContentSize({320, 1500});
  // With 1500 points of content, the offset of 564 is no longer near the end, so the footer goes
  // idle without loading again.
  footer->endRefreshing();
  drain();
  EXPECT_EQ(footer->state(), RefreshState::idle);
  EXPECT_EQ(footer->frame().y(), 1500);

  footer->endRefreshingWithNoMoreData();
  drain();
  EXPECT_EQ(footer->state(), RefreshState::noMoreData);
  // The new end of the range, 1500 + 44 - 480 = 1064, where an idle footer would load.
  driver::scrollTo(scrollView, {0, 1500 + 44 - 480});
  EXPECT_TRUE(driver::showsText(root, "已经全部加载完毕"));
  driver::tap(footer->stateLabel());
  drain();
  EXPECT_EQ(footerRefreshes, 1) << "no more data: neither scrolling nor a tap loads";

  footer->resetNoMoreData();
  // Resetting takes effect without draining and does not load by itself, although the view is
  // still at the end.
  EXPECT_EQ(footer->state(), RefreshState::idle);
  ASSERT_TRUE(driver::tap(footer->stateLabel()));
  drain();
  EXPECT_EQ(footerRefreshes, 2) << "a tap on the idle footer loads";
}

TEST_F(RefreshTest, FooterOnShortContentLoadsOnAPullUp) {
  // 200 points of content do not fill the 480 in view, so there is no end to scroll to; pulling up
  // by 30 is what starts the load.
  scrollView->setContentSize({320, 200});
  auto footer = addFooter();
  driver::scrollTo(scrollView, {0, 30});
  drain();
  EXPECT_EQ(footerRefreshes, 1);
}

TEST_F(RefreshTest, HiddenFooterGivesItsInsetBack) {
  auto footer = addFooter();
  // Hiding hands the bottom inset back, so the end of the range is 1000 - 480 = 520. Reaching it
  // loads nothing while the footer is hidden.
  footer->setFooterHidden(true);
  EXPECT_EQ(scrollView->contentInset().bottom, 0);
  driver::scrollTo(scrollView, {0, 1000 - 480});
  drain();
  EXPECT_EQ(footerRefreshes, 0);
  footer->setFooterHidden(false);
  EXPECT_EQ(scrollView->contentInset().bottom, RefreshFooter::kHeight);
  scrollView->setRefreshFooter(nullptr);
  EXPECT_EQ(scrollView->contentInset().bottom, 0) << "removing the footer gives the inset back";
}

// An app's own component, as the reader's edge pulls are built.
class EdgePull : public ui::RefreshComponent {
 public:
  // Uses new because the constructor is protected, which std::make_shared could not call.
  static std::shared_ptr<EdgePull> create() { return std::shared_ptr<EdgePull>(new EdgePull()); }
  std::vector<Point> offsets;
  int attached = 0;
  int prepared = 0;

 protected:
  // The width of 10 is only a start: once attached, the component is as wide as the scroll view,
  // 320.
  EdgePull() : RefreshComponent(Rect{0, 0, 10, 54}) {}
  void prepare() override { ++prepared; }
  void didAttachToScrollView(ScrollView&) override { ++attached; }
  // Keeps only the new offset, so the list shows exactly which changes were passed on.
  void scrollViewContentOffsetDidChange(Point, Point now) override { offsets.push_back(now); }
};

TEST_F(RefreshTest, ComponentsHearTheOffsetOnlyWhileShownAndTouchable) {
  scrollView->setContentInset({10, 0, 0, 0});
  auto pull = EdgePull::create();
  scrollView->addSubview(pull);
  EXPECT_EQ(pull->attached, 1);
  EXPECT_EQ(pull->prepared, 1);
  EXPECT_EQ(pull->scrollView(), scrollView);
  // The component remembers the inset the scroll view had when it was attached, here a top of 10.
  EXPECT_EQ(pull->scrollViewOriginalInset().top, 10);
  EXPECT_EQ(pull->frame().width(), 320);
  EXPECT_EQ(pull->textColor(), graphics::Color::rgb255(100, 100, 100));
  EXPECT_EQ(pull->font().pointSize(), 13);

  scrollView->setContentOffset({0, 5});
  pull->setHidden(true);
  // Offset 6 is set while hidden and 7 while touches are off. Both are missing from the record,
  // and turning the component back on does not deliver them late.
  scrollView->setContentOffset({0, 6});
  pull->setHidden(false);
  pull->setUserInteractionEnabled(false);
  scrollView->setContentOffset({0, 7});
  pull->setUserInteractionEnabled(true);
  scrollView->setContentOffset({0, 8});
  EXPECT_EQ(pull->offsets, (std::vector<Point>{{0, 5}, {0, 8}}));

  // Removal ends the reports and clears the link to the scroll view, so offset 9 is not recorded.
  pull->removeFromSuperview();
  scrollView->setContentOffset({0, 9});
  EXPECT_EQ(pull->offsets.size(), 2u);
  EXPECT_EQ(pull->scrollView(), nullptr);
}

TEST_F(RefreshTest, BeginningOffScreenRefreshesOnTheNextTurn) {
  auto header = RefreshHeader::create([this] { ++headerRefreshes; });
  // The header has no scroll view yet, so it takes the willRefresh state instead of refreshing,
  // though isRefreshing() is already true. A short clock step moves it on, and the block has run
  // after the drain.
  header->beginRefreshing();
  EXPECT_EQ(header->state(), RefreshState::willRefresh);
  EXPECT_TRUE(header->isRefreshing());
  advance(0.01);
  EXPECT_EQ(header->state(), RefreshState::refreshing);
  drain();
  EXPECT_EQ(headerRefreshes, 1);
}

}  // namespace
