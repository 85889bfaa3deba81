/*
 * Drives a tabbed pager through taps, swipes and programmatic selection, and checks that its title
 * row, indicator, pages and delegate calls agree. The fixture's two builders configure a scroller,
 * add its tabs, call generate() and lay out the window, in that order, since the tests read frames
 * straight afterwards. PageListener records what the scroller reports and EmptyingPage counts how
 * often it is emptied, so a test acts, advances the clock past the animation and then compares
 * these records with the geometry.
 */
#include "app/General/Views/LazyPageScrollView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graphics/TextMeasure.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/testing/Scrolling.h"
#include "tests/app/General/Views/ViewsTestSupport.h"

namespace {

using ui::testing::advance;

// Records calls in order of arrival, so a test can check the number and sequence of page changes
// as well as the final page.
class PageListener : public LazyPageScrollViewDelegate {
 public:
  void LazyPageScrollViewPageChange(LazyPageScrollView&, long index, long preIndex) override {
    changes.emplace_back(index, preIndex);
  }
  bool respondsToEdgeSwipe() const override { return edges; }
  void LazyPageScrollViewEdgeSwipe(LazyPageScrollView&, bool left) override { swipes.push_back(left); }
  std::vector<std::pair<long, long>> changes;
  std::vector<bool> swipes;
  // Answers respondsToEdgeSwipe(); while false, the delegate declines edge swipes.
  bool edges = false;
};

// Serves both as a view to page through and as a LazyTableView to be emptied. Other tests here add
// plain views, so a page need not implement the second interface while optimising is off.
class EmptyingPage : public ui::View, public LazyTableView {
 public:
  static std::shared_ptr<EmptyingPage> create() { return std::shared_ptr<EmptyingPage>(new EmptyingPage()); }
  void empty() override { ++emptied; }
  int emptied = 0;

 private:
  EmptyingPage() : ui::View(ui::Rect{}) {}
};

class LazyPageScrollViewTest : public AppWindowFixture {
 protected:
  // Builds up to five tabs, one for each entry in names, and keeps the pages in tab order so that
  // pages[i] belongs to titleButton(i). Calling it again replaces both scroller and pages, but the
  // listener and its records stay.
  std::shared_ptr<LazyPageScrollView> build(std::size_t tabs, bool fitSize = true, double gap = 0,
                                            bool withEdges = false, bool optimize = false) {
    // Set before the delegate is attached, so the scroller gets this test's answer whenever it
    // asks.
    listener->edges = withEdges;
    scroller = LazyPageScrollView::create({0, 64, 375, 500});
    scroller->initTab(fitSize, gap, 40, 0, graphics::Color::whiteColor());
    scroller->enableTabBottomLine(true, 2, graphics::Color::hex(0xffc107), 3, 30);
    scroller->setTitleStyle(graphics::Font::systemFont(15), graphics::Color::hex(0x999999),
                            graphics::Color::hex(0x333333));
    scroller->enableOptimize(optimize);
    scroller->setDelegate(listener);
    const char* names[] = {"推荐", "排行", "分类", "完结", "更新"};
    pages.clear();
    for (std::size_t i = 0; i < tabs; ++i) {
      auto page = EmptyingPage::create();
      pages.push_back(page);
      scroller->addTab(names[i], page);
    }
    scroller->generate();
    rootController->view()->addSubview(scroller);
    // Forces the layout now, because the tests compare frames without advancing the clock first.
    window->layoutIfNeeded();
    return scroller;
  }
  // A scroller with these titles (font 15, tab height 40) and corner views.
  std::shared_ptr<LazyPageScrollView> buildWith(const std::vector<std::string>& titles, bool fitSize, double gap,
                                                std::shared_ptr<ui::View> left, std::shared_ptr<ui::View> right) {
    scroller = LazyPageScrollView::create({0, 64, 375, 500});
    scroller->initTab(fitSize, gap, 40, 0, graphics::Color::whiteColor());
    // Leaves both title colours unset, as the tests that use this builder look at geometry alone.
    scroller->setTitleStyle(graphics::Font::systemFont(15), std::nullopt, std::nullopt);
    if (left) scroller->setLeftTopView(left);
    if (right) scroller->setRightTopView(right);
    for (const std::string& title : titles) scroller->addTab(title, ui::View::create());
    scroller->generate();
    rootController->view()->addSubview(scroller);
    window->layoutIfNeeded();
    return scroller;
  }
  // Where a view is on the screen.
  ui::Rect onScreen(const ui::View& view) { return view.convertRect(view.bounds(), window.get()); }
  // Whether a title shows whole within the visible part of the title row.
  bool titleShowsWhole(long index) {
    const auto row = scroller->viewScrollTop();
    const ui::Rect visible = onScreen(*row);
    const ui::Rect title = onScreen(*scroller->titleButton(index));
    // Compares horizontal edges in window coordinates, which takes the row's scroll offset into
    // account; a title flush with either edge still counts as whole.
    return title.minX() >= visible.minX() && title.maxX() <= visible.maxX();
  }
  // Advances a second after the tap so that the paging animation has ended when the caller checks.
  // A test that needs the state right after the tap calls ui::testing::tap() itself.
  void tapTitle(long index) {
    ui::testing::tap(scroller->titleButton(index));
    advance(1);
  }
  double indicatorCenter() { return ui::testing::presentedFrame(*scroller->indicatorLine()).midX(); }

