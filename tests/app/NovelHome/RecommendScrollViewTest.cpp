// The novel recommend page on a window: sections stacked from the arrays the
// tab root sets, block heights by count, titles and topics, and every tap
// reported to the delegate.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "app/NovelHome/FineCollectionViewCell.h"
#include "app/NovelHome/RecentUpdateOneTableViewCell.h"
#include "app/NovelHome/RecentUpdateTwoTableViewCell.h"
#include "app/NovelHome/RecommendScrollView.h"
#include "app/Shared/BookLists/NVHomeLunBoModel.h"
#include "app/Shared/BookLists/NVHomeModel.h"
#include "app/Shared/BookLists/NVHomeTitleModel.h"
#include "app/Shared/BookLists/NVZheBenModel.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/Query.h"
#include "platform/ui/testing/Snapshot.h"
#include "platform/ui/testing/Touches.h"
#include "platform/ui/testing/WindowDriver.h"
#include "testing/MainLoopFixture.h"
#include "testing/ScreenExpectations.h"
#include "testing/TemporarySandbox.h"

namespace {

using foundation::Value;

// Keeps each callback's argument in its own list, in the order of the calls. Comparing a whole
// list therefore checks the value and also that the callback came exactly once. Items are stored
// as copies, so a later change to the page's value can't alter the record.
class RecordingRecommendDelegate : public RecommendScrollViewDelegate {
 public:
  void selectedImageByIndex(long index) override { images.push_back(index); }
  void selectedCollectionViewItem(Value& item) override { items.push_back(item); }
  void selectedTopicByIndex(long index) override { topics.push_back(index); }
  void moreButtonClickByTagIndex(long tag) override { mores.push_back(tag); }

  std::vector<long> images;
  std::vector<Value> items;
  std::vector<long> topics;
  std::vector<long> mores;
};

// Ids start at 5001 on each call, so the same ids turn up in several sections and only the title
// prefix tells them apart. Three books with the prefix 更新 are 更新1 to 更新3 with ids 5001 to 5003.
// The first differs by its gx_type and the second by a real show_str; the rest carry the text
// "null".
std::vector<std::shared_ptr<NVHomeModel>> recommendTestBooks(std::size_t count, const std::string& prefix) {
  std::vector<std::shared_ptr<NVHomeModel>> books;
  for (std::size_t i = 0; i < count; ++i) {
    const std::string id = std::to_string(5001 + i);
    books.push_back(NVHomeModel::initWithJingPinDic(Value{{"bookid", id},
                                                          {"title", prefix + std::to_string(i + 1)},
                                                          {"description", "简介" + id},
                                                          {"recommend_des", "推荐语" + id},
                                                          {"gx_type", i == 0 ? "6" : "1"},
                                                          {"views", "12345"},
                                                          {"show_label", Value::array({Value::array({"1", "玄幻"})})},
                                                          {"show_str", i == 1 ? "新书" : "null"}}));
  }
  return books;
}

// Ranked ids start at 6001, clear of the ids from recommendTestBooks, which reach 5500 in the
// longest list used here.
std::vector<std::shared_ptr<NVZheBenModel>> recommendTestRanks(std::size_t count) {
  std::vector<std::shared_ptr<NVZheBenModel>> books;
  for (std::size_t i = 0; i < count; ++i) {
    books.push_back(NVZheBenModel::initWithRankDic(
        Value{{"bookid", std::to_string(6001 + i)}, {"title", "榜上" + std::to_string(i + 1)}, {"author", "某作者"}}));
  }
  return books;
}

class RecommendScrollViewTest : public MainLoopFixture {
 protected:
  // Builds an empty page on a window. Each test then sets the arrays itself, through fill or
  // directly, so nothing may be read from the sections before that.
  void SetUp() override {
    const auto bounds = ui::Screen::mainScreen().bounds();
    _width = bounds.width();
    // The unit most expected heights are written in, one 720th of the screen's width. On a screen
    // 360 points wide it is 0.5, so 193 units come to 96.5 points.
    _unit = _width / 720;
    _page = RecommendScrollView::create({0, 0, _width, bounds.height() - 64});
    _delegate = std::make_shared<RecordingRecommendDelegate>();
    _page->setRecommendDelegate(_delegate);
    auto screen = ui::ViewController::create();
    screen->view()->addSubview(_page);
    _window = ui::testing::makeWindow(screen);
  }
  void TearDown() override { _window.reset(); }

