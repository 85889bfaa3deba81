// The older overview views of ranks and classes: the five-board rank table,
// the self-contained tag grid and the hot-tag models.
#include <gtest/gtest.h>

#include "app/BaseScreens/FatherViewController.h"
#include "app/Home/HomeTestSupport.h"
#include "app/Ranking/Class/ClassificationViewController.h"
#include "app/Ranking/Class/ReMenClassModel.h"
#include "app/Ranking/Rank/KPQianliRankController.h"
#include "app/Ranking/Rank/KPRankHomeController.h"
#include "app/Ranking/Rank/KPRankViewController.h"
#include "app/Ranking/Rank/SimpleRankNewTableView.h"
#include "app/Ranking/RankingRows.h"
#include "app/Ranking/Search/SeacherListViewController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/testing/Lists.h"
#include "platform/ui/testing/Touches.h"

namespace {

using foundation::Value;

// Checks the older rank and tag views by handing them their data directly, with no reply from a
// server to wait for. A view that opens other screens is added to the root page that host() shows,
// filled and reloaded; the test then selects a row or tile and looks at the top of the navigation
// stack. What needs no screen, such as the tag models and the choice of pictures by keyword, is
// called without a root page.
class OlderRankAndClassViewsTest : public hometest::HomeFixture {
 protected:
  std::shared_ptr<FatherViewController> host() {
    auto root = FatherViewController::create("漫画");
    show(root);
    return root;
  }
};

TEST_F(OlderRankAndClassViewsTest, HotTagModelsReadTheirListInOrder) {
  // The ids come once as a number and once as text. The model keeps both as text, so the number 7
  // reads back as "7".
  const Value reply{{"src_host", "http://img/"},
                    {"data", Value::array({Value{{"label_id", 7}, {"labelname", "热血"}, {"pic_url_2", "a.png"}},
                                           Value{{"label_id", "9"}, {"labelname", "恋爱"}, {"pic_url", "old.png"}}})}};
  const auto model = ReMenClassModel::initWithDataDic(reply);
  EXPECT_EQ(model->src_host, "http://img/");
  ASSERT_EQ(model->modelArr.size(), 2u);
  EXPECT_EQ(model->modelArr[0]->label_id, "7");
  EXPECT_EQ(model->modelArr[0]->labelname, "热血");
  EXPECT_EQ(model->modelArr[0]->pic_url, "a.png");
  EXPECT_EQ(model->modelArr[1]->pic_url, "") << "only pic_url_2 is the picture";
  // A data field that is not a list gives a model without tags and no failure.
  EXPECT_TRUE(ReMenClassModel::initWithDataDic(Value{{"data", "none"}})->modelArr.empty());
}

TEST_F(OlderRankAndClassViewsTest, TheTagGridShowsItsTagsAndOpensATagsComicList) {
  auto root = host();
  const double width = RankingRows::screenWidth();
  auto grid = ClassificationViewController::create({0, 64, width, 400});
  grid->setSrc_host("http://img/");
  // The array is written through the reference that dataArray() returns, so the grid has to be
  // told with reloadData() before it shows the tags. The first picture path ends in a carriage
  // return.
  grid->dataArray() = {Value{{"label_id", "12"}, {"labelname", "热血"}, {"pic_url", "hot.png\r"}},
                       Value{{"label_id", 30}, {"labelname", "校园"}, {"pic_url", "school.png"}}};
  root->view()->addSubview(grid);
  grid->reloadData();
  drain();
  EXPECT_TRUE(shows("热血"));
  EXPECT_TRUE(shows("校园"));

  // The second tag has its id as a number, and the opened list gets that 30 as its tag number. Way
  // "2" marks a list opened by tag, the same value the filter test of the class screens sets.
  ASSERT_TRUE(ui::testing::selectItem(grid, {0, 1}));
  settle();
  auto list = std::dynamic_pointer_cast<SeacherListViewController>(_navigation->topViewController());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->tagWayStr(), "2");
  EXPECT_EQ(list->nameStr(), "校园");
  EXPECT_EQ(list->tagNumber(), 30);
  EXPECT_TRUE(grid->isUserInteractionEnabled());
}

