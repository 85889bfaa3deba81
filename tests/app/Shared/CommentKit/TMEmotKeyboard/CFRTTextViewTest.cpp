/*
 * Exercises a text view that shows emoticons as pictures but hands its text out with their
 * bracketed tokens. In the attributed text a picture is one character, and emoticonsText() puts
 * the token back in its place. Copy and cut write that token form to the pasteboard, and paste
 * turns known tokens into pictures again. Ranges and carets therefore count a picture as 1,
 * however long its token is.
 */
#include "app/Shared/CommentKit/TMEmotKeyboard/CFRTTextView.h"

#include <gtest/gtest.h>

#include "app/General/Views/ViewsTestSupport.h"
#include "platform/graphics/TextAttachment.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/testing/Typing.h"
#include "tests/app/Comments/TMEmotKeyboard/EmoticonTestSupport.h"

namespace {

using foundation::text::Range;

class RecordingTextDelegate : public ui::TextViewDelegate {
 public:
  void textViewDidChange(ui::TextView& /*textView*/) override { ++changes; }
  int changes = 0;
};

class CFRTTextViewTest : public AppWindowFixture {
 protected:
  // The delegate has a default member initializer, so it already exists when this body runs. The
  // general pasteboard outlives a test, which is why it is emptied here and again in the
  // destructor.
  CFRTTextViewTest() {
    textView = CFRTTextView::create({10, 100, 355, 100});
    textView->setFont(graphics::Font::systemFont(16));
    textView->setDelegate(delegate);
    rootController->view()->addSubview(textView);
    first = emoticontest::pictureEmoticon(0);
    second = emoticontest::pictureEmoticon(1);
    ui::Pasteboard::general().clear();
  }
  ~CFRTTextViewTest() override { ui::Pasteboard::general().clear(); }

  // The tests dereference both emoticons. Fatal assertions cannot be used in a constructor, and
  // one that fails here keeps the test body from running.
  void SetUp() override {
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
  }
  std::size_t pictureCount() const { return textView->attributedText().attachments().size(); }
  // Reads the first attachment, so the text must hold at least one picture.
  foundation::Size pictureSize() const { return textView->attributedText().attachments().front().second->size(); }

  std::shared_ptr<CFRTTextView> textView;
  std::shared_ptr<RecordingTextDelegate> delegate = std::make_shared<RecordingTextDelegate>();
  std::shared_ptr<TMEmoticon> first;
  std::shared_ptr<TMEmoticon> second;
};

TEST_F(CFRTTextViewTest, PictureGoesAtTheCaretAndReadsBackAsItsToken) {
  textView->setText("ab");
  // Caret 1 lies between the letters: the picture becomes character 1, "b" moves to 2 and the
  // caret ends at 2. The single change counted is the insertion; setText reports none.
  textView->setSelectedRange({1, 0});
  textView->insertEmoticon(*first);
  EXPECT_EQ(textView->attributedText().length(), 3u);
  EXPECT_EQ(pictureCount(), 1u);
  EXPECT_EQ(textView->attributedText().attachments().front().first, 1u);
  EXPECT_EQ(textView->selectedRange(), Range(2, 0));
  EXPECT_EQ(textView->emoticonsText(), "a" + first->chs + "b");
  EXPECT_EQ(delegate->changes, 1);

  // The range covers both letters and the picture, and the new picture replaces all three
  // characters.
  textView->setSelectedRange({0, 3});
  textView->insertEmoticon(*second);
  EXPECT_EQ(textView->attributedText().length(), 1u);
  EXPECT_EQ(textView->emoticonsText(), second->chs);
}

TEST_F(CFRTTextViewTest, CodeEmoticonsAreTypedAndPicturelessOnesIgnored) {
  ASSERT_TRUE(ui::testing::focus(textView));
  // An emoticon with a code goes in as that code, not as its chs and not as a picture. One with
  // neither a code nor a picture leaves the text alone.
  auto coded = TMEmoticon::initWithID("test", foundation::Value{{"chs", "[笑]"}, {"code", "哈哈"}});
  textView->insertEmoticon(*coded);
  EXPECT_EQ(textView->emoticonsText(), "哈哈");
  EXPECT_EQ(pictureCount(), 0u);
  auto bare = TMEmoticon::initWithID("test", foundation::Value{{"chs", "[空]"}});
  textView->insertEmoticon(*bare);
  EXPECT_EQ(textView->emoticonsText(), "哈哈");
}

TEST_F(CFRTTextViewTest, PictureSideIsTheLineHeightButNeverBelowFifteen) {
  for (double pointSize : {6.0, 9.0, 16.0, 20.0}) {
    SCOPED_TRACE(pointSize);
    const graphics::Font font = graphics::Font::systemFont(pointSize);
    textView->setFont(font);
    // Clears the picture of the previous size, since pictureSize() looks at the first one.
    textView->setText("");
    textView->insertEmoticon(*first);
    // The fallback is 16, not the limit itself: a line height of 14.9 gives a side of 16, while 15
    // stays 15.
    const double expected = font.lineHeight() < 15 ? 16 : font.lineHeight();
    EXPECT_EQ(pictureSize(), foundation::Size(expected, expected));
  }
}

TEST_F(CFRTTextViewTest, CopyAndCutCarryTheTokenForm) {
  textView->setText("xy");
  textView->setSelectedRange({1, 0});
  textView->insertEmoticon(*first);
  textView->insertEmoticon(*second);
  const std::string whole = "x" + first->chs + second->chs + "y";
  ASSERT_EQ(textView->emoticonsText(), whole);

  // Three characters: the "x" and the two pictures. Copying leaves the selection in place, so
  // cut() below works on the same range.
  textView->setSelectedRange({0, 3});
  textView->copy();
  EXPECT_EQ(ui::Pasteboard::general().string(), "x" + first->chs + second->chs);
  EXPECT_EQ(textView->emoticonsText(), whole);

  textView->cut();
  EXPECT_EQ(ui::Pasteboard::general().string(), "x" + first->chs + second->chs);
  EXPECT_EQ(textView->emoticonsText(), "y");
}

TEST_F(CFRTTextViewTest, PastedTokensShowAsPicturesAgain) {
  ui::Pasteboard::general().setString("好" + first->chs + "[不认识]" + "[");
  textView->paste();
  // Only the known token becomes a picture; the unknown name and the unclosed bracket stay as
  // typed.
  EXPECT_EQ(pictureCount(), 1u);
  EXPECT_EQ(textView->emoticonsText(), "好" + first->chs + "[不认识][");
  EXPECT_EQ(textView->selectedRange(), Range(textView->attributedText().length(), 0));
  EXPECT_EQ(delegate->changes, 1);

  // Selected text stays, after the pasted text, with the caret behind it.
  textView->setText("ab");
  textView->setSelectedRange({0, 1});
  ui::Pasteboard::general().setString("z");
  textView->paste();
  EXPECT_EQ(textView->emoticonsText(), "zab");
  // The "z" goes in at 0 and moves the selected "a" to 1, so the caret behind it is 2.
  EXPECT_EQ(textView->selectedRange(), Range(2, 0));
}

TEST_F(CFRTTextViewTest, BackspaceRemovesAWholePicture) {
  ASSERT_TRUE(ui::testing::focus(textView));
  ASSERT_TRUE(ui::testing::typeText("a"));
  textView->insertEmoticon(*first);
  // One backspace takes out the whole emoticon, not just the closing bracket of its token.
  ASSERT_TRUE(ui::testing::deleteBackward());
  EXPECT_EQ(textView->emoticonsText(), "a");
  EXPECT_EQ(pictureCount(), 0u);
}

}  // namespace
