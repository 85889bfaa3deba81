// Where a user meets the rank, class and search screens on the comic home:
// its class and rank pages in the pager and its search button.
#include <gtest/gtest.h>

#include "app/Home/HomeTestSupport.h"
#include "app/Home/HomeViewController.h"
#include "app/Ranking/Search/SearchViewController.h"
#include "platform/ui/ScrollView.h"

namespace {

class HomeEntriesTest : public hometest::HomeFixture {};

TEST_F(HomeEntriesTest, TheComicHomeHoldsTheClassAndRankPagesAndOpensTheSearch) {
  auto home = HomeViewController::create();
  show(home);
  settle();
  EXPECT_TRUE(shows("分类"));
  EXPECT_TRUE(shows("排行"));
  ASSERT_TRUE(waitForEveryReply([&] { return !_server->calls("get_tag_list").empty() && !_server->calls("get_label_rank_pic").empty(); }))
      << "both pages ask for their lists when the home opens";

  home->didSelectBtnAtIndex(3);
  EXPECT_EQ(home->currentPage(), 3);
  ASSERT_TRUE(waitFor([&] { return shows("人气榜"); }));

  EXPECT_TRUE(ui::testing::tap(find("homeSearchButton")));
  settle();
  auto search = std::dynamic_pointer_cast<SearchViewController>(_navigation->topViewController());
  ASSERT_NE(search, nullptr);
  EXPECT_FALSE(search->bFromNV());
}

}  // namespace