TEST_F(OlderRankAndClassViewsTest, TheTagGridsErrorPictureRunsTheReloadBlock) {
  auto root = host();
  auto grid = ClassificationViewController::create(root->view()->bounds());
  root->view()->addSubview(grid);
  int reloads = 0;
  auto error = grid->errorImageView();
  EXPECT_TRUE(error->isHidden());
  EXPECT_EQ(grid->errorImageView(), error) << "made once";
  // The error picture starts hidden, so the test shows it itself before it can be seen or tapped.
  error->setHidden(false);
  drain();
  EXPECT_TRUE(shows(ClassificationViewController::kErrorText));
  EXPECT_TRUE(ui::testing::tap(error)) << "no block set yet";
  grid->setDownloadData([&] { ++reloads; });
  EXPECT_TRUE(ui::testing::tap(error));
  advance(1);
  // Two taps give one reload: the tap made before the block was set does nothing and is not made
  // up for later.
  EXPECT_EQ(reloads, 1);
}

TEST_F(OlderRankAndClassViewsTest, TheOverviewTableHasFiveFixedBoardsAndOpensEach) {
  auto root = host();
  auto table = SimpleRankNewTableView::initWithFrame({0, 64, RankingRows::screenWidth(), 500}, ui::TableViewStyle::plain);
  root->view()->addSubview(table);
  table->reloadData();
  drain();
  EXPECT_EQ(table->rank_ids(), (std::vector<std::string>{"0", "32", "31", "33", "1"}));
  EXPECT_EQ(table->numberOfRowsInSection(*table, 0), 5);
  EXPECT_TRUE(shows("人气榜"));
  EXPECT_TRUE(shows(KPRankHomeController::slogan(32)));

  // These four rows open the common rank pager with their own board id. The fifth row, id "1",
  // opens a controller of its own and is checked apart after the loop.
  const struct {
    long row;
    const char* rankId;
  } boards[] = {{0, "0"}, {1, "32"}, {2, "31"}, {3, "33"}};
  for (const auto& board : boards) {
    ASSERT_TRUE(ui::testing::selectRow(table, {0, board.row})) << board.row;
    settle();
    auto pager = std::dynamic_pointer_cast<KPRankViewController>(_navigation->topViewController());
    ASSERT_NE(pager, nullptr) << board.row;
    EXPECT_EQ(pager->rank_id(), board.rankId);
    // The pager leaves the stack before the next row is chosen, so each cast looks at the screen
    // its own row opened.
    _navigation->popViewController(false);
    settle();
  }
  ASSERT_TRUE(ui::testing::selectRow(table, {0, 4}));
  settle();
  EXPECT_NE(std::dynamic_pointer_cast<KPQianliRankController>(_navigation->topViewController()), nullptr);
}

TEST_F(OlderRankAndClassViewsTest, TheOverviewTablePicksTheLastPictureOfEachKeyword) {
  auto table = SimpleRankNewTableView::initWithFrame({0, 0, 375, 500}, ui::TableViewStyle::plain);
  // Pictures are matched by a keyword in their address, and a later match replaces an earlier one.
  // Row 0 matches renqi_1 and renqi_2 and takes renqi_2, row 2 takes shaonv, and row 3 finds no
  // match and gets an empty address.
  table->setPic_urlArray({Value{{"pic_url2", "http://img/renqi_1.png"}}, Value{{"pic_url2", "http://img/shaonv.png"}},
                          Value{{"pic_url2", "http://img/renqi_2.png"}}, Value{{"pic_url2", "http://img/other.png"}}});
  EXPECT_EQ(table->numberOfRowsInSection(*table, 0), 4) << "one row per picture entry";
  EXPECT_EQ(table->pictureForRow(0), "http://img/renqi_2.png");
  EXPECT_EQ(table->pictureForRow(2), "http://img/shaonv.png");
  EXPECT_EQ(table->pictureForRow(3), "");
  // A row number past the fixed boards still gets a title and does not fail.
  EXPECT_EQ(SimpleRankNewTableView::titleForRow(7), "潜力榜");
}

}  // namespace
