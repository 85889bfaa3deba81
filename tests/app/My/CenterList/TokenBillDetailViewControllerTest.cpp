// The trade records as a user meets them from the recharge screen: the
// consumption and recharge pages, the month sections, paging, and a record's
// detail page.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/My/CenterList/ViewController/ChargeTableViewController.h"
#include "app/My/CenterList/ViewController/TokenBillDetailViewController.h"
#include "app/My/CenterList/ViewController/TradeRecordDetailViewController.h"
#include "app/My/CenterList/ViewController/TradingRecordModel.h"
#include "app/My/CenterList/ViewController/TradingRecordSections.h"
#include "app/Routes/AppScreens.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/TableView.h"
#include "platform/ui/testing/Scrolling.h"
#include "tests/app/Shared/Wallet/WalletTestSupport.h"

namespace {

using foundation::Value;
using wallettest::WalletFixture;

class TokenBillDetailViewControllerTest : public WalletFixture {
 protected:
  std::shared_ptr<TokenBillDetailViewController> open() {
    auto screen = TokenBillDetailViewController::create();
    _navigation->pushViewController(screen, false);
    waitForRequests();
    settle();
    return screen;
  }
  std::shared_ptr<TradingRecordListViewController> page(const std::shared_ptr<TokenBillDetailViewController>& screen,
                                                        std::size_t index) {
    return std::dynamic_pointer_cast<TradingRecordListViewController>(screen->childViewControllers().at(index));
  }
  // Flowers given to a book: one consumption record each.
  void spend(const std::string& user, int times) {
    auto& shop = _server->context().chapterShop();
    for (int i = 0; i < times; ++i) {
      ASSERT_EQ(shop.reward({user, "1", "0", "1", "鲜花", 1, 0}, 10, false), devserver::ChapterShop::Spend::spent);
    }
  }
  // The top month of a list shows whole below the tab strip: no part of the
  // strip lies over it, and a finger on it touches the list.
  void expectFirstMonthBelowStrip(const std::shared_ptr<TradingRecordListViewController>& list) {
    ASSERT_FALSE(list->sections().headers().empty());
    auto month = ui::testing::findByText(list->view(), list->sections().headers().front());
    ASSERT_TRUE(month);
    auto strip = find("tradeRecordTab0")->superview();
    const ui::Rect shown = ui::testing::visibleRectInRoot(*month);
    EXPECT_GE(shown.y(), ui::testing::visibleRectInRoot(*strip).maxY() - 0.01);
    auto touched = ui::testing::hitView(_window, {shown.midX(), shown.midY()});
    ASSERT_TRUE(touched);
    EXPECT_TRUE(touched->isDescendantOf(list->view().get()));
  }
  void recharge(const std::string& user, int times) {
    auto& shop = _server->context().chapterShop();
    for (int i = 0; i < times; ++i) {
      const auto [order, preid] = shop.prepareRecharge(user, 600);
      shop.completeRecharge(user, preid, order, "T" + user + std::to_string(i), 600);
    }
  }
};

TEST_F(TokenBillDetailViewControllerTest, TheRechargeScreenOpensTheRecordsOnTheirConsumptionPage) {
  logIn("101");
  auto recharge = AppScreens::shared().recharge(0, nullptr);
  _navigation->pushViewController(recharge, false);
  waitForRequests();
  settle();
  ASSERT_TRUE(ui::testing::tap(find("rechargeRecords")));
  waitForRequests();
  settle();
  auto screen = std::dynamic_pointer_cast<TokenBillDetailViewController>(visible());
  ASSERT_TRUE(screen);
  EXPECT_TRUE(shows("交易记录"));
  EXPECT_TRUE(shows("消费"));
  EXPECT_TRUE(shows("充值"));
  // Only the consumption list asked; user 101 has spent nothing yet.
  EXPECT_EQ(_server->calls("get_user_coin_transaction_log").size(), 1u);
  EXPECT_EQ(_server->lastCall("get_user_coin_transaction_log").parameter("is_type"), "0");
  EXPECT_TRUE(shows("你还没有消费记录哦"));
}

TEST_F(TokenBillDetailViewControllerTest, TheRechargePageLoadsWhenTurnedToAndOpensADetail) {
  logIn("101");
  recharge("101", 3);
  auto screen = open();
  ASSERT_TRUE(ui::testing::tap(find("tradeRecordTab1")));
  advance(0.5);
  waitForRequests();
  settle();
  EXPECT_EQ(_server->lastCall("get_user_coin_transaction_log").parameter("is_type"), "1");
  auto charges = page(screen, 1);
  ASSERT_EQ(charges->sections().sections().size(), 1u);
  EXPECT_EQ(charges->sections().sections().front().size(), 3u);
  EXPECT_TRUE(showsContaining("600Zibb币"));
  // A tap opens the record's detail.
  charges->didSelectRowAtIndexPath(*charges->tableView(), ui::IndexPath{0, 0});
  settle();
  auto detail = std::dynamic_pointer_cast<TradeRecordDetailViewController>(visible());
  ASSERT_TRUE(detail);
  EXPECT_TRUE(shows("充值详情"));
  EXPECT_TRUE(shows("订单号"));
  EXPECT_TRUE(shows("600金币"));
  // Back on the consumption tab nothing is asked again.
  _navigation->popViewController(false);
  settle();
  const std::size_t asked = _server->calls("get_user_coin_transaction_log").size();
  ASSERT_TRUE(ui::testing::tap(find("tradeRecordTab0")));
  advance(0.5);
  drain();
  EXPECT_EQ(_server->calls("get_user_coin_transaction_log").size(), asked);
}

TEST_F(TokenBillDetailViewControllerTest, EachListShowsItsFirstMonthBelowTheStripWithoutADrag) {
  logIn("103");
  spend("103", 12);
  recharge("103", 2);
  auto screen = open();
  auto consumption = page(screen, 0);
  expectFirstMonthBelowStrip(consumption);
  // The recharge list, placed when first turned to.
  ASSERT_TRUE(ui::testing::tap(find("tradeRecordTab1")));
  advance(0.5);
  waitForRequests();
  settle();
  expectFirstMonthBelowStrip(page(screen, 1));
  // A list the user scrolled stays where it was when turned to again.
  ASSERT_TRUE(ui::testing::tap(find("tradeRecordTab0")));
  advance(0.5);
  settle();
  const auto& table = consumption->tableView();
  const double scrolled = table->maximumContentOffset().y;
  ASSERT_GT(scrolled, table->minimumContentOffset().y);
  ASSERT_TRUE(ui::testing::scrollTo(table, {0, scrolled}));
  ASSERT_TRUE(ui::testing::tap(find("tradeRecordTab1")));
  advance(0.5);
  ASSERT_TRUE(ui::testing::tap(find("tradeRecordTab0")));
  advance(0.5);
  settle();
  EXPECT_NEAR(table->contentOffset().y, scrolled, 0.01);
}

TEST_F(TokenBillDetailViewControllerTest, PagesOfMoreRecordsStopAtTheLast) {
  logIn("103");
  recharge("103", 12);
  auto screen = open();
  ASSERT_TRUE(ui::testing::tap(find("tradeRecordTab1")));
  advance(0.5);
  waitForRequests();
  auto charges = page(screen, 1);
  // Nearing the end of the first ten rows asks for the rest by itself.
  charges->loadMoreData();
  waitForRequests();
  // The last page ("end" 0) keeps its two records and says that nothing more follows.
  EXPECT_EQ(charges->sections().bottomSectionSize(), 12u);
  EXPECT_TRUE(toast("没有更多了"));
  const std::size_t asked = _server->calls("get_user_coin_transaction_log").size();
  charges->loadMoreData();
  drain();
  EXPECT_EQ(_server->calls("get_user_coin_transaction_log").size(), asked);
  // A refresh after a new recharge puts it on top.
  auto& shop = _server->context().chapterShop();
  const auto [order, preid] = shop.prepareRecharge("103", 600);
  shop.completeRecharge("103", preid, order, "TNEW", 600);
  charges->loadNewData();
  waitForRequests();
  EXPECT_EQ(charges->sections().bottomSectionSize(), 13u);
}

// Scrolling down, the list asks for the next page when the seventh row from
// the end of the loaded ones shows, not a row before.
TEST_F(TokenBillDetailViewControllerTest, TheNextPageIsAskedForAtTheSeventhRowFromTheEnd) {
  constexpr const char* kLog = "get_user_coin_transaction_log";
  logIn("103");
  recharge("103", 25);
  auto screen = open();
  ASSERT_TRUE(ui::testing::tap(find("tradeRecordTab1")));
  advance(0.5);
  waitForRequests();
  auto charges = page(screen, 1);
  auto table = charges->tableView();
  const auto showAtBottom = [&](long row) {
    table->scrollToRowAtIndexPath(ui::IndexPath::forRow(row, 0), ui::TableViewScrollPosition::bottom, false);
    table->layoutIfNeeded();
    drain();
  };
  // Two pages in, from the top.
  if (charges->sections().bottomSectionSize() < 20) showAtBottom(static_cast<long>(charges->sections().bottomSectionSize()) - 1);
  waitForRequests();
  ASSERT_EQ(charges->sections().bottomSectionSize(), 20u);
  // Down from the top a few points at a time: the request goes when row 13
  // (the seventh from the end of twenty) first shows.
  const std::size_t asked = _server->calls(kLog).size();
  const auto asking = [&] {
    return _server->calls(kLog).size() > asked || !MHXfrNetworkHandler::sharedInstance()->networkItems().empty();
  };
  long shownUpTo = -1;
  for (double y = -table->contentInset().top; y < table->contentSize().height && !asking(); y += 4) {
    table->setContentOffset({0, y});
    table->layoutIfNeeded();
    for (const auto& path : table->indexPathsForVisibleRows()) shownUpTo = std::max(shownUpTo, path.row);
    if (!asking()) {
      ASSERT_LT(shownUpTo, 13) << "row 13 showed without asking";
    }
  }
  EXPECT_EQ(shownUpTo, 13);
  waitForRequests();
  ASSERT_EQ(_server->calls(kLog).size(), asked + 1);
  EXPECT_EQ(_server->lastCall(kLog).parameter("start"), "20");
  EXPECT_EQ(charges->sections().bottomSectionSize(), 25u);
}

// A pull on the footer while the page asked for ahead is on its way waits
// for that page: one request, each record once.
TEST_F(TokenBillDetailViewControllerTest, AFooterPullDuringTheAheadRequestAsksForNoPageTwice) {
  constexpr const char* kLog = "get_user_coin_transaction_log";
  logIn("103");
  recharge("103", 25);
  auto screen = open();
  ASSERT_TRUE(ui::testing::tap(find("tradeRecordTab1")));
  advance(0.5);
  waitForRequests();
  auto charges = page(screen, 1);
  auto table = charges->tableView();
  if (charges->sections().bottomSectionSize() < 20) charges->loadMoreData();
  waitForRequests();
  ASSERT_EQ(charges->sections().bottomSectionSize(), 20u);
  const std::size_t asked = _server->calls(kLog).size();
  // At the bottom the page ahead is asked for, and the footer is pulled.
  table->setContentOffset({0, table->maximumContentOffset().y});
  table->layoutIfNeeded();
  ASSERT_FALSE(MHXfrNetworkHandler::sharedInstance()->networkItems().empty());
  auto footer = table->refreshFooter();
  ASSERT_TRUE(footer);
  footer->beginRefreshing();
  drain();
  waitForRequests();
  settle();
  EXPECT_EQ(_server->calls(kLog).size(), asked + 1);
  EXPECT_EQ(charges->sections().bottomSectionSize(), 25u);
  EXPECT_FALSE(footer->isRefreshing());
}

TEST(TradingRecordSectionsTest, MonthsInShanghaiTime) {
  // 2017-03-05, 2017-03-01 and 2017-02-10 in Shanghai; 23:00 on 31 December 2016 there.
  const Value page = Value::array({Value{{"id", "4"}, {"committime", "1488700800"}, {"coin", "-10"}},
                                   Value{{"id", "3"}, {"committime", "1488355200"}, {"coin", "-10"}},
                                   Value{{"id", "2"}, {"committime", "1486684800"}, {"coin", "-10"}}});
  TradingRecordSections sections;
  sections.appendRecords(page);
  EXPECT_EQ(sections.headers(), (std::vector<std::string>{"2017年03月", "2017年02月"}));
  EXPECT_EQ(sections.sections().front().size(), 2u);
  EXPECT_EQ(sections.biggestDicID(), 4);
  EXPECT_EQ(TradingRecordModel::monthKey(Value("1483196400")), "2016-12");
  EXPECT_EQ(TradingRecordModel::initWithDataDic({{"committime", "1483196400"}})->committime, "2016-12-31 23:00:00");

  // Nothing newer: nothing added.
  EXPECT_FALSE(sections.insertNewerRecords(page));
  // Two newer records of April go on top, the newest first; one of March joins the top... only when March is on top.
  const Value newer = Value::array({Value{{"id", "6"}, {"committime", "1491400000"}},
                                    Value{{"id", "5"}, {"committime", "1491300000"}},
                                    Value{{"id", "4"}, {"committime", "1488700800"}}});
  EXPECT_TRUE(sections.insertNewerRecords(newer));
  EXPECT_EQ(sections.headers().front(), "2017年04月");
  ASSERT_EQ(sections.sections().front().size(), 2u);
  EXPECT_EQ(sections.biggestDicID(), 6);
  // Older records still join the bottom section of February.
  sections.appendRecords(Value::array({Value{{"id", "1"}, {"committime", "1486600000"}}}));
  EXPECT_EQ(sections.headers().size(), 3u);
  EXPECT_EQ(sections.bottomSectionSize(), 2u);
}

}  // namespace
