// Feedback: the form's checks, a suggestion sent and listed, the list's
// pages, the reply waiting in its conversation, and the input bar's limit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/My/Opinion/InputTabView.h"
#include "app/My/Opinion/OpinionBackViewController.h"
#include "app/My/Opinion/OpinionDetailViewController.h"
#include "app/My/Opinion/OpinionListViewController.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "tests/app/My/MyPagesTestSupport.h"

namespace {

using mytest::MyPagesFixture;

class FeedbackTest : public MyPagesFixture {
 protected:
  // The cast gives null when the view found is not a text view, and callers use the result
  // unchecked.
  std::shared_ptr<ui::TextView> opinionText() { return std::dynamic_pointer_cast<ui::TextView>(find("opinion.text")); }
};

TEST_F(FeedbackTest, TheFormChecksTheTextBeforeSending) {
  push(OpinionBackViewController::create());
  tapId("opinion.submit");
  // The submit before logging in gets the login toast, so that check runs ahead of the ones on the
  // text.
  EXPECT_TRUE(toast("请先登录"));
  logIn("101");
  struct Case {
    std::string text;
    const char* toast;
  };
  // The 121 spaces break two rules, too long and all blank; the expected toast shows that length
  // is checked first. Three spaces are within the length and so reach the all-blank message, and
  // an empty text has a message of its own.
  const Case cases[] = {{std::string(121, ' '), "字数超过限制"}, {"", "请输入您的建议"}, {"   ", "不能全部输入空格"}};
  for (const Case& c : cases) {
    opinionText()->setText(c.text);
    tapId("opinion.submit");
    EXPECT_TRUE(toast(c.toast)) << c.toast;
  }
  EXPECT_TRUE(_server->calls("write_advice.php").empty());
  // 120 characters is the longest text accepted, one fewer than the refused case above.
  opinionText()->setText(std::string(120, 'a'));
  tapId("opinion.submit");
  ASSERT_TRUE(waitFor([&] { return toast(OpinionBackViewController::kSentText); }));
  EXPECT_EQ(opinionText()->text(), "");
  EXPECT_EQ(_server->lastCall("write_advice.php").parameter("targetid"), "0");
}

TEST_F(FeedbackTest, AWaitingReplyShowsTheRedPointUntilTheConversationIsRead) {
  logIn("102");
  push(OpinionBackViewController::create());
  // The red point depends on a reply from the server, so its showing is waited for. User 102 has
  // an answered suggestion in the server's data from the start.
  ASSERT_TRUE(waitFor([&] { return ui::testing::isVisible(*find("opinion.redPoint")); }));
  tapId("opinion.list");
  settle();
  auto list = std::dynamic_pointer_cast<OpinionListViewController>(visible());
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(waitFor([&] { return list->dataArray().size() == 1; }));
  EXPECT_EQ(list->dataArray()[0].status, "1");
  tapId("opinion.row." + list->dataArray()[0].id);
  settle();
  auto detail = std::dynamic_pointer_cast<OpinionDetailViewController>(visible());
  ASSERT_NE(detail, nullptr);
  ASSERT_TRUE(waitFor([&] { return detail->messageFramesArray().size() == 2; }));
  // Oldest at the top; the user's own at the right, the reply at the left.
  EXPECT_EQ(detail->messageFramesArray()[0].model().opid, 0);
  EXPECT_NE(detail->messageFramesArray()[1].model().opid, 0);
  EXPECT_EQ(detail->messageFramesArray()[1].textF().x(), 10);
  // A posted comment joins at the end, index 2 after the two messages already there, which keeps
  // the oldest first.
  detail->postCommentText("补充一句");
  ASSERT_TRUE(waitFor([&] { return detail->messageFramesArray().size() == 3; }));
  EXPECT_EQ(detail->messageFramesArray()[2].model().content, "补充一句");

  // Two pops, the conversation and then the list, lead back to the form.
  _navigation->popViewController(false);
  _navigation->popViewController(false);
  settle();
  // The form asks again on appearing; the reply was read.
  ASSERT_TRUE(waitFor([&] { return !ui::testing::isVisible(*find("opinion.redPoint")); }));
}

// A reply of the suggestions list with these ids, and the start of the next page.
std::string suggestionsPage(const std::vector<std::string>& ids, int end) {
  foundation::Value items = foundation::Value::array();
  for (const std::string& id : ids) {
    // Rows differ only in id and content, so a page can be recognised by its ids alone.
    items.push_back({{"id", id}, {"content", "建议" + id}, {"time", "1700000000"}, {"status", "0"}});
  }
  return foundation::Value{{"code", 0}, {"msg", ""}, {"data", {{"data", items}, {"end", end}}}}.dump();
}

// The list's next page that ends with the last row shown is one already
// shown: it is dropped whole, however many rows it holds, and the footer
// stays with nothing more to load. A page that ends elsewhere is added.
// While a page loads the footer cannot fire again; a failed page leaves it
// ready for another pull.
TEST_F(FeedbackTest, TheListDropsAPageAlreadyShownWhole) {
  logIn("101");
  constexpr const char* kPages = "get_advice_reply_new.php.rawReply";
  // `next` holds the ids the server gives as the second page, `shown` the ids the list must hold
  // afterwards, and `footer` the state it must settle in.
  struct Case {
    const char* name;
    std::vector<std::string> next;
    std::vector<std::string> shown;
    ui::RefreshState footer;
  };
  // With 9 and 8 on screen, the page 7, 8 ends in 8, the last row shown, so 7 is dropped along
  // with it. The page 7, 6 ends in 6, so both rows are added and the list holds four.
  const std::vector<Case> cases = {
      {"the same two rows", {"9", "8"}, {"9", "8"}, ui::RefreshState::noMoreData},
      {"a new row, then the last shown", {"7", "8"}, {"9", "8"}, ui::RefreshState::noMoreData},
      {"two new rows", {"7", "6"}, {"9", "8", "7", "6"}, ui::RefreshState::idle},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The first page has to be in place before the push, because the list loads it on opening.
    _server->context().setSetting(kPages, suggestionsPage({"9", "8"}, 2));
    auto list = OpinionListViewController::create();
    push(list);
    ASSERT_TRUE(waitFor([&] { return list->dataArray().size() == 2; }));
    auto table = std::dynamic_pointer_cast<ui::ScrollView>(find("opinion.listTable"));
    ASSERT_TRUE(table && table->refreshFooter());

    // Swapped only once the first two rows are in, so that the footer's request is the one that
    // gets the second page.
    _server->context().setSetting(kPages, suggestionsPage(c.next, 4));
    // Holding the reply back keeps the request open long enough to look at the footer in the
    // middle of a load.
    _server->context().setSetting("get_advice_reply_new.php.hold", "1");
    table->refreshFooter()->beginRefreshing();
    ASSERT_TRUE(waitFor([&] { return _server->context().heldCount() == 1; }));
    // The footer already says noMoreData during the load, which is what stops a second pull. The
    // first two cases end in that same state, and only the third goes back to idle.
    EXPECT_EQ(table->refreshFooter()->state(), ui::RefreshState::noMoreData) << "while the page loads";
    _server->context().clearSetting("get_advice_reply_new.php.hold");
    waitForRequests();

    std::vector<std::string> shown;
    for (const auto& model : list->dataArray()) shown.push_back(model.id);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(table->refreshFooter()->state(), c.footer);
    // Popped so that the next case finds the table of its own list by the shared id.
    _navigation->popViewController(false);
    settle();
  }

  // A next page that fails: the rows stay and the footer can pull again.
  _server->context().setSetting(kPages, suggestionsPage({"9", "8"}, 2));
  auto list = OpinionListViewController::create();
  push(list);
  ASSERT_TRUE(waitFor([&] { return list->dataArray().size() == 2; }));
  auto table = std::dynamic_pointer_cast<ui::ScrollView>(find("opinion.listTable"));
  _server->context().clearSetting(kPages);
  _server->context().setSetting("get_advice_reply_new.php.refuse", "7");
  table->refreshFooter()->beginRefreshing();
  // The footer is at noMoreData during a load, so idle here means the failure has been handled.
  ASSERT_TRUE(waitFor([&] { return table->refreshFooter()->state() == ui::RefreshState::idle; }));
  EXPECT_EQ(list->dataArray().size(), 2u);
  _server->context().clearSetting("get_advice_reply_new.php.refuse");
}

TEST_F(FeedbackTest, TheInputBarCutsAtFiftyUnitsWithoutSplittingAPair) {
  logIn("103");
  auto detail = OpinionDetailViewController::create();
  detail->setTargetid("0");
  push(detail);
  auto bar = detail->plugInTabBar();
  ASSERT_NE(bar, nullptr);
  // 49 letters, an emoji that takes two UTF-16 units, and one more letter make 52 units. A cut at
  // 50 would fall between the emoji's two halves, so the whole emoji goes and 49 units remain.
  const std::string text = std::string(49, 'a') + "\xF0\x9F\x98\x80" + "b";
  bar->plugInTextField()->setText(text);
  bar->textDidChange();
  EXPECT_EQ(bar->plugInTextField()->text(), std::string(49, 'a'));
  // Each letter here is one unit, so the cut lands on exactly 50.
  bar->plugInTextField()->setText(std::string(80, 'c'));
  bar->textDidChange();
  EXPECT_EQ(foundation::text::utf16Length(bar->plugInTextField()->text()), 50u);

  // The bar lives in the screen's view and goes with the screen.
  std::weak_ptr<InputTabView> weakBar = bar;
  // The test's own strong references to the bar and the screen have to go first; either could keep
  // the bar alive and the weak pointer from expiring.
  bar.reset();
  _navigation->popViewController(false);
  settle();
  detail.reset();
  drain();
  EXPECT_TRUE(weakBar.expired());
}

TEST_F(FeedbackTest, TheInputBarRidesOnTheKeyboardAndAShortConversationStaysPut) {
  logIn("103");
  auto detail = OpinionDetailViewController::create();
  detail->setTargetid("0");
  push(detail);
  drain();
  auto bar = detail->plugInTabBar();
  const double screenHeight = ui::Screen::mainScreen().bounds().height();
  // Converted out of the bar's own coordinates, so its top can be compared with heights measured
  // on the screen.
  const auto barTop = [&] { return bar->convertPoint({0, 0}, nullptr).y; };
  EXPECT_DOUBLE_EQ(barTop(), screenHeight - InputTabView::kHeight);

  ASSERT_TRUE(ui::testing::tap(bar->plugInTextField()));
  // Just past the end of the keyboard's animation, so the positions read next are final.
  advance(ui::Keyboard::kAnimationDuration + 0.01);
  ASSERT_TRUE(ui::Keyboard::shared().isVisible());
  EXPECT_EQ(detail->liftedBy(), 0) << "a short conversation stays";
  // The bar's bottom edge rests on the keyboard's top, so its own top is the screen height less
  // both heights.
  EXPECT_DOUBLE_EQ(barTop(), screenHeight - ui::Keyboard::shared().height() - InputTabView::kHeight);

  bar->plugInTextField()->resignFirstResponder();
  advance(ui::Keyboard::kAnimationDuration + 0.01);
  EXPECT_DOUBLE_EQ(barTop(), screenHeight - InputTabView::kHeight);
  EXPECT_TRUE(detail->view()->transform().isIdentity());
}

TEST(FeedbackChecksTest, ContactChecksFollowTheirPatterns) {
  // Ten digits get the length message, while eleven digits starting with 128 get the one about the
  // number itself. An empty optional means the value is accepted.
  EXPECT_EQ(OpinionBackViewController::valiMobile("1380000000"), std::optional<std::string>("手机号长度只能是11位"));
  EXPECT_EQ(OpinionBackViewController::valiMobile("13800000000"), std::nullopt);
  EXPECT_EQ(OpinionBackViewController::valiMobile("12800000000"), std::optional<std::string>("请输入正确的电话号码"));
  // A leading zero is refused although the number has five digits, the same length as the accepted
  // one below.
  EXPECT_EQ(OpinionBackViewController::valiQQ("01234"), std::optional<std::string>("请输入正确的QQ号码"));
  EXPECT_EQ(OpinionBackViewController::valiQQ("12345"), std::nullopt);
  EXPECT_EQ(OpinionBackViewController::valiMailAddress("abc@def.gh"), std::nullopt);
  // The address differs from the accepted one only in lacking the dot and ending after the domain
  // name.
  EXPECT_EQ(OpinionBackViewController::valiMailAddress("abc@def"), std::optional<std::string>("请输入正确的邮箱地址"));
}

}  // namespace
