// The author's other works: the first page as handed over, further pages
// on each pull-up from the last "end", the end of the list, and opening a
// work.
#include "app/nvDetail/NVSameAuthorWorksViewController.h"

#include <gtest/gtest.h>

#include "app/Shared/BookLists/NVListCell.h"
#include "app/Shared/BookLists/NVListModel.h"
#include "app/nvDetail/Controller/NVDetailViewController.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/TableView.h"
#include "platform/ui/testing/Lists.h"
#include "platform/ui/testing/Scrolling.h"
#include "tests/app/nvDetail/NVDetailScreensTestSupport.h"

namespace {

using foundation::Value;
using testsupport::ScriptedReply;

// The paging tests queue replies with pages(), show the screen with open(), call pullUp(), then
// compare the works held by the list with the "start" values the server received. open() fills
// `list`, so pullUp() and titles() may only be called after it.
class NVSameAuthorWorksViewControllerTest : public nvdetailtest::NovelScreensFixture {
 protected:
  std::shared_ptr<NVSameAuthorWorksViewController> list;

  // The title is built from the id, so work(5011) is titled 作品5011 and a row can be traced back to
  // its work by title alone.
  static Value work(int id) {
    return Value{{"bookid", std::to_string(id)}, {"title", "作品" + std::to_string(id)}, {"author", "青柠"},
                 {"description", "简介"}, {"status_bz", "1"}, {"gx_type", "6"}};
  }
  // `end` is a string because the screen sends it back unchanged as the next request's "start".
  static std::string page(std::initializer_list<int> ids, const std::string& end) {
    Value records = Value::array();
    for (int id : ids) records.push_back(work(id));
    return Value{{"code", 0}, {"data", Value{{"data", records}, {"end", end}}}}.dump();
  }
  // The pages the server gives, one per request in order.
  void pages(std::vector<std::string> bodies) {
    std::vector<ScriptedReply> replies;
    for (auto& body : bodies) replies.push_back(ScriptedReply::html(std::move(body)));
    _novelServer.route("/app/").query("a", "get_author_books").replies(std::move(replies));
  }

  void open(std::vector<Value> first, const std::string& end) {
    list = NVSameAuthorWorksViewController::create();
    // These fields are set before push, so the screen already holds its first page when it comes
    // up and needs no scripted reply for it.
    list->bookId = "5001";
    list->dataArr = std::move(first);
    list->firstEnd = end;
    push(list);
  }
  // A pull-up at the end of the list; waits for the reply.
  void pullUp() {
    auto table = list->tableView();
    // The furthest resting offset, clamped at zero for short lists: content 200, no inset and
    // height 600 give -400, so 0. Scrolling 40 beyond that makes it a pull past the end. If the
    // ASSERT fails it leaves only this helper, and the calling test carries on.
    const double end = std::max(0.0, table->contentSize().height + table->contentInset().bottom -
                                         table->bounds().height());
    ASSERT_TRUE(ui::testing::scrollTo(table, {0, end + 40}));
    drain();
    waitForRequests();
    advance(0.5);
  }
  std::vector<std::string> titles() {
    std::vector<std::string> shown;
    // A work without a title still adds an empty entry, so the size matches the number of works.
    for (const auto& model : list->dataArray()) shown.push_back(model->title.value_or(""));
    return shown;
  }
  std::vector<std::string> starts() {
    std::vector<std::string> asked;
    for (const auto& request : _novelServer.requests("/app/")) {
      // Other requests under the same path are left out, so only page requests count, in the order
      // they arrived.
      if (request.param("a") == "get_author_books") asked.push_back(request.param("start"));
    }
    return asked;
  }
};

TEST_F(NVSameAuthorWorksViewControllerTest, ShowsTheFirstPageAndPullsUpTheNextFromItsEnd) {
  // The handed-over "10" is the first start and the first reply's "20" the second; "30" would only
  // be used by a third pull-up.
  pages({page({5011, 5012}, "20"), page({5013}, "30")});
  open({work(5009), work(5010)}, "10");
  EXPECT_TRUE(shows("该作者的其他作品"));
  EXPECT_TRUE(shows("作品5009"));
  EXPECT_EQ(list->tableView()->separatorStyle(), ui::TableViewCellSeparatorStyle::singleLine);

  pullUp();
  pullUp();
  EXPECT_EQ(starts(), (std::vector<std::string>{"10", "20"}));
  EXPECT_EQ(titles(), (std::vector<std::string>{"作品5009", "作品5010", "作品5011", "作品5012", "作品5013"}));
  const auto request = _novelServer.lastRequest("/app/");
  EXPECT_EQ(request.param("c"), "BookDetail");
  EXPECT_EQ(request.param("bid"), "5001");
  EXPECT_EQ(request.param("except"), "5001");
  EXPECT_EQ(request.param("type"), "1");
  EXPECT_EQ(request.param("userid"), "0");
  EXPECT_EQ(request.param("ui"), "NVDetailVC");
}

TEST_F(NVSameAuthorWorksViewControllerTest, AfterTheLastPageEveryPullUpAsksAgainAndSaysNoMore) {
  // The empty page's end "0" is not taken over: the third pull-up asks from "20" again.
  pages({page({5011}, "20"), page({}, "0"), page({}, "0")});
  open({}, "10");
  EXPECT_TRUE(list->dataArray().empty());
  EXPECT_EQ(list->tableView()->separatorStyle(), ui::TableViewCellSeparatorStyle::none);
  pullUp();
  pullUp();
  EXPECT_TRUE(toast("没有更多了"));
  pullUp();
  EXPECT_EQ(starts(), (std::vector<std::string>{"10", "20", "20"}));
  EXPECT_EQ(titles(), (std::vector<std::string>{"作品5011"}));
}

TEST_F(NVSameAuthorWorksViewControllerTest, RepliesWithoutAListOrWithAnotherCodeChangeNothing) {
  // The first reply has text where the list should be, yet its end "40" is kept. The second has
  // code 3 and leaves both list and end alone, so the third request starts from "40" again and
  // adds 5020.
  pages({R"({"code":0,"data":{"data":"none","end":"40"}})", R"({"code":3,"msg":"busy"})", page({5020}, "0")});
  open({work(5009)}, "10");
  pullUp();
  EXPECT_TRUE(toast("没有更多了"));
  EXPECT_EQ(list->nextEnd(), "40");
  pullUp();
  EXPECT_EQ(titles().size(), 1u);
  EXPECT_EQ(list->nextEnd(), "40");
  // The footer has to stop even after a refused reply.
  EXPECT_FALSE(list->tableView()->refreshFooter()->isRefreshing());
  pullUp();
  EXPECT_EQ(starts(), (std::vector<std::string>{"10", "40", "40"}));
  EXPECT_EQ(titles().back(), "作品5020");
}

TEST_F(NVSameAuthorWorksViewControllerTest, ATapOpensThatWorksDetailPage) {
  open({work(5009), work(5010), work(5011)}, "10");
  // Rows count from zero, so row 2 is the third work, 5011.
  ASSERT_TRUE(ui::testing::selectRow(list->tableView(), ui::IndexPath::forRow(2, 0)));
  settle();
  auto detail = std::dynamic_pointer_cast<NVDetailViewController>(visible());
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->bookid(), "5011");
}

}  // namespace