  // The arrays in the order the tab root sets them.
  void fill(std::size_t fine, std::size_t recent, std::size_t ranks = 6) {
    // The covers point at the local machine, so the tests depend on no outside image host.
    _page->setLunBoArr(std::vector{NVHomeLunBoModel::initWithHomeLunBoDic(Value{{"cover", "http://127.0.0.1:1/a.png"}}),
                                   NVHomeLunBoModel::initWithHomeLunBoDic(Value{{"cover", "http://127.0.0.1:1/b.png"}})});
    _page->setRankArr(recommendTestRanks(ranks));
    _page->setJingPinArr(recommendTestBooks(fine, "精品"));
    _page->setZuijinArr(recommendTestBooks(recent, "更新"));
    // These counts differ so that full and half-filled rows of two both occur: four books fill two
    // rows, three need two rows as well, and two fill one.
    _page->setRenqiArr(recommendTestBooks(4, "新作"));
    _page->setHougongArr(recommendTestBooks(4, "后宫"));
    _page->setYinvArr(recommendTestBooks(4, "乙女"));
    _page->setTongrenArr(recommendTestBooks(3, "同人"));
    _page->setHezuoArr(recommendTestBooks(2, "合作"));
    // Position 1 names section 2 and position 21 names section 7, while 99 belongs to no section.
    // The otome zone gets no title here on purpose of its default, which
    // TitlesAndTopicsComeLastAndIgnoreUnknownPositions checks.
    _page->setZhuanquTitleArr(std::vector{NVHomeTitleModel::initWithHomeTitleDic(Value{{"posid", "1"}, {"name", "本周精品"}}),
                                          NVHomeTitleModel::initWithHomeTitleDic(Value{{"posid", "99"}, {"name", "不用"}}),
                                          NVHomeTitleModel::initWithHomeTitleDic(Value{{"posid", "21"}, {"name", "后宫专区"}})});
    // The entry of type 2 is shown with its type_str and title joined by a space. The entry of
    // type 9 must stay off the page.
    _page->setZhuanTiArr(std::vector{
        NVHomeLunBoModel::initWithHomeLunBoDic(Value{{"advertise_type", "2"}, {"type_str", "专题"}, {"title", "夏日书单"}}),
        NVHomeLunBoModel::initWithHomeLunBoDic(Value{{"advertise_type", "9"}, {"type_str", "无"}, {"title", "不显示"}})});
    _page->layoutIfNeeded();
  }

  // Uses at(), so a missing section throws and fails the test instead of reading past the end of
  // the list.
  std::shared_ptr<ui::View> section(std::size_t index) const { return _page->sectionViews().at(index); }

  // Scrolls the page until the view is on screen, as a user would.
  void scrollToShow(const std::shared_ptr<ui::View>& view) {
    // A failed assertion leaves only this helper. The calling test records the failure and runs
    // on.
    ASSERT_NE(view, nullptr);
    const ui::Rect inPage = view->convertRect(view->bounds(), _page.get());
    // The lower bound of zero keeps the range for std::clamp valid when the content is shorter
    // than the page; a maximum below the minimum would be undefined behaviour. With content of
    // 1200, a page of 500 and a view at 1000, the wish is 980 and the result 700.
    const double maxY = std::max(0.0, _page->contentSize().height - _page->bounds().height());
    _page->setContentOffset({0, std::clamp(inPage.y() - 20, 0.0, maxY)});
    _window->layoutIfNeeded();
  }
  // The search covers the whole window after the scroll, not just the section. Texts looked up
  // this way must therefore be distinct between neighbouring sections.
  bool showsInSection(std::size_t index, const std::string& text) {
    scrollToShow(section(index));
    return ui::testing::showsText(_window, text);
  }

