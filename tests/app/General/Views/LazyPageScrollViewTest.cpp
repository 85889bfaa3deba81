#include "app/General/Views/LazyPageScrollView.h"

#include <gtest/gtest.h>

#include "ViewsTestSupport.h"
#include "platform/graphics/TextMeasure.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

namespace {

using ui::testing::advance;

class PageListener : public LazyPageScrollViewDelegate {
 public:
  void LazyPageScrollViewPageChange(LazyPageScrollView&, long index, long preIndex) override {
    changes.emplace_back(index, preIndex);
  }
  bool respondsToEdgeSwipe() const override { return edges; }
  void LazyPageScrollViewEdgeSwipe(LazyPageScrollView&, bool left) override { swipes.push_back(left); }
  std::vector<std::pair<long, long>> changes;
  std::vector<bool> swipes;
  bool edges = false;
};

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
  std::shared_ptr<LazyPageScrollView> build(std::size_t tabs, bool fitSize = true, double gap = 0,
                                            bool withEdges = false, bool optimize = false) {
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
    window->layoutIfNeeded();
    return scroller;
  }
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
    EXPECT_EQ(scroller->titleButton(i)->frame(), ui::Rect(125.0 * static_cast<double>(i), 0, 125, 40));
    EXPECT_EQ(scroller->titleButton(i)->currentTitleColor(),
              i == 0 ? graphics::Color::hex(0x333333) : graphics::Color::hex(0x999999));
  }
  EXPECT_EQ(scroller->indicatorLine()->frame(), ui::Rect(62.5 - 15, 40 - 3 - 2, 30, 2));
  EXPECT_EQ(pages[1]->frame(), ui::Rect(375, 0, 375, 460));
  EXPECT_EQ(scroller->viewScrollMain()->contentSize(), ui::Size(1125, 460));
}

TEST_F(LazyPageScrollViewTest, TappingATitlePagesAndTellsOnce) {
  build(3);
  tapTitle(0);
  EXPECT_TRUE(listener->changes.empty());

  ui::testing::tap(scroller->titleButton(1));
  EXPECT_EQ(scroller->titleButton(1)->currentTitleColor(), graphics::Color::hex(0x333333));
  EXPECT_EQ(scroller->titleButton(0)->currentTitleColor(), graphics::Color::hex(0x999999));
  advance(1);
  EXPECT_DOUBLE_EQ(scroller->viewScrollMain()->contentOffset().x, 375);
  EXPECT_EQ(listener->changes, (std::vector<std::pair<long, long>>{{1, 0}}));
  EXPECT_EQ(scroller->selectedIndex(), 1);
  EXPECT_DOUBLE_EQ(indicatorCenter(), 187.5);
}

TEST_F(LazyPageScrollViewTest, AJumpAcrossPagesReportsEveryPagePassed) {
  build(4);
  tapTitle(3);
  EXPECT_EQ(listener->changes, (std::vector<std::pair<long, long>>{{1, 0}, {2, 1}, {3, 2}}));
  EXPECT_EQ(scroller->selectedIndex(), 3);
  EXPECT_DOUBLE_EQ(indicatorCenter(), 375.0 / 8 * 7);
}

TEST_F(LazyPageScrollViewTest, SelectingProgrammaticallyMovesLikeATap) {
  build(3);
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
  EXPECT_FALSE(pagesView->bounces());
  ui::testing::swipe(pagesView, ui::SwipeDirection::right);
  advance(1);
  EXPECT_EQ(listener->swipes, std::vector<bool>{false});

  tapTitle(1);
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
  const double first = width("推荐") + 10;
  const double second = width("排行") + 10;
  EXPECT_EQ(scroller->titleButton(0)->frame(), ui::Rect(10, 0, first, 40));
  EXPECT_EQ(scroller->titleButton(1)->frame(), ui::Rect(10 + first + 20, 0, second, 40));
  EXPECT_DOUBLE_EQ(scroller->viewScrollTop()->contentSize().width, first + second + 40);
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
      const double boundary = fit ? scroller->titleButton(static_cast<long>(i) + 1)->frame().x()
                                  : scroller->titleButton(static_cast<long>(i))->frame().maxX() + 10;
      EXPECT_DOUBLE_EQ(line.midX(), boundary);
      EXPECT_EQ(line.y(), 10);
      EXPECT_EQ(line.height(), 22);
    }
    scroller->removeFromSuperview();
  }
}

TEST_F(LazyPageScrollViewTest, NeighboursOfAMiddlePageAreEmptiedWhenOptimising) {
  build(4, true, 0, false, true);
  tapTitle(1);
  EXPECT_EQ(pages[0]->emptied, 1);
  EXPECT_EQ(pages[2]->emptied, 1);
  EXPECT_EQ(pages[3]->emptied, 0);
  tapTitle(3);
  EXPECT_EQ(pages[1]->emptied, 1);
  EXPECT_EQ(pages[3]->emptied, 1);

  build(4, true, 0, false, false);
  tapTitle(2);
  for (const auto& page : pages) EXPECT_EQ(page->emptied, 0);
}

}  // namespace
