// The vertical reader's actions that no control of its own calls, driven
// against the stand-in servers: grading, a recommended comic, an advert
// picture and a failed collect.
#include <gtest/gtest.h>

#include "app/BOOK/BookDetail/BookDetailViewController.h"
#include "app/BOOK/BookDetail/VerticalComic/TMBookDetailViewController.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/My/KPLoginViewController.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/testing/HudDriver.h"
#include "tests/app/BOOK/VertComicReadingViewController/VertReaderTestSupport.h"

namespace {

using foundation::Value;
using vertreadertest::kVerticalBook;
using vertreadertest::VertReaderFixture;

// Calls the reader's action methods directly and judges them by what can be observed: the request
// the server recorded, the screen on top of the navigation stack, the HUD's text or a button's
// state. Tests begin with openReader, which loads the first chapter of the vertical book. Where an
// action pushes a screen, the test lets it settle, looks at the top and pops back, so that the
// next action starts with the reader on top again.
class VertComicReadingActionsTest : public VertReaderFixture {
 protected:
  std::string chapterID(const std::string& bookID, std::size_t index) const {
    return book(bookID).chapters[index].id;
  }
  void openReader() {
    openVertical(kVerticalBook, chapterID(kVerticalBook, 0));
    // A failed ASSERT leaves this helper but not the test that called it, which then carries on
    // with a reader that has not loaded.
    ASSERT_TRUE(waitForChapter(chapterID(kVerticalBook, 0)));
  }
  // The tag carries the number of stars: a button tagged 4 makes submitBtnClicked send star=4.
  std::shared_ptr<ui::Button> gradeButton(long stars) {
    auto button = ui::Button::create({0, 0, 40, 40});
    button->setTag(stars);
    _vert->view()->addSubview(button);
    return button;
  }
  bool toasts(const std::string& text) { return ui::testing::isHUDShowingText(_window, text); }
};

TEST_F(VertComicReadingActionsTest, GradingNeedsALoginThenSendsTheStarsOnce) {
  openReader();
  auto button = gradeButton(4);
  // Logged out, the press must send nothing and bring up the login screen instead.
  _vert->submitBtnClicked(*button);
  settle();
  EXPECT_TRUE(_server->calls("grade_book.php").empty());
  EXPECT_TRUE(std::dynamic_pointer_cast<KPLoginViewController>(_navigation->topViewController()));
  _navigation->popViewController(false);

  logIn("101");
  // The request's device parameter is taken from this default, so a known value is stored before
  // the second press.
  foundation::UserDefaults::standardUserDefaults().setString("key_My_UUID", "device-7");
  _vert->submitBtnClicked(*button);
  // The grey is expected as soon as the call returns, while the loss of interaction is waited for,
  // as it may come later. Once interaction is off, touches can no longer grade with this button.
  EXPECT_EQ(button->backgroundColor(), UIColorUtilitys::changeColorToRGB("d1d1d1"));
  ASSERT_TRUE(waitFor([&] { return !button->isUserInteractionEnabled(); }));
  const auto call = _server->lastCall("grade_book.php");
  EXPECT_EQ(call.method, "POST");
  EXPECT_EQ(call.parameter("star"), "4");
  EXPECT_EQ(call.parameter("bid"), kVerticalBook);
  EXPECT_EQ(call.parameter("userid"), "101");
  EXPECT_EQ(call.parameter("device"), "device-7");
  EXPECT_TRUE(toasts("打分成功"));
}

TEST_F(VertComicReadingActionsTest, GradingOfflineOnlySaysSo) {
  openReader();
  logIn("101");
  // Set after the reader has loaded its chapter from the server and after the login, so that being
  // offline is what stops the request, not a missing user.
  net::Reachability::shared()->setOverrideStatus(net::Reachability::NotReachable);
  auto button = gradeButton(5);
  _vert->submitBtnClicked(*button);
  EXPECT_TRUE(toasts("网络连接失败，请检查网络设置"));
  // The button stays usable, so the reader can grade again once the network is back.
  EXPECT_TRUE(button->isUserInteractionEnabled());
  EXPECT_TRUE(_server->calls("grade_book.php").empty());
}

TEST_F(VertComicReadingActionsTest, ARecommendedComicOpensTheDetailPageOfItsKind) {
  openReader();
  // A view_type of "0" must lead to BookDetailViewController and "1" to
  // TMBookDetailViewController. Both casts are checked on each pass, so a page that matched both
  // types would fail.
  for (const auto& [viewType, vertical] : std::vector<std::pair<std::string, bool>>{{"0", false}, {"1", true}}) {
    _vert->commandComicClicked(Value{{"bookid", "1002"}, {"title", "推荐"}, {"updatetime", "1700000000"}, {"view_type", viewType}});
    settle();
    auto top = _navigation->topViewController();
    EXPECT_EQ(std::dynamic_pointer_cast<TMBookDetailViewController>(top) != nullptr, vertical) << viewType;
    EXPECT_EQ(std::dynamic_pointer_cast<BookDetailViewController>(top) != nullptr, !vertical) << viewType;
    // Both pages share this base, so the title and id handed over can be checked in the same way
    // for either kind.
    auto detail = std::dynamic_pointer_cast<KPBaseBookDetailViewController>(top);
    ASSERT_TRUE(detail);
    EXPECT_EQ(foundation::stringValue(detail->basicInfoDic(), "title"), "推荐");
    EXPECT_EQ(foundation::stringValue(detail->basicInfoDic(), "bookid"), "1002");
    _navigation->popViewController(false);
    settle();
  }
}

TEST_F(VertComicReadingActionsTest, AnAdvertPictureOpensWhatItNames) {
  openReader();
  auto picture = ui::View::create({0, 0, 100, 50});
  auto tapRecognizer = ui::TapGestureRecognizer::create(
      [this](ui::GestureRecognizer& recognizer) { _vert->advertisementImageViewClicked(recognizer); });
  // The handler receives just the recognizer and reaches the advert through the view it is
  // attached to, so this must come before the calls below.
  picture->addGestureRecognizer(tapRecognizer);
  _vert->view()->addSubview(picture);

  // The advert's data travels in the picture's userInfo, which is replaced before each call. Type
  // "2" opens the ordinary detail page.
  picture->userInfo() = Value{{"id", "9"}, {"title", "新作"}, {"type", "2"}, {"value", "1003"}};
  _vert->advertisementImageViewClicked(*tapRecognizer);
  settle();
  EXPECT_TRUE(std::dynamic_pointer_cast<BookDetailViewController>(_navigation->topViewController()));
  _navigation->popViewController(false);
  settle();

  // Type "4" takes its book from the screen's own advert.
  _vert->setAdvertisementDict(Value{{"value", "1008"}});
  // The ids differ, 1003 on the picture and 1008 on the screen, so the bookId check below shows
  // which one was used.
  picture->userInfo() = Value{{"id", "9"}, {"title", "新作"}, {"type", "4"}, {"value", "1003"}};
  _vert->advertisementImageViewClicked(*tapRecognizer);
  settle();
  auto vertical = std::dynamic_pointer_cast<TMBookDetailViewController>(_navigation->topViewController());
  ASSERT_TRUE(vertical);
  EXPECT_EQ(foundation::stringValue(vertical->bookId()), "1008");
  _navigation->popViewController(false);
  settle();

  // An unknown type opens nothing.
  picture->userInfo() = Value{{"type", "9"}, {"value", "1003"}};
  _vert->advertisementImageViewClicked(*tapRecognizer);
  settle();
  // This works because the earlier detail pages were popped; one left behind would be on top
  // instead of the reader.
  EXPECT_EQ(_navigation->topViewController(), _vert);
}

TEST_F(VertComicReadingActionsTest, AFailedCollectDeselectsTheCollectButton) {
  openReader();
  // The bars are brought up first because the collect button is reached through the bottom bar.
  tapMiddle();
  finishBars();
  auto collect = _vert->bottomBar()->collectionBtn();
  // Selected by hand, as after a press, so that the failure handler has something to undo. No
  // request is made; the handler is called directly.
  collect->setSelected(true);
  _vert->collectFailue();
  EXPECT_FALSE(collect->isSelected());
}

}  // namespace
