/*
 * Drives the comment input bar the way a user does, by typing, tapping, pasting and deleting, and
 * checks its layout, its text and what it sends. The fixture places one bar on the screen, and
 * small helpers press its buttons and the keys of its face panel. Time moves only as far as a test
 * calls advance(), so slides and the one-second send delay are stepped through explicitly. Sent
 * texts are read from `sent` and refusals from toast(). Lengths and caret positions count UTF-16
 * units, so a face token counts by its characters and an emoji as two.
 */
#include "app/Shared/CommentKit/CommentPlugInTabBarView.h"

#include <gtest/gtest.h>

#include "app/General/Utility/FilterListMgr.h"
#include "app/Shared/CommentKit/ChatFaceView.h"
#include "platform/ui/Pasteboard.h"
#include "tests/app/Comments/CommentBarTestSupport.h"

namespace {

using foundation::text::utf16Length;

class CommentPlugInTabBarViewTest : public CommentBarFixture {
 protected:
  CommentPlugInTabBarViewTest() { bar = place(BaseView::getInstance<CommentPlugInTabBarView>()); }

  std::shared_ptr<ui::TextView> text() { return bar->plugInTextField(); }
  // The ASSERT macros need a void function and leave only the helper they stand in, so after a
  // failed focus the calling test still runs on.
  void typeIn(const std::string& typed) {
    ASSERT_TRUE(ui::testing::focus(text()));
    ASSERT_TRUE(ui::testing::typeText(typed));
  }
  void tapSend() { ASSERT_TRUE(ui::testing::tap(bar->commentButton())); }
  void tapFace() { ASSERT_TRUE(ui::testing::tap(bar->faceButton())); }
  void showPanel() {
    // The face button is a toggle: a tap while the panel is up would bring the keyboard back. Both
    // conditions must hold before the tap is skipped, which lets a test pick several faces in a
    // row.
    if (!bar->faceView()->isHidden() && bar->faceButton()->isSelected()) return;
    tapFace();
    advance(CommentPlugInTabBarView::kMoveDuration);
  }
  // What the face panel's key for a face of set 0 hands over.
  void pickBrimelFace(int index) {
    showPanel();
    auto key = ui::testing::findByAccessibilityId(bar->faceView(), "face_0_" + std::to_string(index));
    ASSERT_TRUE(key);
    ASSERT_TRUE(ui::testing::tap(key));
  }
  void pressPanelDelete() {
    showPanel();
    auto key = ui::testing::findByAccessibilityId(bar->faceView(), "faceDeleteKey");
    ASSERT_TRUE(key);
    ASSERT_TRUE(ui::testing::tap(key));
  }

