// The novel tab's top bar, daily-update page and class grid, each on a
// screen of its own, driven as a user drives them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/NovelHome/ClassCollectionView.h"
#include "app/NovelHome/ClassCollectionViewCell.h"
#include "app/NovelHome/ClassModel.h"
#include "app/NovelHome/ClassNameModel.h"
#include "app/NovelHome/DayUpdateWebView.h"
#include "app/NovelHome/NVCustomerNavBarView.h"
#include "platform/foundation/DebugLog.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/Query.h"
#include "platform/ui/testing/Touches.h"
#include "platform/ui/testing/WindowDriver.h"
#include "testing/MainLoopFixture.h"
#include "testing/TemporarySandbox.h"

namespace {

using foundation::Value;

// Puts one view at a time into a small window, acts on it with taps, links and simulated load
// results, and reads the outcome from frames, callbacks and recorded delegate calls. Animations
// finish when the test advances the clock, so no real time passes. The web page's loads are held
// and then failed or finished by hand, which lets each state be checked without a network. Debug
// logging is silenced for the length of a test and switched on again once the window is gone.
class NovelHomeViewsTest : public MainLoopFixture {
 protected:
  NovelHomeViewsTest() { foundation::DebugLog::setSilenced(true); }
  ~NovelHomeViewsTest() override {
    // The window goes first, so whatever the views log while being torn down is still silenced.
    _window.reset();
    foundation::DebugLog::setSilenced(false);
  }

  // Puts the view on a screen of a 375 x 667 window.
  void showView(const std::shared_ptr<ui::View>& view) {
    _screen = ui::ViewController::create();
    _window = ui::testing::makeWindow(_screen);
    _screen->view()->addSubview(view);
    drain();
  }

