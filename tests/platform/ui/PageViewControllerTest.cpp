/*
 * Drives the page view controller in its scroll and page-curl styles over a five-page in-memory
 * book, checking which pages end up shown and what the delegate hears. The fixture's make() wires
 * one Book as both data source and delegate, puts the pager's view in the root and shows page "0".
 * Tests then turn pages with synthetic flings, drags and taps or with turnPage(), and step the
 * clock to let animated turns finish. Since book and pager are null until make() has run, a test
 * calls it first. The Book logs delegate calls as short strings, so both their order and their
 * pages are compared as one list.
 */
#include "platform/ui/PageViewController.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ListTestSupport.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/testing/Query.h"
#include "platform/ui/testing/Scrolling.h"
#include "platform/ui/testing/Touches.h"

namespace {

using foundation::Point;
using ui::PageViewController;
using ui::ViewController;
using Controllers = std::vector<std::shared_ptr<ViewController>>;
using Direction = ui::PageViewControllerNavigationDirection;
namespace driver = ui::testing;

// Pages "0" to "4"; when double-sided, each page has a back side "0b"...
class Book : public ui::PageViewControllerDataSource, public ui::PageViewControllerDelegate {
 public:
  explicit Book(bool doubleSided = false) : _doubleSided(doubleSided) {}

  // Makes a page on first request and hands back the same instance afterwards, so tests can
  // compare or query a controller by calling page() again. The title doubles as the map key, and
  // the neighbour lookups work out their answer from it.
  std::shared_ptr<ViewController> page(const std::string& name) {
    auto& controller = _pages[name];
    if (!controller) {
      controller = ViewController::create();
      controller->setTitle(name);
      auto label = ui::Label::create(foundation::Rect{20, 20, 200, 30});
      label->setText("page " + name);
      controller->view()->addSubview(label);
    }
    return controller;
  }

  std::shared_ptr<ViewController> viewControllerBeforeViewController(PageViewController&,
                                                                     ViewController& current) override {
    ++asked;
    const std::string& name = current.title();
    // stoi stops at the first character that is not a digit, so "3" and "3b" both give 3; the
    // trailing 'b' is tested separately.
    int number = std::stoi(name);
    bool back = name.back() == 'b';
    if (_doubleSided) {
      // Before a back side is its front; before a front, the previous back.
      if (back) return page(std::to_string(number));
      // Going back from front "2" gives "1b"; from front "0" there is nothing, and null tells the
      // pager to refuse the turn.
      return number == 0 ? nullptr : page(std::to_string(number - 1) + "b");
    }
    return number == 0 ? nullptr : page(std::to_string(number - 1));
  }

  std::shared_ptr<ViewController> viewControllerAfterViewController(PageViewController&,
                                                                    ViewController& current) override {
    ++asked;
    const std::string& name = current.title();
    int number = std::stoi(name);
    bool back = name.back() == 'b';
    if (_doubleSided) {
      // Going forward, "2" leads to its own back "2b", "2b" leads to "3", and "4b" ends the book
      // with null.
      if (!back) return page(std::to_string(number) + "b");
      return number == 4 ? nullptr : page(std::to_string(number + 1));
    }
    return number == 4 ? nullptr : page(std::to_string(number + 1));
  }

  void willTransitionToViewControllers(PageViewController&, const Controllers& pending) override {
    log.add("will:" + names(pending));
  }
  void didFinishAnimating(PageViewController&, bool, const Controllers& previous, bool completed) override {
    // Logs the pages turned away from, not the ones arrived at: a finished turn from "0" to "1"
    // reads "done:0".
    log.add(std::string(completed ? "done:" : "undone:") + names(previous));
  }

  static std::string names(const Controllers& controllers) {
    std::string joined;
    // Joins titles with commas and no spaces, so a front and its back read "0,0b".
    for (const auto& controller : controllers) joined += (joined.empty() ? "" : ",") + controller->title();
    return joined;
  }

  CallLog log;
  int asked = 0;

 private:
  bool _doubleSided;
  std::map<std::string, std::shared_ptr<ViewController>> _pages;
};

class PageViewControllerTest : public ListTestFixture {
 protected:
  // Must run before the fixture's other members are used. Double-sidedness is given to the book
  // and the pager alike, because the book's neighbour order and the pager's pairing have to agree.
  std::shared_ptr<PageViewController> make(ui::PageViewControllerTransitionStyle style, bool doubleSided = false) {
    book = std::make_shared<Book>(doubleSided);
    pager = PageViewController::create(style);
    pager->setDoubleSided(doubleSided);
    pager->setDataSource(book);
    pager->setDelegate(book);
    pager->view()->setFrame(root->bounds());
    root->addSubview(pager->view());
    // Only the front page is passed, even for a double-sided book; the pager asks the data source
    // for the back.
    pager->setViewControllers({book->page("0")}, Direction::forward, false);
    root->layoutIfNeeded();
    return pager;
  }

  std::string shown() const { return Book::names(pager->viewControllers()); }