  // Members are destroyed in reverse order, so the sandbox and the UI reset, declared first,
  // outlive the page, the delegate and the window. Keep them at the top.
  testsupport::TemporarySandbox _sandbox;
  ui::testing::UIStateReset _uiReset;
  double _width = 0;
  double _unit = 0;
  std::shared_ptr<RecommendScrollView> _page;
  std::shared_ptr<RecordingRecommendDelegate> _delegate;
  std::shared_ptr<ui::Window> _window;
};

// Each position is checked against the section before it, so the test holds for any block heights.
// The scroll range ends 49 points below the last section; these 49 and the gaps of 9 are plain
// points and don't scale with the width.
TEST_F(RecommendScrollViewTest, SectionsStackNinePointsApartAndSetTheScrollRange) {
  fill(5, 3);
  const auto sections = _page->sectionViews();
  ASSERT_EQ(sections.size(), 13u);
  EXPECT_NEAR(sections[0]->frame().y(), 0, 1e-6);
  EXPECT_NEAR(sections[0]->frame().height(), _width * 200 / 360, 1e-6);
  for (std::size_t i = 1; i < sections.size(); ++i) {
    EXPECT_NEAR(sections[i]->frame().y(), sections[i - 1]->frame().maxY() + 9, 1e-6) << i;
  }
  EXPECT_NEAR(_page->contentSize().height, sections.back()->frame().maxY() + 49, 1e-6);
  EXPECT_NEAR(section(6)->frame().height(), 193 * _unit, 1e-6);
  // This section divides by 700, not 720 as section 6 does, so the two differ although both use
  // 193. At a width of 360 they are about 99.3 and 96.5 points.
  EXPECT_NEAR(section(10)->frame().height(), _width * 193 / 700, 1e-6);
  EXPECT_NEAR(section(3)->frame().height(), 272 * _unit, 1e-6);
}

// Goes from counts to heights: books are laid two to a row, and a half-filled row takes the full
// height. The arrays are then replaced to see the heights follow without another call to fill.
TEST_F(RecommendScrollViewTest, BlockHeightsFollowTheirCounts) {
  fill(5, 1, 1);
  const double titleBottom = 58 * _unit;
  // One ranked book: one row; five fine picks: three rows of 269 u.
  EXPECT_NEAR(_page->gridWithTag(RecommendScrollView::kRankGridTag)->frame().height(), 18 * _unit + 183 * _unit, 1e-6);
  // Five books need three rows, each with a gap of 16 and a cell of 269 units: 3 * 285 = 855
  // units, or 427.5 points at a width of 360.
  EXPECT_NEAR(_page->gridWithTag(RecommendScrollView::kFineGridTag)->frame().height(), 3 * (16 + 269) * _unit, 1e-6);
  EXPECT_NEAR(section(2)->frame().height(), titleBottom + 22 * _unit + 3 * (16 + 269) * _unit, 1e-6);
  EXPECT_NEAR(_page->gridWithTag(RecommendScrollView::kHaremGridTag)->frame().height(), 2 * (16 + 254) * _unit, 1e-6);
  // The closing 10 is in points, not units, and section 2 above has no such addition.
  EXPECT_NEAR(section(7)->frame().height(), titleBottom + 22 * _unit + 2 * (16 + 254) * _unit + 10, 1e-6);

  // Four ranked books take two rows of 183 units, hence 366, while the 18 units are counted once
  // and not per row.
  _page->setRankArr(recommendTestRanks(4));
  _page->setJingPinArr(recommendTestBooks(4, "精品"));
  EXPECT_NEAR(_page->gridWithTag(RecommendScrollView::kRankGridTag)->frame().height(), 18 * _unit + 366 * _unit, 1e-6);
  EXPECT_NEAR(_page->gridWithTag(RecommendScrollView::kFineGridTag)->frame().height(), 2 * (16 + 269) * _unit, 1e-6);

  // An empty array is a real value and clears the books, unlike std::nullopt in the next test. The
  // grid disappears, but the section stays with its title and 5 points below, so the section
  // indexes don't shift.
  _page->setHougongArr(std::vector<std::shared_ptr<NVHomeModel>>{});
  EXPECT_EQ(_page->gridWithTag(RecommendScrollView::kHaremGridTag), nullptr);
  EXPECT_NEAR(section(7)->frame().height(), titleBottom + 5, 1e-6);
}

TEST_F(RecommendScrollViewTest, ANilArrayKeepsTheBooksAndStillRebuilds) {
  fill(4, 2);
  // Holding the old view keeps it alive, so its address can't be reused by the new one. That makes
  // the comparison below real proof of a rebuild.
  const auto before = section(1);
  _page->setRankArr(std::nullopt);
  EXPECT_EQ(_page->rankArr().size(), 6u);
  EXPECT_NE(section(1), before);
  EXPECT_TRUE(ui::testing::showsText(_window, "榜上1"));
}

TEST_F(RecommendScrollViewTest, RecentUpdatesShowALargeFirstRowAndHideTheLastHairline) {
  fill(4, 3);
  auto table = _page->recentUpdateTable();
  ASSERT_NE(table, nullptr);
  // The first row is 156 units and the other two 90 each: 336 units, or 168 points at a width of
  // 360.
  EXPECT_NEAR(table->frame().height(), 156 * _unit + 2 * 90 * _unit, 1e-6);
  scrollToShow(table);
  auto first = std::dynamic_pointer_cast<RecentUpdateOneTableViewCell>(table->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0)));
  ASSERT_NE(first, nullptr);
  // The model's 12345 views are shown in units of ten thousand with one decimal: 1.2345 becomes
  // 1.2万.
  EXPECT_EQ(first->clickNumLB()->text(), "1.2万人气");
  // The text is the second entry of the first pair in show_label. The large row shows it bare, and
  // the small rows put it in 【】.
  EXPECT_EQ(first->showLB()->text(), "玄幻");
  EXPECT_FALSE(first->lineView()->isHidden());
  auto second = std::dynamic_pointer_cast<RecentUpdateTwoTableViewCell>(table->cellForRowAtIndexPath(ui::IndexPath::forRow(1, 0)));
  auto last = std::dynamic_pointer_cast<RecentUpdateTwoTableViewCell>(table->cellForRowAtIndexPath(ui::IndexPath::forRow(2, 0)));
  ASSERT_NE(second, nullptr);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(second->showLB()->text(), "【玄幻】");
  EXPECT_FALSE(second->skipLB()->isHidden());
  EXPECT_EQ(second->skipLB()->text(), "新书");
  EXPECT_TRUE(last->skipLB()->isHidden()) << "\"null\" is blank";
  EXPECT_FALSE(second->lineView()->isHidden());
  EXPECT_TRUE(last->lineView()->isHidden());

  _page->setZuijinArr(recommendTestBooks(1, "更新"));
  // The table is fetched again because setting an array rebuilds views, and the old pointer may no
  // longer be the one on the page.
  table = _page->recentUpdateTable();
  auto only = std::dynamic_pointer_cast<RecentUpdateOneTableViewCell>(table->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0)));
  ASSERT_NE(only, nullptr);
  // With one book the first row is also the last, yet it keeps its hairline. Only the small rows
  // hide theirs at the end.
  EXPECT_FALSE(only->lineView()->isHidden());
}