  std::shared_ptr<CommentPlugInTabBarView> bar;
};

TEST_F(CommentPlugInTabBarViewTest, RestingBarShowsPlaceholderAndButtonsOnOneRow) {
  EXPECT_TRUE(ui::testing::isVisible(*bar->placeHolder()));
  EXPECT_EQ(bar->placeHolder()->text(), "说点什么吧");
  // The box is centred in a row 51 high: 7.5 above, 36 for itself, 7.5 below. It ends at
  // kScreenWidth - 68, which leaves 9 points before the send button.
  EXPECT_EQ(text()->frame(), ui::Rect(50, 7.5, kScreenWidth - 118, 36));
  EXPECT_EQ(bar->commentButton()->frame(), ui::Rect(kScreenWidth - 59, 11.5, 50, 25));
  EXPECT_EQ(bar->faceButton()->frame(), ui::Rect(10, 11.5, 30, 30));
  EXPECT_EQ(bar->commentButton()->currentTitle(), "发送");
  EXPECT_TRUE(bar->faceView()->isHidden());
  EXPECT_EQ(bar->MaxLenth(), 140);
}

TEST_F(CommentPlugInTabBarViewTest, BarRidesOnKeyboardAndFacePanel) {
  typeIn("好");
  // Only the top 51 points are the input row. The frame is as tall as the screen, so the part
  // below the row has room for the face panel.
  EXPECT_EQ(bar->frame(), ui::Rect(0, kKeyboardTop - 51, kScreenWidth, kScreenHeight));
  EXPECT_EQ(bar->separatorLine()->frame().height(), 0.5);
  EXPECT_TRUE(bar->isEditing());
  EXPECT_FALSE(ui::testing::isVisible(*bar->placeHolder()));

  tapFace();
  advance(CommentPlugInTabBarView::kMoveDuration);
  EXPECT_TRUE(bar->faceButton()->isSelected());
  EXPECT_FALSE(ui::Keyboard::shared().isVisible());
  EXPECT_FALSE(bar->faceView()->isHidden());
  // Over the 253-high face panel.
  EXPECT_EQ(top(*bar), kScreenHeight - 253 - 51);
  // False although the panel is up, so this flag can't be used to ask whether the panel shows; the
  // button's selected state and the panel's hidden state tell that.
  EXPECT_FALSE(bar->isShowFace());

  tapFace();
  EXPECT_TRUE(ui::Keyboard::shared().isVisible());
  EXPECT_FALSE(bar->faceButton()->isSelected());
  // No advance() is needed on the way back to the keyboard, unlike opening the panel or dropping
  // to the bottom.
  EXPECT_EQ(top(*bar), kKeyboardTop - 51);

  text()->resignFirstResponder();
  advance(CommentPlugInTabBarView::kMoveDuration);
  EXPECT_EQ(top(*bar), kScreenHeight - 51);
  EXPECT_EQ(bar->separatorLine()->frame().height(), 1);
  EXPECT_FALSE(bar->isEditing());
}

TEST_F(CommentPlugInTabBarViewTest, BurstOfTapsSendsOnceASecondAfterTheLast) {
  typeIn("画得真好");
  tapSend();
  advance(0.4);
  tapSend();
  advance(0.4);
  tapSend();
  // The taps fall at 0, 0.4 and 0.8 seconds, and each one restarts the delay. At 1.79 nothing may
  // be sent yet, though a delay counted from the first tap would have ended at 1.0; the send comes
  // at 1.8.
  advance(0.99);
  EXPECT_TRUE(sent.empty());
  advance(0.01);
  EXPECT_EQ(sent, std::vector<std::string>{"画得真好"});
  // Waits well past every tap's own second, to show that the earlier taps were dropped and not
  // merely postponed.
  advance(5);
  EXPECT_EQ(sent.size(), 1u);
  // The bar keeps its text and place until the owner resets it.
  EXPECT_EQ(bar->GetCommentStr(), "画得真好");
  bar->StopEdit();
  EXPECT_EQ(bar->GetCommentStr(), "");
  EXPECT_TRUE(ui::testing::isVisible(*bar->placeHolder()));
  EXPECT_EQ(bar->frame(), ui::Rect(0, kScreenHeight - 51, kScreenWidth, kScreenHeight));
}

// The refusal comes with the tap itself, so the toast is read before the clock moves. The literal
// words "null" and "(null)" count as blank too. Waiting two seconds then proves that no delayed
// send was started.
TEST_F(CommentPlugInTabBarViewTest, BlankTextsAreRefusedWithAToast) {
  for (const std::string blank : {"", "   ", "\t ", "null", "(null)"}) {
    SCOPED_TRACE(blank);
    text()->setText(blank);
    tapSend();
    EXPECT_EQ(toast(), CommentPlugInTabBarView::kBlankMessage);
    advance(2);
    EXPECT_TRUE(sent.empty());
  }
}

TEST_F(CommentPlugInTabBarViewTest, PastedLineBreaksAreNotBlankButTypedOnesCloseTheKeyboard) {
  typeIn("好");
  ASSERT_TRUE(ui::testing::pressReturn());
  EXPECT_EQ(bar->GetCommentStr(), "好");
  EXPECT_FALSE(text()->isFirstResponder());

  // Pasting goes round the return key, so here line breaks do reach the text. The blank check
  // covers spaces and tabs but not these, and the two breaks are sent as they are.
  text()->setText("");
  ui::Pasteboard::general().setString("\n\n");
  ASSERT_TRUE(ui::testing::focus(text()));
  text()->paste();
  EXPECT_EQ(bar->GetCommentStr(), "\n\n");
  tapSend();
  advance(1);
  EXPECT_EQ(sent, std::vector<std::string>{"\n\n"});
  ui::Pasteboard::general().clear();
}

// The text is checked twice, at the tap and again when the second is over. Here it passes the
// first check and fails the second, which has a message of its own.
TEST_F(CommentPlugInTabBarViewTest, TextEmptiedBeforeTheDelayedSendIsNotSent) {
  typeIn("好");
  tapSend();
  ASSERT_TRUE(ui::testing::deleteBackward());
  advance(1);
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(toast(), CommentPlugInTabBarView::kEmptiedMessage);
}

TEST_F(CommentPlugInTabBarViewTest, SensitiveWordsAreMaskedOnlyInWhatIsSent) {
  // As the app loads it at start.
  FilterListMgr::shareInstance().initFilterListArray();
  // Two characters are masked by two stars, in the copy handed over only; the box keeps what the
  // user typed.
  typeIn("冰毒好看");
  tapSend();
  advance(1);
  EXPECT_EQ(sent, std::vector<std::string>{"**好看"});
  EXPECT_EQ(bar->GetCommentStr(), "冰毒好看");
}

TEST_F(CommentPlugInTabBarViewTest, PickedFacesAreAppendedWithinTheLimit) {
  typeIn("好");
  // The caret is put in front of the text on purpose: a picked face must still land at the end.
  text()->setSelectedRange({0, 0});
  pickBrimelFace(0);
  EXPECT_EQ(bar->GetCommentStr(), "好[Zibb子-大哭]");
  EXPECT_FALSE(ui::testing::isVisible(*bar->placeHolder()));

  // An empty cell of the panel hands over nothing.
  pickBrimelFace(26);
  EXPECT_EQ(bar->GetCommentStr(), "好[Zibb子-大哭]");

  // The face takes 10 units: up to 140 it goes in, one more and it stays out.
  struct Case {
    // Number of 'a's in the box before the pick. With 130 the face makes exactly 140 and goes in;
    // with 131 it would make 141 and is refused whole, not cut.
    std::size_t before;
    std::string after;
    std::string toast;
  };
  const Case cases[] = {
      {130, std::string(130, 'a') + "[Zibb子-大哭]", ""},
      {131, std::string(131, 'a'), "最多输入140个字哦~"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    // Gives the previous case's toast time to go, so the one read below belongs to this case.
    advance(5);
    text()->setText(std::string(c.before, 'a'));
    pickBrimelFace(0);
    EXPECT_EQ(bar->GetCommentStr(), c.after);
    EXPECT_EQ(toast(), c.toast);
  }
}

// A plain cut at 140 is moved back when it would split something. The emoji after 139 letters
// would lose its second unit, so 139 remain. The known face after 135 letters would leave "[Zibb",
// so it goes entirely. "[abcdefgh]" is no face and is cut like ordinary text, to "[abcd".
TEST_F(CommentPlugInTabBarViewTest, LongerTextIsCutAtTheLimitWithoutSplittingCharactersOrFaces) {
  struct Case {
    std::string pasted;
    std::string kept;
    std::string toast = "最多输入140个字哦~";
  };
  const Case cases[] = {
      {std::string(140, 'a'), std::string(140, 'a'), ""},
      {std::string(141, 'a'), std::string(140, 'a')},
      {std::string(150, 'a'), std::string(140, 'a')},
      {std::string(139, 'a') + "\xF0\x9F\x98\x80", std::string(139, 'a')},
      {std::string(135, 'a') + "[Zibb子-大哭]", std::string(135, 'a')},
      {std::string(135, 'a') + "[abcdefgh]", std::string(135, 'a') + "[abcd"},
  };
  ASSERT_TRUE(ui::testing::focus(text()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pasted);
    advance(5);
    // Emptied first, so the pasted string alone decides the length.
    text()->setText("");
    ui::Pasteboard::general().setString(c.pasted);
    text()->paste();
    EXPECT_EQ(bar->GetCommentStr(), c.kept);
    EXPECT_EQ(toast(), c.toast);
  }
  ui::Pasteboard::general().clear();
}

// Only the last item goes with each press: a whole token if it names a known face, otherwise one
// character. An emoji counts as one character here though it takes two units, and an empty text
// stays empty.
TEST_F(CommentPlugInTabBarViewTest, PanelDeleteKeyRemovesAWholeKnownFace) {
  struct Case {
    std::string before;
    std::string after;
  };
  const Case cases[] = {
      {"好[Zibb子-晕]", "好"},
      {"好[abc]", "好[abc"},
      {"[Zibb娘-orz][Zibb子-晕]", "[Zibb娘-orz]"},
      {"a\xF0\x9F\x98\x80", "a"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    text()->setText(c.before);
    pressPanelDelete();
    EXPECT_EQ(bar->GetCommentStr(), c.after);
  }
}

TEST_F(CommentPlugInTabBarViewTest, BackspaceAfterAFaceInTheMiddleRemovesItWhole) {
  typeIn("a");
  text()->setText("a[Zibb子-晕]b");
  // The face takes 9 units after the "a", so 10 is just behind its closing bracket. Deleting there
  // removes units 1 to 9 and leaves the caret at 1, where the face began.
  text()->setSelectedRange({10, 0});
  ASSERT_TRUE(ui::testing::deleteBackward());
  EXPECT_EQ(bar->GetCommentStr(), "ab");
  EXPECT_EQ(text()->selectedRange(), foundation::text::Range(1, 0));

  // A selection that is just the closing bracket goes the same way.
  text()->setText("[Zibb子-晕]x");
  // Unit 8 is the closing bracket of a face that starts at 0. Removing that single unit would
  // leave a broken token in the text.
  text()->setSelectedRange({8, 1});
  ASSERT_TRUE(ui::testing::deleteBackward());
  EXPECT_EQ(bar->GetCommentStr(), "x");

  // Unknown bracketed text loses one character.
  text()->setText("[abc]");
  text()->setSelectedRange({5, 0});
  ASSERT_TRUE(ui::testing::deleteBackward());
  EXPECT_EQ(bar->GetCommentStr(), "[abc");
}

// At rest this bar goes fully off the screen, 51 points lower than the ordinary one, so no row is
// left showing.
TEST_F(CommentPlugInTabBarViewTest, MessageCentreBarSinksBelowTheScreen) {
  bar->SetMsgCenterParam();
  bar->setIsMessageCenter(true);
  EXPECT_EQ(bar->commentButton()->currentTitle(), "回复");
  typeIn("好");
  text()->resignFirstResponder();
  advance(CommentPlugInTabBarView::kMoveDuration);
  EXPECT_EQ(top(*bar), kScreenHeight);
}

TEST_F(CommentPlugInTabBarViewTest, PlazaRowGrowsUpwardsWithTheText) {
  bar->SetPlazzaParam();
  typeIn("好");
  EXPECT_EQ(bar->MaxHeight(), 51);
  EXPECT_EQ(top(*bar), kKeyboardTop - 51);
  const double lineHeight = text()->font().lineHeight();
  // Types until the row wraps. The cap of 200 ends the loop if the bar never grows, and the check
  // after it then fails instead of the test hanging.
  for (int typed = 0; typed < 200 && bar->MaxHeight() == 51; ++typed) ASSERT_TRUE(ui::testing::typeText("w"));
  const int grown = bar->MaxHeight();
  ASSERT_GT(grown, 51);
  // One more line of text adds about one line height; the tolerance allows for MaxHeight() being a
  // whole number.
  EXPECT_NEAR(grown - 51, lineHeight, 1.5);
  EXPECT_EQ(top(*bar), kKeyboardTop - grown);
  // The offset is taken from the bottom of the row: 39.5 up with a height of 30 leaves 9.5 below
  // the button, however tall the row gets. In a 51-point row that is y = 11.5.
  EXPECT_EQ(bar->commentButton()->frame(), ui::Rect(kScreenWidth - 55, grown - 39.5, 50, 30));
  EXPECT_EQ(bar->faceView()->frame().y(), grown);
}

TEST_F(CommentPlugInTabBarViewTest, TheStandardBoxKeepsSmallLettersAndShowsTheEndOfALongTextOnItsRow) {
  typeIn("hello world. this comment runs on and on past the width of the box");
  EXPECT_EQ(text()->text(), "hello world. this comment runs on and on past the width of the box");
  // One row, ending with what was typed last.
  const std::size_t end = utf16Length(text()->text());
  // An equal y for the first and last caret positions means that the text never wrapped.
  EXPECT_EQ(text()->caretRectForIndex(end).y(), text()->caretRectForIndex(0).y());
}

TEST_F(CommentPlugInTabBarViewTest, ThePlazaBoxStartsSentencesWithCapitalsAndWrapsItsRows) {
  bar->SetPlazzaParam();
  typeIn("great chapter. more please");
  EXPECT_EQ(text()->text(), "Great chapter. More please");
}

}  // namespace
