// A book's reward list: pages in the server's order, and a last page (its
// "end" 0) whose records are kept while paging stops.
#include <gtest/gtest.h>

#include "app/Rewards/KPAwardListViewController.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/Props/AwardListModel.h"
#include "tests/app/Shared/Wallet/WalletTestSupport.h"

namespace {

using wallettest::WalletFixture;

class KPAwardListViewControllerTest : public WalletFixture {
 protected:
  std::shared_ptr<KPAwardListViewController> open(const std::string& bookID) {
    auto list = std::dynamic_pointer_cast<KPAwardListViewController>(AppScreens::shared().rewardList(bookID, "0"));
    _navigation->pushViewController(list, false);
    waitForRequests();
    settle();
    return list;
  }
  void give(int rewards) {
    for (int i = 0; i < rewards; ++i) {
      devserver::ChapterShop::Reward reward{"103", "1003", "0", "1", "鲜花", 1, 0};
      _server->context().chapterShop().reward(reward, 1, false);
    }
  }
};

TEST_F(KPAwardListViewControllerTest, LastPageKeepsItsRecordsAndStopsPaging) {
  give(12);
  auto list = open("1003");
  EXPECT_TRUE(shows("打赏列表"));
  ASSERT_EQ(list->dataArray().size(), 10u);
  EXPECT_EQ(list->dataArray()[0]->goods_name, "鲜花");
  list->downloadDataMore();
  waitForRequests();
  // The second page is the last ("end" 0): its records are shown all the same.
  EXPECT_GT(list->dataArray().size(), 10u);
  EXPECT_GE(list->dataArray().size(), 12u);
  EXPECT_TRUE(toast("没有更多了"));
  const std::size_t calls = _server->calls("get_pay_user_cartoon_give").size();
  list->downloadDataMore();
  drain();
  EXPECT_EQ(_server->calls("get_pay_user_cartoon_give").size(), calls);
}

TEST_F(KPAwardListViewControllerTest, FirstPageThatIsTheLastKeepsItsRecords) {
  give(2);
  auto list = open("1003");
  const std::size_t shown = list->dataArray().size();
  EXPECT_GE(shown, 2u);
  EXPECT_LT(shown, 10u);
  EXPECT_TRUE(showsContaining("送了 鲜花x1"));
  list->downloadDataMore();
  drain();
  EXPECT_EQ(list->dataArray().size(), shown);
}

}  // namespace