// Tests the cell alone, without a page or a table. Each blank form of the label must give the same
// mark, and one real label shows that the mark isn't fixed.
TEST_F(RecommendScrollViewTest, ARowCellMarksABlankLabelAsANovel) {
  struct Case {
    Value label;
    std::string mark;
  };
  const Case cases[] = {{"", "【小说】"}, {"  ", "【小说】"}, {"null", "【小说】"}, {Value(), "【小说】"}, {"都市", "【都市】"}};
  for (const Case& c : cases) {
    Value item{{"title", "书"}};
    if (!c.label.is_null()) item["show_label"] = Value::array({Value::array({"1", c.label})});
    auto cell = RecentUpdateTwoTableViewCell::create(ui::TableViewCellStyle::defaultStyle, "zuijinTwoCell");
    auto model = NVHomeModel::initWithJingPinDic(item);
    // Writes the label straight into the model, replacing whatever the initializer made of the
    // item. The result then depends on how setModel treats the text, not on how the dictionary was
    // read.
    model->show_label = c.label.is_null() ? std::string() : foundation::stringValue(c.label);
    cell->setModel(model);
    EXPECT_EQ(cell->showLB()->text(), c.mark) << c.label.dump();
  }
}

TEST_F(RecommendScrollViewTest, TitlesAndTopicsComeLastAndIgnoreUnknownPositions) {
  fill(4, 2);
  EXPECT_TRUE(showsInSection(2, "本周精品"));
  EXPECT_TRUE(showsInSection(7, "后宫专区"));
  EXPECT_TRUE(showsInSection(9, "乙女向")) << "an untitled zone keeps its default";
  EXPECT_TRUE(showsInSection(3, "专题 夏日书单"));
  EXPECT_FALSE(showsInSection(8, "无 不显示"));
  EXPECT_FALSE(showsInSection(8, "不用"));
  // The popular new works header has no more button.
  EXPECT_TRUE(ui::testing::findAll<ui::Button>(section(5)).empty());
  // The count of one in section 2 gives the check above its weight: the same search does find a
  // more button where a header has one.
  EXPECT_EQ(ui::testing::findAll<ui::Button>(section(2)).size(), 1u);
}

