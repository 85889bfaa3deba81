// The message centre screen and the system notices as a user meets them:
// the badges of the five rows, the rows' lists, the toasts when logged out
// or offline; the notices' pages, their taps and read marks.
#include <gtest/gtest.h>

#include "app/Home/PosterViewController.h"
#include "app/MessageCenter/MessageScreensTestSupport.h"
#include "app/MessageCenter/Model/NotificationWholeUserFrameModel.h"
#include "app/MessageCenter/Model/NotificationWholeUserModel.h"
#include "app/MessageCenter/View/MessageCenterTableViewCell.h"
#include "app/MessageCenter/View/MessageViews.h"
#include "app/MessageCenter/View/NotificationWholeUserCell.h"
#include "app/MessageCenter/ViewController/CommentMessageViewController.h"
#include "app/MessageCenter/ViewController/KPCommentPraisedViewController.h"
#include "app/MessageCenter/ViewController/MessageCenterViewController.h"
#include "app/MessageCenter/ViewController/NotificationViewController.h"
#include "app/Routes/AppRoute.h"
#include "platform/foundation/Dates.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/testing/Lists.h"
#include "platform/ui/testing/Query.h"

namespace {

using messagetest::MessageScreensFixture;

class MessageCenterViewControllerTest : public MessageScreensFixture {
 protected:
  std::shared_ptr<MessageCenterTableViewCell> row(const std::shared_ptr<MessageCenterViewController>& screen, long index) {
    return std::dynamic_pointer_cast<MessageCenterTableViewCell>(
        ui::testing::showRow(screen->messageTableView(), ui::IndexPath::forRow(index, 0)));
  }
};

TEST_F(MessageCenterViewControllerTest, RowsShowTheCountsTheServerReportsWithBadgesSizedByTheirDigits) {
  auto screen = MessageCenterViewController::create();
  open(screen);
  auto& center = MessageCenter::sharedMessageCenter();
  const std::int64_t counts[] = {center.systemNoticeNum().get(), center.comicCommentNum().get(),
                                 center.comicCommentPraisedNum().get(), center.novelCommentNum().get(),
                                 center.fictionCommentPraisedNum().get()};
  const char* titles[] = {"系统通知", "漫画评论", "漫画评论的赞", "小说评论", "小说评论的赞"};
  for (long index = 0; index < MessageCenterViewController::kRowCount; ++index) {
    auto cell = row(screen, index);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->titleNameLabel()->text(), titles[index]);
    const std::int64_t count = counts[index];
    ASSERT_GT(count, 0) << titles[index] << ": the fixture user has messages of every kind";
    EXPECT_FALSE(cell->isReadView()->isHidden());
    EXPECT_EQ(cell->isReadView()->text(), std::to_string(count));
    const std::size_t digits = std::to_string(count).size();
    EXPECT_EQ(cell->isReadView()->frame().width(), digits == 1 ? 18 : digits == 2 ? 27 : 35);
    // Wide or narrow, every badge ends 20 points in from the screen's edge.
    EXPECT_EQ(cell->isReadView()->convertRect(cell->isReadView()->bounds(), nullptr).maxX(), 375 - 20);
    EXPECT_EQ(cell->lineView()->isHidden(), index == 4) << "no separator under the last row";
  }
  EXPECT_TRUE(looksRight("message-centre.png"));

  // A count back at 0 hides its badge at the next change.
  center.systemNoticeNum().set(0);
  EXPECT_TRUE(row(screen, 0)->isReadView()->isHidden());
}

TEST_F(MessageCenterViewControllerTest, EachRowOpensItsListAndOfflineOnlyAToastShows) {
  auto screen = MessageCenterViewController::create();
  open(screen);
  ASSERT_TRUE(ui::testing::selectRow(screen->messageTableView(), ui::IndexPath::forRow(1, 0)));
  settle();
  auto comments = std::dynamic_pointer_cast<CommentMessageViewController>(visible());
  ASSERT_TRUE(comments);
  EXPECT_TRUE(comments->isComic());
  EXPECT_TRUE(comments->hidesBottomBarWhenPushed());
  _navigation->popViewController(false);
  settle();
  waitForRequests();

  ASSERT_TRUE(ui::testing::selectRow(screen->messageTableView(), ui::IndexPath::forRow(4, 0)));
  settle();
  auto praises = std::dynamic_pointer_cast<KPCommentPraisedViewController>(visible());
  ASSERT_TRUE(praises);
  EXPECT_EQ(praises->commentPraisedType(), 1u);
  _navigation->popViewController(false);
  settle();
  waitForRequests();

  net::Reachability::shared()->setOverrideStatus(net::Reachability::NotReachable);
  ASSERT_TRUE(ui::testing::selectRow(screen->messageTableView(), ui::IndexPath::forRow(0, 0)));
  settle();
  EXPECT_EQ(visible(), screen);
  EXPECT_TRUE(toast(MessageCenterViewController::kOfflineText));
}

