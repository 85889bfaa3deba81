// The works list table: praise shown at once and sent, report reasons,
// deletes that need a user and the server's word, and rows kept in step with
// the work page they open.
#include "app/ComicSquare/View/NewTableView.h"

#include "app/My/KPLoginViewController.h"
#include "app/NVWorksDetail/ViewController/NVWorksDetailViewController.h"
#include "app/Shared/Plaza/Model/PlazaModelDashen.h"
#include "app/Shared/Plaza/View/PlazaTableCell.h"
#include "app/Shared/Plaza/View/PlazaTableCellFrame.h"
#include "app/Shared/Plaza/View/WorkPraiseAnimation.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/testing/AlertDriver.h"
#include "tests/app/ComicSquare/PlazaTestSupport.h"

namespace {

using foundation::Value;
using plazatest::PlazaFixture;

class NewTableViewTest : public PlazaFixture {
 protected:
  // Each call builds a new screen and table and replaces the old ones, so a test can start afresh
  // after a login or with other works. A work goes from its server fields into a PlazaModelDashen
  // and from there into a PlazaTableCellFrame, which is what dataArray() holds.
  void showTable(const std::vector<Value>& works) {
    auto screen = ui::ViewController::create();
    show(screen);
    table = NewTableView::initWithFrame(screen->view()->bounds(), ui::TableViewStyle::plain);
    for (const Value& work : works) {
      auto frame = PlazaTableCellFrame::create();
      frame->setWorkModel(PlazaModelDashen::create(work));
      table->dataArray().push_back(frame);
    }
    screen->view()->addSubview(table);
    table->setVC(screen);
    table->reloadData();
    // Lays the rows out straight away, so that cell() finds them without waiting for a later pass.
    table->layoutIfNeeded();
  }
  // Gives null if the row has no cell or one of another type, so a test must only ask for rows it
  // has shown.
  std::shared_ptr<PlazaTableCell> cell(long row) {
    return std::dynamic_pointer_cast<PlazaTableCell>(table->cellForRowAtIndexPath(ui::IndexPath::forRow(row, 0)));
  }
  std::shared_ptr<ui::ViewController> top() const { return _navigation->topViewController(); }