TEST_F(RecommendScrollViewTest, TapsReachTheDelegate) {
  fill(4, 2);
  // The assertion returns from the lambda only, so the checks after each call still run. drain
  // lets queued main loop work finish before the delegate's lists are read.
  auto tapAndSettle = [&](const std::shared_ptr<ui::View>& view) {
    scrollToShow(view);
    ASSERT_TRUE(ui::testing::tap(view));
    drain();
  };
  tapAndSettle(_page->cycleScrollView());
  // The expected index is read from the banner view itself, so the check doesn't assume which
  // picture is current when the tap lands.
  EXPECT_EQ(_delegate->images, (std::vector<long>{_page->cycleScrollView()->currentIndex()}));

  // Topic views are numbered from 100, and the delegate gets the number without that base: 101
  // reports 1 and 105 reports 5. The more buttons below report their full tag, 501 or 507.
  tapAndSettle(ui::testing::findByAccessibilityId(_window, "recommendTopic101"));
  tapAndSettle(ui::testing::findByAccessibilityId(_window, "recommendTopic105"));
  EXPECT_EQ(_delegate->topics, (std::vector<long>{1, 5}));

  tapAndSettle(ui::testing::findByAccessibilityId(_window, "recommendMore501"));
  tapAndSettle(ui::testing::findByAccessibilityId(_window, "recommendMore507"));
  EXPECT_EQ(_delegate->mores, (std::vector<long>{501, 507}));

  scrollToShow(section(2));
  tapAndSettle(ui::testing::findByText(_window, "精品2"));
  ASSERT_EQ(_delegate->items.size(), 1u);
  // Compares the whole value, so an extra key fails too. A fine pick hands over just these four
  // fields, without the views or the label its model was made from.
  EXPECT_EQ(_delegate->items[0], (Value{{"bookid", "5002"},
                                        {"description", "简介5002"},
                                        {"title", "精品2"},
                                        {"gx_type", "1"}}));
  scrollToShow(section(4));
  tapAndSettle(ui::testing::findByText(_window, "更新2"));
  ASSERT_EQ(_delegate->items.size(), 2u);
  // A tapped recent update, unlike a fine pick, also carries its views, as the raw number and not
  // the shortened text of the row.
  EXPECT_EQ(foundation::stringValue(_delegate->items[1], "views"), "12345");
}