  std::shared_ptr<Book> book;
  std::shared_ptr<PageViewController> pager;
};

TEST_F(PageViewControllerTest, ScrollStyleDragTurnsToTheNextPage) {
  make(ui::PageViewControllerTransitionStyle::scroll);
  EXPECT_EQ(book->asked, 0) << "neighbours are asked for when a drag starts";
  EXPECT_TRUE(driver::showsText(root, "page 0"));

  // A positive x moves on to the next page here, and a negative one goes towards the page before.
  driver::fling(pager->scrollView(), {120, 0});
  EXPECT_EQ(shown(), "1");
  EXPECT_EQ(book->log.calls, (std::vector<std::string>{"will:1", "done:0"}));
  // Containment follows the turn: the arriving page gets the pager as parent and the departed page
  // loses it.
  EXPECT_EQ(book->page("1")->parentViewController(), pager);
  EXPECT_EQ(book->page("0")->parentViewController(), nullptr);
  EXPECT_TRUE(driver::showsText(root, "page 1"));
  EXPECT_FALSE(driver::showsText(root, "page 0"));
  EXPECT_EQ(pager->scrollView()->contentOffset(), (Point{320, 0})) << "the shown page is back in the middle";
}

TEST_F(PageViewControllerTest, ScrollStyleRefusesATurnWhenTheDataSourceReturnsNil) {
  make(ui::PageViewControllerTransitionStyle::scroll);
  // Flings towards the page before "0", where the data source answers null. The delegate hears
  // nothing and the content settles back at its resting offset of 320.
  driver::fling(pager->scrollView(), {-150, 0});
  EXPECT_EQ(shown(), "0");
  EXPECT_TRUE(book->log.calls.empty());
  EXPECT_FALSE(pager->turnPage(Direction::reverse));
  EXPECT_EQ(pager->scrollView()->contentOffset(), (Point{320, 0}));

  // A refused turn must leave the pager usable, so a turn the other way still works. It is
  // animated here, hence the advance before looking at the result.
  ASSERT_TRUE(pager->turnPage(Direction::forward));
  advance(1);
  EXPECT_EQ(shown(), "1");
  EXPECT_EQ(book->log.calls, (std::vector<std::string>{"will:1", "done:0"}));
}

TEST_F(PageViewControllerTest, ScrollStyleShortDragStaysAndSettingPagesTellsNoOne) {
  make(ui::PageViewControllerTransitionStyle::scroll);
  // The resting offset is 320, so this drags 60 points towards the next page, too little to turn.
  driver::scrollTo(pager->scrollView(), {320 + 60, 0});
  EXPECT_EQ(shown(), "0");
  EXPECT_TRUE(book->log.calls.empty());

  bool completed = false;
  // The new page counts as shown at once, though the change is animated; only the completion block
  // waits. It captures a local by reference, so the queue is drained before the test returns.
  pager->setViewControllers({book->page("3")}, Direction::forward, true, [&](bool finished) { completed = finished; });
  EXPECT_EQ(shown(), "3");
  EXPECT_TRUE(book->log.calls.empty());
  drain();
  EXPECT_TRUE(completed);
}

TEST_F(PageViewControllerTest, CurlTurnsOnEdgeTapsAndRefusesPastTheEnd) {
  make(ui::PageViewControllerTransitionStyle::pageCurl);
  ASSERT_TRUE(driver::tapAt(root, {300, 240}));
  EXPECT_TRUE(pager->isTransitioning());
  // In mid-curl the delegate has heard only the start; "done:0" comes once the curl's duration has
  // passed.
  EXPECT_EQ(book->log.calls, (std::vector<std::string>{"will:1"}));
  advance(PageViewController::kCurlDuration + 0.1);
  EXPECT_EQ(shown(), "1");
  EXPECT_EQ(book->log.calls.back(), "done:0");
  EXPECT_TRUE(driver::showsText(root, "page 1"));

  driver::tapAt(root, {160, 240});
  advance(1);
  EXPECT_EQ(shown(), "1") << "the middle of the page does not turn it";

  driver::tapAt(root, {20, 240});
  advance(1);
  EXPECT_EQ(shown(), "0");
  // Empties the log so that the last check covers only the refused tap, not the two turns before
  // it.
  book->log.calls.clear();
  driver::tapAt(root, {20, 240});
  advance(1);
  EXPECT_EQ(shown(), "0");
  EXPECT_TRUE(book->log.calls.empty()) << "no page before the first: no turn, no delegate";
}

TEST_F(PageViewControllerTest, CurlTurnsOnASwipe) {
  make(ui::PageViewControllerTransitionStyle::pageCurl);
  driver::drag(root, {250, 200}, {120, 200});
  advance(1);
  EXPECT_EQ(shown(), "1");
  // The swipe back drifts 10 points down over 150 across and still counts as horizontal.
  driver::drag(root, {100, 200}, {250, 210});
  advance(1);
  EXPECT_EQ(shown(), "0");
}

TEST_F(PageViewControllerTest, DoubleSidedCurlTurnsFrontAndBackTogether) {
  make(ui::PageViewControllerTransitionStyle::pageCurl, true);
  EXPECT_EQ(shown(), "0,0b") << "the back side was asked for";
  // Without animation the turn is complete when turnPage() returns, so no clock step is needed,
  // and the delegate still gets both calls.
  ASSERT_TRUE(pager->turnPage(Direction::forward, false));
  EXPECT_EQ(shown(), "1,1b");
  EXPECT_EQ(book->log.calls, (std::vector<std::string>{"will:1,1b", "done:0,0b"}));
  ASSERT_TRUE(pager->turnPage(Direction::reverse, false));
  EXPECT_EQ(shown(), "0,0b");
  EXPECT_FALSE(pager->turnPage(Direction::reverse, false));
  EXPECT_TRUE(driver::showsText(root, "page 0"));
  EXPECT_FALSE(driver::showsText(root, "page 0b")) << "only the front side shows";
}

}  // namespace