TEST_F(MessageCenterViewControllerTest, LoggedOutTheScreenAsksWithUserZeroAndSaysSo) {
  UserManager::resetForTesting();
  _server->clearCalls();
  auto screen = MessageCenterViewController::create();
  push(screen);
  EXPECT_TRUE(toast(MessageCenterViewController::kLoggedOutText));
  waitForRequests();
  EXPECT_EQ(_server->lastCall("get_system_notice_new_state").parameter("userid"), "0");
  EXPECT_EQ(callCount("get_comment_new_state"), 3u) << "comic, novel and circle counts";
}

class NotificationViewControllerTest : public MessageScreensFixture {};

TEST_F(NotificationViewControllerTest, PagesPrefetchSeventhFromTheEndAndEndWithAToast) {
  auto screen = NotificationViewController::create();
  open(screen);
  auto table = screen->tableView();
  // The fourth row of the first ten shows on the screen at once, so the next
  // page comes without a scroll, and the sixth of twelve asks past the end.
  const auto pages = _server->calls("get_system_notice");
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages[0].parameter("start"), "0");
  EXPECT_EQ(pages[0].parameter("ui"), "notificationVC");
  EXPECT_EQ(pages[1].parameter("start"), "10");
  EXPECT_EQ(pages[2].parameter("start"), "12");
  EXPECT_TRUE(toast(NotificationViewController::kNoMoreText));
  ASSERT_EQ(rows(table), 12);
  EXPECT_FALSE(screen->ifLoadMore());
  EXPECT_TRUE(table->refreshHeader());
  EXPECT_TRUE(table->refreshFooter());
  EXPECT_TRUE(looksRight("message-notices.png"));

  ui::testing::showRow(table, ui::IndexPath::forRow(0, 0));
  ui::testing::showRow(table, ui::IndexPath::forRow(5, 0));
  waitForRequests();
  EXPECT_EQ(callCount("get_system_notice"), 3u) << "after the end the near-end rows ask for nothing";

  // A pull down asks for the first page again and replaces the list.
  table->refreshHeader()->beginRefreshing();
  settle();
  waitForRequests();
  EXPECT_EQ(_server->calls("get_system_notice").at(3).parameter("start"), "0");
  EXPECT_GE(rows(table), 10);
}

TEST_F(NotificationViewControllerTest, AWebNoticeOpensThePageAndItsCardTurnsGreyOnReturn) {
  auto screen = NotificationViewController::create();
  open(screen);
  auto table = screen->tableView();
  const auto& notice = *screen->dataArray().at(1)->model();
  ASSERT_EQ(notice.data_type, "2");
  ASSERT_EQ(notice.read_state, "0");
  ASSERT_TRUE(ui::testing::selectRow(table, ui::IndexPath::forRow(1, 0)));
  settle();
  auto page = std::dynamic_pointer_cast<PosterViewController>(visible());
  ASSERT_TRUE(page);
  EXPECT_EQ(page->url(), notice.data_value);
  _navigation->popViewController(false);
  settle();
  auto cell = std::dynamic_pointer_cast<NotificationWholeUserCell>(ui::testing::showRow(table, ui::IndexPath::forRow(1, 0)));
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->backGroundView()->backgroundColor(), MessageViews::color("e8e8e8"));
  auto other = std::dynamic_pointer_cast<NotificationWholeUserCell>(ui::testing::showRow(table, ui::IndexPath::forRow(0, 0)));
  EXPECT_EQ(other->backGroundView()->backgroundColor(), graphics::Color::whiteColor());
}

TEST(NotificationLayoutTest, TimesShowInChinaTimeAndAnEmptyTextGivesThe89PointRow) {
  foundation::Dates::setDeviceTimeZone("America/New_York");
  EXPECT_EQ(NotificationWholeUserCell::timeText("1500000000"), "2017-07-14 10:40:00");
  foundation::Dates::resetDeviceTimeZone();
  auto notice = NotificationWholeUserModel::modelWithDic(foundation::Value{{"content", ""}, {"time", 1500000000}});
  EXPECT_EQ(NotificationWholeUserFrameModel::create(notice)->cellHeight, 89);
  // Other kinds of notice, and web addresses that are not http(s), open nothing.
  for (const auto& [type, value] : std::vector<std::pair<std::string, std::string>>{{"5", "1001"},
                                                                                    {"2", "javascript:alert(1)"},
                                                                                    {"2", "file:///etc/passwd"}}) {
    EXPECT_FALSE(AppRoute::forDataType(foundation::Value(type), foundation::Value(value))) << type << " " << value;
  }
}

TEST(MessageCenterRowTest, ARowGivenAReadRecordHidesItsBadgeAndAnEmptyOneChangesNothing) {
  auto cell = MessageCenterTableViewCell::create();
  cell->fill("系统通知", "", 3);
  ASSERT_FALSE(cell->isReadView()->isHidden());
  cell->setMessageModel(std::make_shared<const MessageCenterModel>(MessageCenterModel{"", "", false}));
  EXPECT_FALSE(cell->isReadView()->isHidden());
  const auto read = std::make_shared<const MessageCenterModel>(MessageCenterModel{"", "", true});
  cell->setMessageModel(read);
  EXPECT_TRUE(cell->isReadView()->isHidden());
  cell->setMessageModel(nullptr);
  EXPECT_EQ(cell->messageModel(), read);
}

}  // namespace