// Feeds far more entries than the page shows and checks that each section stops at its own limit:
// ten banners, six books in a block and six recent updates.
TEST_F(RecommendScrollViewTest, LongListsShowOnlyTheRowsEachSectionIsLaidOutFor) {
  constexpr std::size_t kMany = 500;
  std::vector<std::shared_ptr<NVHomeLunBoModel>> banners;
  for (std::size_t i = 0; i < kMany; ++i) {
    banners.push_back(NVHomeLunBoModel::initWithHomeLunBoDic(Value{{"cover", "http://127.0.0.1:1/" + std::to_string(i)}}));
  }
  _page->setLunBoArr(banners);
  _page->setRankArr(recommendTestRanks(kMany));
  _page->setJingPinArr(recommendTestBooks(kMany, "精品"));
  _page->setZuijinArr(recommendTestBooks(kMany, "更新"));
  _page->setRenqiArr(recommendTestBooks(kMany, "新作"));
  // Seven is just one above the limit, which catches a cut that is off by one; 500 alone would not
  // show it as clearly.
  _page->setHougongArr(recommendTestBooks(7, "后宫"));
  _page->setYinvArr(recommendTestBooks(kMany, "乙女"));
  _page->setTongrenArr(recommendTestBooks(kMany, "同人"));
  _page->setHezuoArr(recommendTestBooks(kMany, "合作"));
  _page->layoutIfNeeded();

  EXPECT_EQ(_page->cycleScrollView()->imageURLStrings().size(), 10u);
  // Three rows of two books in every block; seven books are one too many.
  EXPECT_NEAR(_page->gridWithTag(RecommendScrollView::kFineGridTag)->frame().height(), 3 * (16 + 269) * _unit, 1e-6);
  for (long tag : {RecommendScrollView::kNewGridTag, RecommendScrollView::kHaremGridTag,
                   RecommendScrollView::kOtomeGridTag, RecommendScrollView::kCoterieGridTag,
                   RecommendScrollView::kCooperationGridTag}) {
    auto grid = _page->gridWithTag(tag);
    EXPECT_EQ(grid->numberOfItemsInSection(0), 6) << tag;
    // Six books make three rows of 16 + 254 units: 810 units, or 405 points at a width of 360.
    EXPECT_NEAR(grid->frame().height(), 3 * (16 + 254) * _unit, 1e-6) << tag;
  }
  // Six recent updates, the last without its hairline.
  auto table = _page->recentUpdateTable();
  EXPECT_EQ(table->numberOfRowsInSection(0), 6);
  // One large row and five small ones: 156 + 450 = 606 units.
  EXPECT_NEAR(table->frame().height(), 156 * _unit + 5 * 90 * _unit, 1e-6);
  scrollToShow(table);
  // scrollToShow brings the table's top into view, which need not include its last row, so that
  // row is brought up separately before its cell is asked for.
  ui::testing::showRow(table, ui::IndexPath::forRow(5, 0));
  _window->layoutIfNeeded();
  auto last = std::dynamic_pointer_cast<RecentUpdateTwoTableViewCell>(table->cellForRowAtIndexPath(ui::IndexPath::forRow(5, 0)));
  ASSERT_NE(last, nullptr);
  EXPECT_TRUE(last->lineView()->isHidden());

  // The sixth book shows and opens; the seventh is not on the page.
  EXPECT_TRUE(showsInSection(2, "精品6"));
  EXPECT_FALSE(showsInSection(2, "精品7"));
  EXPECT_FALSE(showsInSection(7, "后宫7"));
  scrollToShow(section(2));
  ASSERT_TRUE(ui::testing::tap(ui::testing::findByText(_window, "精品6")));
  drain();
  ASSERT_EQ(_delegate->items.size(), 1u);
  // The sixth book has index 5, so its id is 5001 + 5 = 5006.
  EXPECT_EQ(foundation::stringValue(_delegate->items[0], "bookid"), "5006");

  // The sideways rank strip builds the cells in view, not one per book.
  EXPECT_LT(ui::testing::findAll<ui::CollectionViewCell>(_page->gridWithTag(RecommendScrollView::kRankGridTag)).size(),
            20u);
}

TEST_F(RecommendScrollViewTest, RendersTheFilledPage) {
  fill(4, 3);
  _window->layoutIfNeeded();
  // The picture is written into the sandbox, which lives until the fixture is destroyed, so the
  // file is still there when keepScreenshot gets its path.
  const auto path = _sandbox.home() / "novel-recommend-page.png";
  ASSERT_TRUE(ui::testing::renderWindowToPNG(_window, path));
  EXPECT_TRUE(testsupport::screenLooksRight());
  ui::testing::keepScreenshot(path, "novel-recommend-page.png");
}

}  // namespace
