// The download check: chapters picked for download that are locked or only
// free for a while must be bought first, through the unlock sheet.
#include <gtest/gtest.h>

#include "../UnlockTestSupport.h"

namespace {

using unlocktest::UnlockFixture;

// One object serves both protocols, since the check reads lock state as well as chapter details.
// The setters for title and book ID do nothing: the title follows from the chapter ID, and the
// book is fixed.
class BatchChapterModel : public KPUnlockProtocol, public KPChapterProtocol {
 public:
  // Models made by the fixture keep the price of 30. The charges expected in the purchase test
  // (24, 24 and 96) differ between chapters, so they do not follow from this value.
  BatchChapterModel(std::string id, unsigned status, std::string price = "30")
      : _id(std::move(id)), _status(status), _price(std::move(price)) {}
  unsigned lockStatus() const override { return _status; }
  void setLockStatus(unsigned status) override { _status = status; }
  std::string price() const override { return _price; }
  void setPrice(std::string price) override { _price = std::move(price); }
  std::string chapterID() const override { return _id; }
  void setChapterID(std::string id) override { _id = std::move(id); }
  // Built from the last character of the ID, so "1003003" gives 第3话. The ID must not be empty.
  std::string chapterTitle() const override { return "第" + _id.substr(_id.size() - 1) + "话"; }
  void setChapterTitle(std::string) override {}
  std::string bookID() const override { return unlocktest::kBook; }
  void setBookID(std::string) override {}

 private:
  std::string _id;
  unsigned _status;
  std::string _price;
};

class KPUnlockBatchTest : public UnlockFixture {
 protected:
  // Keeps every answer of the callback, so comparing with a one-element vector also proves that it
  // was called once.
  std::vector<bool> outcomes;

  // Returns after waiting for requests, so tests can look at the sheet, the calls and the outcomes
  // straight away.
  void check(const KPUnlockChapterViewController::ChapterModels& models) {
    KPUnlockChapterViewController::downLoadWithChapterModels(
        models, foundation::Value{{"bookID", unlocktest::kBook}, {"bookTitle", "云花园"}}, _father,
        [this](bool start) { outcomes.push_back(start); });
    waitForRequests();
  }
  static std::shared_ptr<KPUnlockProtocol> model(const char* id, unsigned status) {
    return std::make_shared<BatchChapterModel>(id, status);
  }
};

// Unlocked, downloaded and free chapters need no purchase, so the answer is true without a request
// or a sheet.
TEST_F(KPUnlockBatchTest, NothingToBuyStartsAtOnce) {
  logIn("103");
  check({model("1003001", KPChapterLockStatusUnlocked), model("1003002", KPChapterLockStatusDownloaded),
         model("1003005", KPChapterLockStatusFree)});
  EXPECT_EQ(outcomes, std::vector<bool>{true});
  EXPECT_TRUE(_server->calls("get_chapter_buyinfo").empty());
  EXPECT_FALSE(sheet());
  EXPECT_TRUE(_father->view()->isUserInteractionEnabled());
}

TEST_F(KPUnlockBatchTest, LimitedFreeAndLockedChaptersMustBeBought) {
  logIn("103");
  // The first model of the list names the book, though it needs no buying.
  check({model("1003002", KPChapterLockStatusUnlocked), model("1003003", KPChapterLockStatusLimitedFree),
         model("1003004", KPChapterLockStatusLocked), model("1003006", KPChapterLockStatusLocked)});
  auto info = _server->lastCall("get_chapter_buyinfo");
  EXPECT_EQ(info.parameter("cid"), unlocktest::kBook);
  EXPECT_EQ(info.parameter("userid"), "103");
  ASSERT_TRUE(sheetShowing());
  // The title names the first chapter that must be bought, not the first in the list, and 3 counts
  // just those to buy.
  EXPECT_TRUE(shows("章节  第3话...等3章"));
  // A batch never shows when a chapter turns free.
  EXPECT_FALSE(find("unlockLimitLine"));
  // No answer may come while the sheet waits for the user.
  EXPECT_TRUE(outcomes.empty());

  ASSERT_TRUE(ui::testing::tap(find("unlockSubmit")));
  waitForRequests();
  EXPECT_EQ(outcomes, std::vector<bool>{true});
  // The chapter IDs travel as JSON array text in one parameter, in list order and without the
  // already unlocked 1003002.
  EXPECT_EQ(foundation::parseJSON(_server->lastCall("confirm_buy_chapter").parameter("cid")),
            foundation::Value::array({"1003003", "1003004", "1003006"}));
  // 24 + 24 + 96 at 8 折.
  EXPECT_EQ(coinsOf("103"), 300 - 144);
}

TEST_F(KPUnlockBatchTest, CancellingTheSheetSaysNotToDownload) {
  logIn("103");
  check({model("1003006", KPChapterLockStatusLocked)});
  ASSERT_TRUE(ui::testing::tap(find("unlockCancel")));
  EXPECT_EQ(outcomes, std::vector<bool>{false});
}

TEST_F(KPUnlockBatchTest, SaleInformationFailureSaysNotToDownload) {
  logIn("103");
  // Points requests at a local port where no server is expected, so the sale information request
  // fails.
  MHXfrSettings::shared().setComicBase("http://127.0.0.1:1/rilo_app/");
  check({model("1003006", KPChapterLockStatusLocked)});
  EXPECT_EQ(outcomes, std::vector<bool>{false});
  EXPECT_TRUE(toast("网络连接失败，请检查网络设置"));
  EXPECT_FALSE(sheet());
  EXPECT_TRUE(_father->view()->isUserInteractionEnabled());
}

TEST_F(KPUnlockBatchTest, LoggedOutUserIsOfferedLoginAndTheBatchRunsAgain) {
  check({model("1003005", KPChapterLockStatusLocked)});
  ASSERT_TRUE(sheetShowing());
  EXPECT_TRUE(_server->calls("get_chapter_buyinfo").empty());
  EXPECT_TRUE(_father->view()->isUserInteractionEnabled());

  logIn("101");
  // The login comes first, so that the batch run again by this notification finds a user. The
  // single request counted below belongs to that second run.
  foundation::NotificationCenter::defaultCenter().post(UserManager::kLoginFinishNotification, foundation::Value());
  waitForRequests();
  EXPECT_EQ(_server->calls("get_chapter_buyinfo").size(), 1u);
  EXPECT_TRUE(sheetShowing());
  EXPECT_EQ(labelText("unlockBalance"), "Zibb币余额   100");
}

}  // namespace