  testsupport::TemporarySandbox _sandbox;
  ui::testing::UIStateReset _uiReset;
  std::shared_ptr<ui::ViewController> _screen;
  std::shared_ptr<ui::Window> _window;
};

// Keeps the tapped indexes in order, so a test can tell a missing call from a repeated or wrong
// one.
class RecordingClassDelegate : public ClassCollectionViewDelegate {
 public:
  void seleteCollectionItemByIndex(long index) override { indexes.push_back(index); }
  std::vector<long> indexes;
};

// Page buttons are recorded by tag and searches by count, which shows that a search tap does not
// also arrive as a page selection.
class RecordingNavBarDelegate : public NVCustomerNavBarViewDelegate {
 public:
  void selectButtonItemClickedIndex(ui::Button& button) override { tags.push_back(button.tag()); }
  void searchButtonClicked() override { ++searches; }
  std::vector<long> tags;
  int searches = 0;
};

TEST_F(NovelHomeViewsTest, TheTopBarPlacesItsButtonsByTheScreenWidthAndReportsTaps) {
  auto bar = NVCustomerNavBarView::create({0, 0, 375, 64}, {"日 更", "推 荐", "分 类", "排 行"});
  auto delegate = std::make_shared<RecordingNavBarDelegate>();
  bar->setDelegate(delegate);
  showView(bar);

  // Neighbouring buttons are 62.5 apart, a sixth of the 375 width: 16.25 + 62.5 = 78.75, and so
  // on. The search button starts at 5 * 62.5 = 312.5.
  const double expected[] = {16.25, 78.75, 141.25, 203.75};
  for (long i = 0; i < 4; ++i) {
    auto button = bar->pageButton(i);
    ASSERT_NE(button, nullptr);
    EXPECT_DOUBLE_EQ(button->frame().x(), expected[i]) << i;
    EXPECT_EQ(button->tag(), NVCustomerNavBarView::kFirstButtonTag + i);
  }
  EXPECT_DOUBLE_EQ(bar->searchButton()->frame().x(), 312.5);

  EXPECT_TRUE(ui::testing::tap(ui::testing::findByText(bar, "分 类")));
  EXPECT_TRUE(ui::testing::tap(bar->searchButton()));
  // The third button has index 2, so its tag is the first tag plus 2, which is 1002. Callers
  // receive tags, not indexes.
  EXPECT_EQ(delegate->tags, std::vector<long>{1002});
  EXPECT_EQ(delegate->searches, 1);
}

TEST_F(NovelHomeViewsTest, SelectingMovesTheIndicatorAtOnceFirstAndThenSlides) {
  auto bar = NVCustomerNavBarView::create({0, 0, 375, 64}, {"日 更", "推 荐", "分 类", "排 行"});
  showView(bar);
  bar->setSelectIndex(1001);
  // No clock is advanced here: the first selection places the indicator directly, while later ones
  // need the animation time to pass.
  EXPECT_DOUBLE_EQ(bar->selectView()->center().x, bar->pageButton(1)->center().x);
  EXPECT_DOUBLE_EQ(bar->selectView()->center().y, 64 - 4 - 2);

  // The argument is a button tag, so 1003 means the button at index 3.
  bar->setSelectIndex(1003);
  advance(NVCustomerNavBarView::kIndicatorAnimationSeconds);
  EXPECT_DOUBLE_EQ(bar->selectView()->center().x, bar->pageButton(3)->center().x);
  // Selecting the current button again must leave the indicator where it is and the button
  // selected.
  bar->setSelectIndex(1003);
  advance(NVCustomerNavBarView::kIndicatorAnimationSeconds);
  EXPECT_DOUBLE_EQ(bar->selectView()->center().x, bar->pageButton(3)->center().x);
  // Adds up the selected flags, so a previous button that stayed selected would raise the sum to
  // 2.
  int selected = 0;
  for (long i = 0; i < 4; ++i) selected += bar->pageButton(i)->isSelected();
  EXPECT_EQ(selected, 1);
  EXPECT_TRUE(bar->pageButton(3)->isSelected());
  EXPECT_FALSE(bar->searchButton()->isSelected());
}

TEST_F(NovelHomeViewsTest, ABookLinkHandsItsParametersToTheOwnerInsteadOfLoading) {
  auto page = DayUpdateWebView::create({0, 0, 375, 603});
  std::vector<Value> handed;
  // The block captures the local list by reference, which works because the page is tapped only
  // while this test runs.
  page->infoDicBlock = [&](const Value& parameters) { handed.push_back(parameters); };
  showView(page);

  struct Case {
    const char* link;
    Value expected;
  };
  // The parameters start after the first question mark, and a second one separates pairs just as
  // an ampersand does, so "m=web?bookid=5005" gives two entries. In the last link bookid stands in
  // the path and the query has no equals sign: the link is still handed over, but with an empty
  // object.
  const Case cases[] = {
      {"http://site/index.php?bookid=5003", Value{{"bookid", "5003"}}},
      {"http://site/index.php?a=show&bookid=5004&from=list", Value{{"a", "show"}, {"bookid", "5004"}, {"from", "list"}}},
      {"http://site/index.php?m=web?bookid=5005", Value{{"m", "web"}, {"bookid", "5005"}}},
      {"http://site/bookid?noequals", Value::object()},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.link);
    handed.clear();
    page->webView()->tapLink(test.link);
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0], test.expected);
  }
  EXPECT_TRUE(page->webView()->loadedRequests().empty()) << "a book link is never followed";

  page->webView()->setHoldsLoads(true);  // followed, not fetched: the host is made up
  // This link has a query but no bookid, so it counts as ordinary navigation and must reach the
  // web view as one request.
  page->webView()->tapLink("http://site/index.php?m=web_app&c=index&a=dw_list&page=2");
  EXPECT_EQ(page->webView()->loadedRequests().size(), 1u);
}

