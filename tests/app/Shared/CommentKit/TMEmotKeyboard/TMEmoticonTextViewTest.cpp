/*
 * Plays through the comment sheet in a window: a panel with a text view that rides on the
 * keyboard, a button that swaps the system keyboard for the emoticon pages, and toggles for
 * sharing. Picks reach the text through the emoticon keyboard's delegate, and emoticonsText()
 * reads them back as tokens. Swapping gives up focus and takes it back after a delay, so the tests
 * advance the clock by kRefocusDelay before they look, and by the keyboard's animation time when
 * they check where the panel or the pages stand.
 */
#include "app/Shared/CommentKit/TMEmotKeyboard/TMEmoticonTextView.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/General/Views/ShareTestSupport.h"
#include "app/Shared/CommentKit/TMEmotKeyboard/CFRTTextView.h"
#include "app/Shared/CommentKit/TMEmotKeyboard/TMEmotKeyboard.h"
#include "app/Shared/CommentKit/TMEmotKeyboard/TMEmoticonView.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/InputViewWindow.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/WindowCompositor.h"
#include "platform/ui/testing/DrawnParts.h"
#include "platform/ui/testing/HudDriver.h"
#include "platform/ui/testing/Snapshot.h"
#include "platform/ui/testing/Typing.h"
#include "testing/ScreenExpectations.h"
#include "tests/app/Comments/TMEmotKeyboard/EmoticonTestSupport.h"

namespace {

class TMEmoticonTextViewTest : public ShareFixture {
 protected:
  // The sheet joins the window before its text view takes focus, and it does so for every test
  // here. A test can therefore type at once, and the panel starts out raised above the keyboard.
  TMEmoticonTextViewTest() {
    service().setHoldsPosts(true);
    sheet = TMEmoticonTextView::initWithFrame({0, 0, 375, 667});
    sheet->textView()->setPlaceholder("说点什么吧");
    sheet->titleLabel()->setText("发表评论");
    sheet->whatToCommentLabel()->setText("第3话");
    window->addSubview(sheet);
    sheet->textView()->becomeFirstResponder();
  }

  // The sheet fills the window from its origin, so this value can be compared with window heights
  // such as 667.
  double panelBottom() { return sheet->bgView()->frame().maxY(); }
  // A visible view of the emoticon keyboard on the screen whose id starts with prefix.
  std::shared_ptr<ui::View> shownKey(const std::string& prefix) {
    // The emoticon pages are shown in the keyboard's own window, not under the sheet. A missing or
    // hidden window gives null, which is how the tests check that the pages are gone.
    auto host = ui::Keyboard::shared().inputViewWindow();
    if (!host || !host->isVisible()) return nullptr;
    return ui::testing::findView(host, [&](const ui::View& view) {
      return view.accessibilityIdentifier().starts_with(prefix) && ui::testing::isVisible(view);
    });
  }