  std::shared_ptr<NewTableView> table;
};

// Counts come as text, as the server sends them, and the model turns praise into a number while
// praised stays "0" or "1". The owner is user 103, so a login as 104 acts on someone else's work.
const Value kWork{{"id", "5003"}, {"userid", "103"}, {"author", "画手"}, {"content", "一张图"},
                  {"praise", "12"}, {"share_count", "4"}, {"praised", "0"}, {"time", "1700000000"}};
const Value kOtherWork{{"id", "5005"}, {"userid", "105"}, {"author", "画手"}, {"content", "又一张"},
                       {"praise", "3"}, {"share_count", "0"}, {"praised", "0"}, {"time", "1700000000"}};

TEST_F(NewTableViewTest, APraiseShowsAtOnceAndALoggedOutOneOpensTheLogin) {
  showTable({kWork});
  table->praiseWithCell(*cell(0));
  settle();
  EXPECT_TRUE(std::dynamic_pointer_cast<KPLoginViewController>(top()));
  // The praise is not sent before the login page opens, so nothing reaches the server without a
  // user.
  EXPECT_EQ(callCount("add_plaza_works_praise"), 0u);

  apptest::logIn("104");
  // The login page now covers the first table, so a new one is shown for the logged-in half.
  showTable({kWork});
  auto row = cell(0);
  table->praiseWithCell(*row);
  // The checks from here to the model's come before any wait for the server, which is what proves
  // that the praise shows at once: the title goes from 12 to 13 straight away.
  EXPECT_TRUE(row->praiseButton()->isSelected());
  EXPECT_EQ(row->praiseButton()->title().value_or(""), "13");
  EXPECT_TRUE(row->praiseButton()->imageView()->layer()->animationForKey(WorkPraiseAnimation::kKey));
  // The model changes along with the button, so the row still shows the praise when it is drawn
  // again from its data.
  EXPECT_EQ(table->dataArray()[0]->workModel()->praised, "1");
  ASSERT_TRUE(waitForCalls("add_plaza_works_praise", 1));
  EXPECT_EQ(_server->lastCall("add_plaza_works_praise").parameter("works_id"), "5003");
  EXPECT_EQ(_server->lastCall("add_plaza_works_praise").parameter("userid"), "104");
}

TEST_F(NewTableViewTest, EachRowsControlsAnswerToTheirWorksId) {
  apptest::logIn("104");
  showTable({kWork, kOtherWork});
  for (const char* work : {"5003", "5005"}) {
    for (const char* control : {"avatar", "share", "comment", "praise"}) {
      // The id carries the work's id instead of the row number, as in plazaRow_5003_avatar, so it
      // stays with the work when rows move.
      const std::string identifier = std::string("plazaRow_") + work + "_" + control;
      auto view = find(identifier);
      ASSERT_TRUE(view) << identifier;
      EXPECT_TRUE(ui::testing::isVisible(*view)) << identifier;
    }
  }
  // The second row's praise goes to its own work.
  ASSERT_TRUE(ui::testing::tap(find("plazaRow_5005_praise")));
  ASSERT_TRUE(waitForCalls("add_plaza_works_praise", 1));
  EXPECT_EQ(_server->lastCall("add_plaza_works_praise").parameter("works_id"), "5005");
  auto list = top();
  // The first row's comment count opens its work.
  ASSERT_TRUE(ui::testing::tap(find("plazaRow_5003_comment")));
  settle();
  EXPECT_TRUE(std::dynamic_pointer_cast<NVWorksDetailViewController>(top()));
  _navigation->popViewController(false);
  settle();
  ASSERT_EQ(top(), list);
  // An avatar opens its author's page.
  ASSERT_TRUE(ui::testing::tap(find("plazaRow_5005_avatar")));
  settle();
  // This shows only that some other page has opened, not which one.
  EXPECT_NE(top(), list);
}

TEST_F(NewTableViewTest, ReportReasonsAndDeletesTheServerDecides) {
  showTable({kWork, kOtherWork});
  table->deleteWithCell(*cell(0));
  settle();
  EXPECT_TRUE(std::dynamic_pointer_cast<KPLoginViewController>(top())) << "deleting needs a user";

  apptest::logIn("104");
  showTable({kWork, kOtherWork});
  table->reportWithCell(*cell(0));
  // Gives the list of reasons time to come up before one is pressed.
  advance(0.2);
  ASSERT_TRUE(ui::testing::pressAlertButton("广告"));
  ASSERT_TRUE(waitForCalls("report_plaza_work", 1));
  ASSERT_TRUE(waitFor([&] { return showsToast("举报成功，我们会尽快核实"); }));
  // The reason is sent as a number in text form, and 广告 goes out as "2".
  EXPECT_EQ(_server->lastCall("report_plaza_work").parameter("type"), "2");

  // Someone else's work: the server refuses and the row stays.
  advance(2);
  table->deleteWithCell(*cell(0));
  advance(0.2);
  ASSERT_TRUE(ui::testing::pressAlertButton("删除"));
  ASSERT_TRUE(waitForCalls("del_plaza_work_info", 1));
  // The server's answer must be handled before the rows are counted. Otherwise the row might still
  // be there only because no answer had arrived.
  drain();
  EXPECT_EQ(table->dataArray().size(), 2u);

  // The owner's own work goes.
  apptest::logIn("103");
  // The table holds a user id of its own, so it is set to match the new login; this table was
  // built while 104 was logged in.
  table->setMyUserid("103");
  table->deleteWithCell(*cell(0));
  advance(0.2);
  ASSERT_TRUE(ui::testing::pressAlertButton("删除"));
  // The row goes once the server has agreed, not at the press of the button, so the test waits for
  // the count to drop from two to one.
  ASSERT_TRUE(waitFor([&] { return table->dataArray().size() == 1; }));
  EXPECT_EQ(table->dataArray()[0]->workModel()->ID, "5005");
}

TEST_F(NewTableViewTest, ARowOpensItsWorkAndFollowsItsPraise) {
  apptest::logIn("104");
  // The work under test is put second, so a table that wrongly updated its first row would be
  // caught by the checks on the neighbour.
  showTable({kOtherWork, kWork});
  table->didSelectRowAtIndexPath(*table, ui::IndexPath::forRow(1, 0));
  settle();
  auto page = std::dynamic_pointer_cast<NVWorksDetailViewController>(top());
  ASSERT_TRUE(page);
  ASSERT_TRUE(waitForCalls("get_plaza_work_info", 1));
  EXPECT_EQ(_server->lastCall("get_plaza_work_info").parameter("works_id"), "5003");
  ASSERT_TRUE(page->praiseFinishBlock);
  // Calls the block the table gave to the page, in place of a real praise there. The row takes 42
  // as the new total instead of adding one to its own 12.
  page->praiseFinishBlock(42);
  EXPECT_EQ(table->dataArray()[1]->workModel()->praise, 42);
  EXPECT_EQ(table->dataArray()[1]->workModel()->praised, "1");
  EXPECT_EQ(table->dataArray()[0]->workModel()->praise, 3) << "its neighbour keeps its data";
  ASSERT_TRUE(page->workDetailVCDeleteWork);
  // The page names the deleted work by its id and not by its row, so 5003 leaves from the second
  // row and 5005 stays.
  page->workDetailVCDeleteWork("5003");
  ASSERT_EQ(table->dataArray().size(), 1u);
  EXPECT_EQ(table->dataArray()[0]->workModel()->ID, "5005");
}

}  // namespace
