// A navigation stack on a window against the stand-in servers, for the two
// novel reply screens: pushing a screen, waiting for its requests, writing
// comments and replies through the novel API, and reading the reply list,
// its rows and the input bar as a user sees them.
//
// Fixture novel 5002 has the comments "750020" to "750023" by the users
// 102 to 105 (漫画迷, 夜猫子, 追更党, 路人甲), with 0, 1, 2 and 0 replies;
// the replies of a comment are written by 103 (夜猫子), then 104 (追更党).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Comments/KPComments/CommentReplyTableView.h"
#include "app/Comments/KPComments/KPCommentsDetailModel.h"
#include "app/Comments/NVComments/NVReplyThreadViewController.h"
#include "app/Comments/TMComments/KPCommentsDetailCell.h"
#include "app/Comments/TMComments/TMCommentsDetailHeader.h"
#include "app/Shared/CommentKit/CommentPlugInTabBarView.h"
#include "app/XFR/NVXfrNetworkAPI.h"
#include "platform/net/NetError.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextView.h"
#include "platform/ui/testing/AlertDriver.h"
#include "platform/ui/testing/Lists.h"
#include "platform/ui/testing/Query.h"
#include "platform/ui/testing/Scrolling.h"
#include "platform/ui/testing/Touches.h"
#include "platform/ui/testing/Typing.h"
#include "testing/AppStandInServers.h"
#include "tests/app/Comments/NVComments/NVCommentsTestSupport.h"

namespace nvreplytest {

using foundation::Value;

inline constexpr const char* kNovel = "5002";

// A fixture comment of novel 5002 as a list reply gives it.
inline Value fixtureComment(int position) {
  static const char* const kUsers[] = {"102", "103", "104", "105"};
  static const char* const kNames[] = {"漫画迷", "夜猫子", "追更党", "路人甲"};
  static const char* const kTexts[] = {"文笔很好，期待更新", "这一章看哭了", "男主好帅", "伏笔埋得真深"};
  const auto at = static_cast<std::size_t>(position);
  return Value{{"id", "75002" + std::to_string(position)},
               {"bookid", kNovel},
               {"userid", kUsers[at]},
               {"username", kNames[at]},
               {"content", kTexts[at]},
               {"creat_at", "1700000000"},
               {"support", std::to_string((position * 11) % 40)},
               {"is_praise", "0"},
               {"reply_count", std::to_string(position % 3)},
               {"floor_id", std::to_string(4 - position)}};
}

class ReplyThreadFixture : public nvcommentstest::NovelCommentScreensFixture {
 public:
  // Long enough for the toast of a reply's "msg".
  static constexpr double kTestMessageWait = NVReplyThreadViewController::kMessageDelay + 0.1;

 protected:
  ReplyThreadFixture() : NovelCommentScreensFixture("评论列表") {}

  // Runs until every request is answered and every layout applied.
  void waitForRequests() { waitForRequestsOver(0.1); }
  void settleTransition() { settle(); }
  void push(const std::shared_ptr<ui::ViewController>& screen) {
    NavigationWindowFixture::push(screen);
    waitForRequests();
  }
  std::string lastParameter(const std::string& action, const std::string& name) const {
    return _server->lastCall(action).parameter(name);
  }

  // Writes through the novel API as a user; returns the new id.
  std::string writeReplyAs(const std::string& userid, const std::string& mainID, const std::string& text,
                           const std::string& answered = {}) {
    std::string id;
    NVXfrNetworkAPI::writeReplyByUserid(
        Value(userid), Value(answered.empty() ? mainID : answered), Value(text), Value("0"), Value(mainID), Value("0"),
        Value("0"), [&](Value& reply) { id = foundation::stringValue(foundation::dictValue(reply, "data"), "id"); },
        MHXfrFailureBlock::nothingWaits(), false);
    waitForRequests();
    return id;
  }
  std::string writeCommentAs(const std::string& userid, const std::string& text, Value* written = nullptr) {
    Value data;
    NVXfrNetworkAPI::writeCommentByUserid(
        Value(userid), Value(kNovel), Value(text), Value("0"), Value("0"), Value("0"),
        [&](Value& reply) { data = foundation::dictValue(reply, "data"); }, MHXfrFailureBlock::nothingWaits(), false);
    waitForRequests();
    if (written) *written = data;
    return foundation::stringValue(data, "id");
  }

  static std::shared_ptr<CommentReplyTableView> listOf(const NVReplyThreadViewController& screen) {
    return screen.replyList();
  }
  static std::vector<std::string> replyIDs(const NVReplyThreadViewController& screen) {
    std::vector<std::string> ids;
    if (auto list = screen.replyList()) {
      for (const auto& record : list->dataArray()) ids.push_back(record->ID);
    }
    return ids;
  }
  static std::shared_ptr<KPCommentsDetailCell> row(const NVReplyThreadViewController& screen, long index) {
    return std::dynamic_pointer_cast<KPCommentsDetailCell>(ui::testing::showRow(screen.replyList(), {0, index}));
  }
  static std::string placeholder(const NVReplyThreadViewController& screen) {
    auto bar = screen.plugInTabBar();
    return bar && bar->placeHolder() ? bar->placeHolder()->text() : std::string();
  }
  // Types into the input bar and sends; the bar sends 1 s after the tap.
  void typeAndSend(const NVReplyThreadViewController& screen, const std::string& text) {
    auto bar = screen.plugInTabBar();
    ASSERT_TRUE(bar);
    ASSERT_TRUE(ui::testing::focus(bar->plugInTextField()));
    ASSERT_TRUE(ui::testing::typeText(text));
    ASSERT_TRUE(ui::testing::tap(bar->commentButton()));
    advance(CommentPlugInTabBarView::kSendDelay + 0.05);
    waitForRequests();
  }
  bool pressAlert(const std::string& title) {
    drain();
    const bool pressed = ui::testing::pressAlertButton(title);
    waitForRequests();
    return pressed;
  }
  // A pull past the end of the list, or past its top; waits for the reply.
  void pullUp(const std::shared_ptr<CommentReplyTableView>& list) {
    const double end =
        std::max(0.0, list->contentSize().height + list->contentInset().bottom - list->bounds().height());
    ASSERT_TRUE(ui::testing::scrollTo(list, {0, end + 60}));
    drain();
    waitForRequests();
  }
  void pullDown(const std::shared_ptr<CommentReplyTableView>& list) {
    ASSERT_TRUE(ui::testing::scrollTo(list, {0, 0}));
    auto finger = ui::testing::beginDrag(list, {0, -4 * ui::RefreshHeader::kHeight});
    ui::testing::release(finger, list);
    drain();
    waitForRequests();
  }
};

}  // namespace nvreplytest