TEST_F(NovelHomeViewsTest, AFailedLoadShowsTheErrorPictureUntilALoadFinishes) {
  auto page = DayUpdateWebView::create({0, 0, 375, 603});
  int ended = 0;
  page->webDidFinishBlock = [&] { ++ended; };
  page->scrollView()->setRefreshHeader(ui::RefreshHeader::create());
  showView(page);
  // With loads held, nothing finishes by itself; the test decides when a load fails or succeeds.
  page->webView()->setHoldsLoads(true);

  page->getDayUpdateNewData();
  EXPECT_FALSE(page->isFinish());
  EXPECT_EQ(page->webView()->url(), DayUpdateWebView::comicDayUpdateURL());
  EXPECT_NE(page->webView()->url().find("a=dw_list&wi=1"), std::string::npos);
  page->webView()->failLoading("offline");
  EXPECT_TRUE(page->isFinish());
  // The finish block runs after a failure too, so an owner waiting for the end of loading is not
  // left hanging.
  EXPECT_EQ(ended, 1);
  ASSERT_NE(page->errorImageView(), nullptr);
  EXPECT_EQ(page->errorImageView()->superview(), page);

  // A tap on the picture loads the page again; the finished load takes the picture away.
  const auto loads = page->webView()->loadedRequests().size();
  EXPECT_TRUE(ui::testing::tap(page->errorImageView()));
  EXPECT_EQ(page->webView()->loadedRequests().size(), loads + 1);
  page->webView()->finishLoading();
  // The picture leaves its superview but the page keeps the object, which can therefore be shown
  // again after the next failure.
  EXPECT_EQ(page->errorImageView()->superview(), nullptr);
  EXPECT_EQ(ended, 2);

  page->getDayUpdateNewData();
  page->webView()->failLoading("offline");
  EXPECT_EQ(page->errorImageView()->superview(), page) << "the picture comes back";

  // While pulled to refresh only the header returns to idle.
  page->errorImageView()->removeFromSuperview();
  page->scrollView()->refreshHeader()->setState(ui::RefreshState::refreshing);
  page->getDayUpdateNewData();
  page->webView()->failLoading("offline");
  EXPECT_EQ(page->errorImageView()->superview(), nullptr);
  // The header returns to idle through an animation; the extra 0.01 second puts the clock safely
  // past its end.
  advance(ui::RefreshComponent::kSlowAnimationDuration + 0.01);
  EXPECT_EQ(page->scrollView()->refreshHeader()->state(), ui::RefreshState::idle);
}

TEST_F(NovelHomeViewsTest, TheClassGridShowsItsModelAndKeepsItWhenHandedNothing) {
  auto grid = ClassCollectionView::create({0, 0, 375, 554});
  showView(grid);
  auto collection = grid->classCollection();
  EXPECT_EQ(grid->numberOfItemsInSection(*collection, 0), 0);

  // A model with an empty list must give zero items, the same as having no model at all.
  grid->setModel(ClassModel::initWithDataDic(Value{{"src_host", "http://img.invalid/"}, {"data", Value::array()}}));
  EXPECT_EQ(grid->numberOfItemsInSection(*collection, 0), 0);

  auto model = ClassModel::initWithDataDic(
      Value{{"src_host", " http://img.invalid/"},
            {"data", Value::array({Value{{"label_id", "1"}, {"labelname", "恋爱"}, {"pic_url", "cover/5001.jpg\n"}},
                                   Value{{"label_id", "2"}, {"labelname", "搞笑"}, {"pic_url", "cover/5002.jpg"}}})}});
  grid->setModel(model);
  // Handing over nothing is ignored, so the grid keeps showing the earlier tags.
  grid->setModel(nullptr);
  EXPECT_EQ(grid->model(), model);
  collection->layoutIfNeeded();
  EXPECT_TRUE(ui::testing::showsText(_window, "恋爱"));
  EXPECT_TRUE(ui::testing::showsText(_window, "搞笑"));
  auto cell = std::dynamic_pointer_cast<ClassCollectionViewCell>(collection->cellForItemAtIndexPath(ui::IndexPath::forItem(0, 0)));
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(net::ImageViewLoader::activeURL(*cell->coverIV()), "http://img.invalid/cover/5001.jpg")
      << "the address is trimmed at both ends";
  auto delegate = std::make_shared<RecordingClassDelegate>();
  grid->setDelegate(delegate);
  // The second tag reports 1: the delegate gets the zero-based position, not the label_id, which
  // is 2 here.
  EXPECT_TRUE(ui::testing::tap(ui::testing::findByText(grid, "搞笑")));
  EXPECT_EQ(delegate->indexes, std::vector<long>{1});

  const ui::Size item = ClassCollectionView::itemSize(375);
  // At width 375 the gaps take 375 * 22 / 720, about 11.46, leaving about 121.18 for each of three
  // columns. The height adds 375 * 48 / 720 = 25, about 146.18.
  EXPECT_DOUBLE_EQ(item.width, (375 - 375 * 22.0 / 720) / 3);
  EXPECT_DOUBLE_EQ(item.height, item.width + 375 * 48.0 / 720);
  // A row that is not full fills its columns from the left: no empty slot
  // between two tags.
  auto second = collection->cellForItemAtIndexPath(ui::IndexPath::forItem(1, 0));
  ASSERT_NE(second, nullptr);
  // The second cell must start where the first one ends; the tolerance of one point leaves room
  // for rounding.
  EXPECT_NEAR(second->frame().x(), cell->frame().maxX(), 1);
}

}  // namespace