  std::shared_ptr<PageListener> listener = std::make_shared<PageListener>();
  std::shared_ptr<LazyPageScrollView> scroller;
  std::vector<std::shared_ptr<EmptyingPage>> pages;
};

TEST_F(LazyPageScrollViewTest, EqualTitlesSplitTheBarWithTheIndicatorUnderTheFirst) {
  build(3);
  for (long i = 0; i < 3; ++i) {
    // Three titles share 375 points, so each slot is 125 wide and they start at 0, 125 and 250.
    EXPECT_EQ(scroller->titleButton(i)->frame(), ui::Rect(125.0 * static_cast<double>(i), 0, 125, 40));
    EXPECT_EQ(scroller->titleButton(i)->currentTitleColor(),
              i == 0 ? graphics::Color::hex(0x333333) : graphics::Color::hex(0x999999));
  }
  // The line is 30 wide and centred under the first slot at 62.5, so it starts at 47.5. Its top is
  // 35: tab height 40 less the gap of 3 and the thickness of 2.
  EXPECT_EQ(scroller->indicatorLine()->frame(), ui::Rect(62.5 - 15, 40 - 3 - 2, 30, 2));
  // Pages sit side by side, one scroller width apart, and get the 500 points of height less the 40
  // of the title bar.
  EXPECT_EQ(pages[1]->frame(), ui::Rect(375, 0, 375, 460));
  EXPECT_EQ(scroller->viewScrollMain()->contentSize(), ui::Size(1125, 460));
}

TEST_F(LazyPageScrollViewTest, TappingATitlePagesAndTellsOnce) {
  build(3);
  // Tapping the title that is already selected must not report a change.
  tapTitle(0);
  EXPECT_TRUE(listener->changes.empty());

  ui::testing::tap(scroller->titleButton(1));
  // The colours are checked before the clock moves: they switch with the tap, not when the page
  // arrives.
  EXPECT_EQ(scroller->titleButton(1)->currentTitleColor(), graphics::Color::hex(0x333333));
  EXPECT_EQ(scroller->titleButton(0)->currentTitleColor(), graphics::Color::hex(0x999999));
  advance(1);
  EXPECT_DOUBLE_EQ(scroller->viewScrollMain()->contentOffset().x, 375);
  // Each pair holds the new index first and the previous one second; a single entry shows that the
  // tap and the scrolling it starts do not both report.
  EXPECT_EQ(listener->changes, (std::vector<std::pair<long, long>>{{1, 0}}));
  EXPECT_EQ(scroller->selectedIndex(), 1);
  EXPECT_DOUBLE_EQ(indicatorCenter(), 187.5);
}

TEST_F(LazyPageScrollViewTest, AJumpAcrossPagesReportsEveryPagePassed) {
  build(4);
  tapTitle(3);
  // Pages 1 and 2 are reported although they were just passed, and each pair starts from the page
  // before it, so the list forms an unbroken chain.
  EXPECT_EQ(listener->changes, (std::vector<std::pair<long, long>>{{1, 0}, {2, 1}, {3, 2}}));
  EXPECT_EQ(scroller->selectedIndex(), 3);
  // Four slots of 93.75 put the centre of the last one at seven eighths of the width, 328.125.
  EXPECT_DOUBLE_EQ(indicatorCenter(), 375.0 / 8 * 7);
}

TEST_F(LazyPageScrollViewTest, SelectingProgrammaticallyMovesLikeATap) {
  build(3);
  // With three pages, -1 and 3 are just outside the valid range 0 to 2; both are ignored without
  // moving the page or telling the delegate.
  scroller->setSelectedIndex(-1);
  scroller->setSelectedIndex(3);
  advance(1);
  EXPECT_EQ(scroller->selectedIndex(), 0);
  EXPECT_TRUE(listener->changes.empty());
  scroller->setSelectedIndex(1);
  advance(1);
  EXPECT_EQ(scroller->selectedIndex(), 1);
  EXPECT_EQ(listener->changes, (std::vector<std::pair<long, long>>{{1, 0}}));
  EXPECT_DOUBLE_EQ(indicatorCenter(), 187.5);
}

TEST_F(LazyPageScrollViewTest, EdgeSwipesOnTheFirstAndLastPagesOnly) {
  build(3, true, 0, true);
  auto pagesView = scroller->viewScrollMain();
  // Checks that the pages do not bounce here, so a swipe past the first or last page has no rubber
  // band to pull.
  EXPECT_FALSE(pagesView->bounces());
  ui::testing::swipe(pagesView, ui::SwipeDirection::right);
  advance(1);
  // The flag gives the direction of the swipe, not the side of the page: swiping right on the
  // first page reports false, swiping left on the last reports true.
  EXPECT_EQ(listener->swipes, std::vector<bool>{false});

  tapTitle(1);
  // Cleared after moving to the new page, so the checks below see just the swipes made on it.
  listener->swipes.clear();
  ui::testing::swipe(pagesView, ui::SwipeDirection::right);
  advance(1);
  ui::testing::swipe(pagesView, ui::SwipeDirection::left);
  advance(1);
  EXPECT_TRUE(listener->swipes.empty());

  tapTitle(2);
  listener->swipes.clear();
  ui::testing::swipe(pagesView, ui::SwipeDirection::left);
  advance(1);
  EXPECT_EQ(listener->swipes, std::vector<bool>{true});
}

TEST_F(LazyPageScrollViewTest, ContentSizedTitlesSitInSlotsOfHalfAGapEachSide) {
  build(2, false, 20);
  auto width = [](const char* title) {
    return graphics::TextMeasure::boundingSize(title, graphics::Font::systemFont(15),
                                               {graphics::TextMeasure::kUnbounded, graphics::TextMeasure::kUnbounded})
        .width;
  };
  // A content-sized button is its measured text plus 10 points.
  const double first = width("推荐") + 10;
  const double second = width("排行") + 10;
  EXPECT_EQ(scroller->titleButton(0)->frame(), ui::Rect(10, 0, first, 40));
  EXPECT_EQ(scroller->titleButton(1)->frame(), ui::Rect(10 + first + 20, 0, second, 40));
  // A gap of 20 gives 10 on either side of each title, so two titles add 40 to the row: 10, first,
  // 20, second, 10.
  EXPECT_DOUBLE_EQ(scroller->viewScrollTop()->contentSize().width, first + second + 40);
}

// More titles than the row holds at once.
const std::vector<std::string> kLazyPageManyTitles = {"推荐", "排行榜", "分类", "完结佳作", "最近更新", "条漫", "独家作品", "新作"};

TEST_F(LazyPageScrollViewTest, TheTitleRowScrollsToShowTheSelectedTitle) {
  buildWith(kLazyPageManyTitles, false, 20, nullptr, nullptr);
  const auto row = scroller->viewScrollTop();
  const double rowWidth = row->bounds().width();
  const double contentWidth = row->contentSize().width;
  // Makes sure the titles overflow by a clear margin; with a shorter row the scrolling checks
  // below would prove nothing.
  ASSERT_GT(contentWidth, rowWidth + 100);
  EXPECT_DOUBLE_EQ(row->contentOffset().x, 0);
  EXPECT_FALSE(titleShowsWhole(7));

  // Selecting the far end brings the last title in, with its half gap.
  scroller->setSelectedIndex(7);
  advance(1);
  EXPECT_EQ(scroller->selectedIndex(), 7);
  EXPECT_DOUBLE_EQ(row->contentOffset().x, contentWidth - rowWidth);
  EXPECT_TRUE(titleShowsWhole(7));

  // The titles dragged back to the start, the pages swiped back one by hand:
  // the row follows to the new title's slot, just far enough.
  ASSERT_TRUE(ui::testing::scrollTo(row, {0, 0}));
  EXPECT_DOUBLE_EQ(row->contentOffset().x, 0);
  // Dragging the titles moves the row alone; the selected page stays where it was.
  EXPECT_EQ(scroller->selectedIndex(), 7);
  ASSERT_FALSE(titleShowsWhole(6));
  ASSERT_TRUE(ui::testing::fling(scroller->viewScrollMain(), {-375, 0}));
  advance(1);
  EXPECT_EQ(scroller->selectedIndex(), 6);
  // The slot ends half a gap, 10 points, after the title, and that end lands on the row's right
  // edge.
  EXPECT_DOUBLE_EQ(row->contentOffset().x, scroller->titleButton(6)->frame().maxX() + 10 - rowWidth);
  EXPECT_TRUE(titleShowsWhole(6));

  // A title left of the row's view: the row moves back to its slot's start.
  scroller->setSelectedIndex(1);
  advance(1);
  EXPECT_EQ(scroller->selectedIndex(), 1);
  EXPECT_DOUBLE_EQ(row->contentOffset().x, scroller->titleButton(1)->frame().x() - 10);
  EXPECT_TRUE(titleShowsWhole(1));
}

TEST_F(LazyPageScrollViewTest, CornerViewsKeepTheirWidthAndTheTitlesTakeTheRest) {
  struct Case {
    bool fitSize;
    double left;  // 0: no left corner view
  };
  for (const Case c : {Case{true, 0}, Case{true, 45}, Case{false, 0}, Case{false, 45}}) {
    SCOPED_TRACE(std::to_string(c.fitSize) + " " + std::to_string(c.left));
    // Corner views come as wide as their bounds and as high as they like.
    auto right = ui::View::create({0, 0, 60, 30});
    auto left = c.left > 0 ? ui::View::create({0, 0, c.left, 30}) : nullptr;
    buildWith(c.fitSize ? std::vector<std::string>{"一", "二", "三"} : kLazyPageManyTitles, c.fitSize, 20, left, right);
    // The titles get 315 points beside the right corner alone, and 270 once the left corner takes
    // 45 as well.
    const double titlesWidth = 375 - c.left - 60;

    // The view keeps its own width of 60, but its height of 30 is stretched to the tab height of
    // 40.
    EXPECT_EQ(onScreen(*right), ui::Rect(375 - 60, 64, 60, 40));
    if (left) {
      EXPECT_EQ(onScreen(*left), ui::Rect(0, 64, c.left, 40));
    }
    const auto row = scroller->viewScrollTop();
    EXPECT_EQ(onScreen(*row), ui::Rect(c.left, 64, titlesWidth, 40));
    // A finger on a corner touches the corner, not a title.
    EXPECT_EQ(ui::testing::hitView(window, {375 - 30, 84}), right);

    if (c.fitSize) {
      // Fitted titles fill the row exactly, so there is nothing to scroll; with three titles, 270
      // points give slots of 90.
      EXPECT_DOUBLE_EQ(row->contentSize().width, titlesWidth);
      const double each = titlesWidth / 3;
      for (long i = 0; i < 3; ++i) {
        EXPECT_EQ(onScreen(*scroller->titleButton(i)), ui::Rect(c.left + each * static_cast<double>(i), 64, each, 40));
      }
    } else {
      // The last title, selected, ends half a gap before the right corner.
      scroller->setSelectedIndex(static_cast<long>(kLazyPageManyTitles.size()) - 1);
      advance(1);
      EXPECT_DOUBLE_EQ(row->contentOffset().x, row->contentSize().width - titlesWidth);
      EXPECT_DOUBLE_EQ(onScreen(*scroller->titleButton(7)).maxX() + 10, 375 - 60);
    }
    // Takes this round's scroller off the screen before the next one is added in the same place.
    scroller->removeFromSuperview();
  }
}

TEST_F(LazyPageScrollViewTest, SeparatorsStandBetweenTitles) {
  listener->edges = false;
  for (bool fit : {true, false}) {
    scroller = LazyPageScrollView::create({0, 64, 375, 500});
    scroller->initTab(fit, 20, 40, 0, std::nullopt);
    scroller->enableBreakLine(true, 1, 10, 8, graphics::Color::hex(0xdddddd));
    for (const char* title : {"一", "二", "三", "四"}) scroller->addTab(title, ui::View::create());
    scroller->generate();
    rootController->view()->addSubview(scroller);
    window->layoutIfNeeded();
    ASSERT_EQ(scroller->separators().size(), 3u) << fit;
    for (std::size_t i = 0; i < 3; ++i) {
      const ui::Rect line = scroller->separators()[i]->frame();
      // Fitted titles touch, so the boundary is where the next one starts. Content-sized titles
      // have a gap of 20 between them, and the line stands in its middle, 10 past the title.
      const double boundary = fit ? scroller->titleButton(static_cast<long>(i) + 1)->frame().x()
                                  : scroller->titleButton(static_cast<long>(i))->frame().maxX() + 10;
      EXPECT_DOUBLE_EQ(line.midX(), boundary);
      EXPECT_EQ(line.y(), 10);
      // The tab height of 40 less 10 above and 8 below.
      EXPECT_EQ(line.height(), 22);
    }
    scroller->removeFromSuperview();
  }
}

TEST_F(LazyPageScrollViewTest, NeighboursOfAMiddlePageAreEmptiedWhenOptimising) {
  build(4, true, 0, false, true);
  tapTitle(1);
  // Page 1 has a neighbour on either side and both are emptied once, while page 3, two away, is
  // left alone.
  EXPECT_EQ(pages[0]->emptied, 1);
  EXPECT_EQ(pages[2]->emptied, 1);
  EXPECT_EQ(pages[3]->emptied, 0);
  tapTitle(3);
  // The jump from 1 to 3 passes page 2, whose neighbours 1 and 3 are emptied on the way.
  EXPECT_EQ(pages[1]->emptied, 1);
  EXPECT_EQ(pages[3]->emptied, 1);

  // The rebuild creates new pages, so the counts start again from zero.
  build(4, true, 0, false, false);
  tapTitle(2);
  for (const auto& page : pages) EXPECT_EQ(page->emptied, 0);
}

}  // namespace