  std::shared_ptr<TMEmoticonTextView> sheet;
};

TEST_F(TMEmoticonTextViewTest, PanelRidesOnTheKeyboard) {
  EXPECT_EQ(sheet->bgView()->frame().height(), 150);
  EXPECT_EQ(panelBottom(), 667 - ui::Keyboard::kPhoneHeight);
  sheet->textView()->resignFirstResponder();
  // The panel moves along with the keyboard's animation, so its end position is read after that
  // time has passed.
  advance(ui::Keyboard::kAnimationDuration);
  EXPECT_EQ(panelBottom(), 667);
  sheet->textView()->becomeFirstResponder();
  advance(ui::Keyboard::kAnimationDuration);
  EXPECT_EQ(panelBottom(), 667 - ui::Keyboard::kPhoneHeight);
}

TEST_F(TMEmoticonTextViewTest, EmoticonButtonSwapsTheKeyboardAndPicksGoToTheText) {
  ASSERT_TRUE(ui::testing::tap(sheet->emoticonButton()));
  EXPECT_TRUE(sheet->emoticonButton()->isSelected());
  // Focus is dropped at the tap and comes back after the delay, this time with the emoticon
  // keyboard as the input view.
  EXPECT_FALSE(sheet->textView()->isFirstResponder());
  advance(TMEmoticonTextView::kRefocusDelay);
  EXPECT_TRUE(sheet->textView()->isFirstResponder());
  ASSERT_TRUE(sheet->emoticonKeyboard());
  EXPECT_EQ(sheet->textView()->activeInputView(), sheet->emoticonKeyboard());

  auto emoticon = emoticontest::pictureEmoticon(0);
  ASSERT_TRUE(emoticon);
  ASSERT_TRUE(ui::testing::typeText("好"));
  // What a keyboard page reports when the emoticon and the delete key are tapped.
  auto page = TMEmoticonView::initWithFrame({}, 3, 7);
  sheet->emoticonKeyboard()->delegate()->emoticonViewDidSelectEmoticon(*page, emoticon);
  EXPECT_EQ(sheet->emoticonsText(), "好" + emoticon->chs);
  // One delete takes away the whole emoticon and leaves the typed character before it.
  sheet->emoticonKeyboard()->delegate()->emoticonViewDidSelectDelete(*page);
  EXPECT_EQ(sheet->emoticonsText(), "好");

  ASSERT_TRUE(ui::testing::tap(sheet->emoticonButton()));
  advance(TMEmoticonTextView::kRefocusDelay);
  EXPECT_FALSE(sheet->emoticonButton()->isSelected());
  // No input view of its own means that the text view is back on the system keyboard.
  EXPECT_FALSE(sheet->textView()->activeInputView());
  EXPECT_TRUE(sheet->textView()->isFirstResponder());
}

// What the user meets: the button brings up the face pages where the
// keyboard was, the panel stands on them, a tapped face goes into the text as
// its picture, and the button brings the keyboard back.
TEST_F(TMEmoticonTextViewTest, TheEmoticonButtonShowsTheFacePagesAndTheKeyboardComesBack) {
  // Lets the keyboard that was raised in the constructor finish its animation before the swap
  // starts.
  advance(ui::Keyboard::kAnimationDuration);
  ASSERT_TRUE(ui::testing::typeText("好"));
  ASSERT_TRUE(ui::testing::tap(sheet->emoticonButton()));
  // The two waits follow one another: first the delay until focus returns, then the animation that
  // brings the pages up.
  advance(TMEmoticonTextView::kRefocusDelay + ui::Keyboard::kAnimationDuration);
  auto keyboard = sheet->emoticonKeyboard();
  ASSERT_TRUE(keyboard);
  EXPECT_EQ(ui::Keyboard::shared().inputView(), keyboard);
  EXPECT_EQ(panelBottom(), 667 - keyboard->frame().height()) << "the panel stands on the face pages";
  EXPECT_EQ(keyboard->convertRect(keyboard->bounds(), nullptr),
            ui::Rect(0, 667 - keyboard->frame().height(), 375, keyboard->frame().height()));
  // The delete key's id starts with "emoticonDeleteKey", which does not match this prefix, so the
  // view found is a face.
  auto face = std::dynamic_pointer_cast<ui::ImageView>(shownKey("emoticonKey"));
  ASSERT_TRUE(face) << "no face shows";
  EXPECT_TRUE(testsupport::seesPicture(face));
  EXPECT_TRUE(testsupport::screenLooksRight());
  const auto path = foundation::Sandbox::temporaryDirectory() / "comment-sheet-faces.png";
  std::filesystem::create_directories(path.parent_path());
  // Renders all windows together, because the face pages and the sheet are in different ones.
  auto screen = ui::WindowCompositor::shared().renderFrame();
  ASSERT_TRUE(screen && screen->writePNG(path));
  ui::testing::keepScreenshot(path, "comments-emoticon-keyboard.png");

  // The id is the prefix followed by the emoticon's token, so cutting off the prefix gives the
  // text that the tap should add.
  const std::string chs = face->accessibilityIdentifier().substr(std::string("emoticonKey").size());
  ASSERT_TRUE(ui::testing::tap(face));
  EXPECT_EQ(sheet->emoticonsText(), "好" + chs);
  EXPECT_EQ(sheet->textView()->attributedText().attachments().size(), 1u) << "the face shows as its picture";
  ASSERT_TRUE(ui::testing::tap(shownKey("emoticonDeleteKey")));
  EXPECT_EQ(sheet->emoticonsText(), "好");
  // Puts the face back after the delete, so the check below can show that it survives the swap and
  // that typing goes on behind it.
  ASSERT_TRUE(ui::testing::tap(face));

  ASSERT_TRUE(ui::testing::tap(sheet->emoticonButton()));
  advance(TMEmoticonTextView::kRefocusDelay + ui::Keyboard::kAnimationDuration);
  EXPECT_FALSE(sheet->emoticonButton()->isSelected());
  EXPECT_EQ(ui::Keyboard::shared().inputView(), nullptr);
  EXPECT_FALSE(shownKey("emoticonKey"));
  EXPECT_TRUE(ui::Keyboard::shared().isVisible());
  EXPECT_EQ(panelBottom(), 667 - ui::Keyboard::kPhoneHeight);
  ASSERT_TRUE(ui::testing::typeText("!"));
  EXPECT_EQ(sheet->emoticonsText(), "好" + chs + "!");

  ASSERT_TRUE(ui::testing::tap(sheet->closeButton()));
  EXPECT_FALSE(ui::Keyboard::shared().isVisible());
  EXPECT_FALSE(shownKey("emoticonKey"));
}

// The keys and tabs of the emoticon keyboard are reached by their ids, as a
// script reaches them.
TEST_F(TMEmoticonTextViewTest, KeysAndTabsAreTappedByTheirIds) {
  ASSERT_TRUE(ui::testing::tap(sheet->emoticonButton()));
  advance(TMEmoticonTextView::kRefocusDelay);
  auto keyboard = sheet->emoticonKeyboard();
  ASSERT_TRUE(keyboard);
  // Searches inside the emoticon keyboard alone and skips keys that cannot be seen, such as those
  // on pages scrolled out of view.
  auto visibleWithPrefix = [&](const std::string& prefix) {
    return ui::testing::findView(keyboard, [&](const ui::View& view) {
      return view.accessibilityIdentifier().starts_with(prefix) && ui::testing::isVisible(view);
    });
  };
  auto key = visibleWithPrefix("emoticonKey");
  ASSERT_TRUE(key);
  const std::string chs = key->accessibilityIdentifier().substr(std::string("emoticonKey").size());
  ASSERT_TRUE(ui::testing::tap(key));
  EXPECT_EQ(sheet->emoticonsText(), chs);
  ASSERT_TRUE(ui::testing::tap(visibleWithPrefix("emoticonDeleteKey")));
  EXPECT_EQ(sheet->emoticonsText(), "");

  // Tab ids count from 0, so this is the second package.
  auto secondTab = ui::testing::findByAccessibilityId(keyboard, "emoticonTab1");
  ASSERT_TRUE(secondTab);
  ASSERT_TRUE(ui::testing::tap(secondTab));
  // Gives the jump to the other package time to finish; until then a key of the first package
  // could still be the one found.
  advance(1);
  auto other = visibleWithPrefix("emoticonKey");
  ASSERT_TRUE(other);
  // The first visible key now belongs to another package, which shows that the pages moved and not
  // just the tab.
  EXPECT_NE(other->accessibilityIdentifier(), key->accessibilityIdentifier());
}

TEST_F(TMEmoticonTextViewTest, TapsAboveThePanelCloseTheSheet) {
  // Taps on the title and at 60 points below the panel's top edge are inside the panel and leave
  // the sheet open. The tap 10 points above that edge closes it.
  ASSERT_TRUE(ui::testing::tap(sheet->titleLabel()));
  ASSERT_TRUE(ui::testing::tapAt(window, {20, sheet->bgView()->frame().y() + 60}));
  EXPECT_TRUE(sheet->superview());
  ASSERT_TRUE(ui::testing::tapAt(window, {187, sheet->bgView()->frame().y() - 10}));
  EXPECT_FALSE(sheet->superview());
  // Closing also gives up the text view, so the accessor returns null from then on and must not be
  // dereferenced.
  EXPECT_FALSE(sheet->textView());
}

TEST_F(TMEmoticonTextViewTest, CloseButtonDismisses) {
  ASSERT_TRUE(ui::testing::tap(sheet->closeButton()));
  EXPECT_FALSE(sheet->superview());
  EXPECT_FALSE(ui::Keyboard::shared().isVisible());
}

TEST_F(TMEmoticonTextViewTest, ReplyLookHidesTheEmoticonButtonAndTheShareRow) {
  // Read before anything is hidden, as the height to compare with. Once the emoticon button and
  // the share row are gone, the text view is 100 high.
  const double withButton = sheet->textView()->frame().height();
  sheet->emoticonBtnHidden(true);
  sheet->hiddenShareButton();
  EXPECT_GT(sheet->textView()->frame().height(), withButton);
  EXPECT_EQ(sheet->textView()->frame().height(), 100);
  EXPECT_FALSE(ui::testing::isVisible(*sheet->sinaButton()));
  EXPECT_FALSE(ui::testing::isVisible(*sheet->shareTitleLabel()));
}

TEST_F(TMEmoticonTextViewTest, LogoStandsOnThePanel) {
  const ui::Rect logo = sheet->logoImageView()->convertRect(sheet->logoImageView()->bounds(), sheet.get());
  EXPECT_NEAR(logo.width(), 101, 0.2);
  EXPECT_NEAR(logo.height(), 72, 0.2);
  // The logo reaches 4 points below the panel's top edge, so it overlaps the panel a little
  // instead of ending right on it.
  EXPECT_EQ(logo.maxY(), sheet->bgView()->frame().y() + 4);
  EXPECT_EQ(logo.center().x, 187.5);
  // The mascot is sharp: drawn from at least as many pixels as it covers on
  // a screen of two pixels a point, even one 414 points wide.
  const auto drawn = ui::testing::drawnPicture(*sheet->logoImageView());
  ASSERT_TRUE(drawn);
  // The design is 375 points wide and grows by 414 / 375 = 1.104. A picture drawn 101 points wide
  // then needs about 101 x 2 x 1.104 = 223 pixels.
  const double widest = 414.0 / 375;
  EXPECT_GE(drawn->image->pixelWidth(), drawn->rect.width() * 2 * widest);
  EXPECT_GE(drawn->image->pixelHeight(), drawn->rect.height() * 2 * widest);
}

TEST_F(TMEmoticonTextViewTest, ToggledPlatformsChooseTheShare) {
  ASSERT_TRUE(ui::testing::tap(sheet->sinaButton()));
  ASSERT_TRUE(ui::testing::tap(sheet->weChatFriendButton()));
  // Two taps switch this toggle on and off again, leaving Sina and WeChat Moments selected.
  ASSERT_TRUE(ui::testing::tap(sheet->qqZoneButton()));
  ASSERT_TRUE(ui::testing::tap(sheet->qqZoneButton()));
  EXPECT_TRUE(sheet->sinaButton()->isSelected());
  EXPECT_FALSE(sheet->qqZoneButton()->isSelected());
  sheet->showViewController = rootController;
  sheet->title = "海贼";
  sheet->commentShare();
  // Although Sina is on as well, the message names WeChat Moments.
  EXPECT_EQ(ui::testing::hudText(window), "正在分享到微信朋友圈");
}

TEST_F(TMEmoticonTextViewTest, NoToggleSharesNothing) {
  // With no toggle on, the call shows no message.
  sheet->commentShare();
  EXPECT_EQ(ui::testing::hudText(window), "");
}

TEST_F(TMEmoticonTextViewTest, CommentWithEmoticonsIsWrittenForALook) {
  ASSERT_TRUE(ui::testing::typeText("这话太好笑了"));
  for (std::size_t i = 0; i < 3; ++i) {
    // An emoticon that is not available is skipped, so the picture is still written with those
    // that are.
    if (auto emoticon = emoticontest::pictureEmoticon(i)) sheet->textView()->insertEmoticon(*emoticon);
  }
  ASSERT_TRUE(ui::testing::typeText("哈哈"));
  const auto path = foundation::Sandbox::temporaryDirectory() / "comment-sheet.png";
  std::filesystem::create_directories(path.parent_path());
  ASSERT_TRUE(ui::testing::renderWindowToPNG(window, path));
  EXPECT_TRUE(testsupport::screenLooksRight());
  // Looks for a part of the text, since the emoticons and more typed characters follow it in the
  // same view.
  EXPECT_TRUE(testsupport::seesText("这话太好笑了", ui::testing::TextMatch::contains));
  ui::testing::keepScreenshot(path, "comments-emoticon-sheet.png");
}

}  // namespace
