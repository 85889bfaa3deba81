/*
 * Drives an editable text view the way a user or the app would, through simulated keys, an input
 * method, the pasteboard and direct calls, then checks the text, the selection and what the
 * delegate was told. A recording delegate keeps the edits it was asked about apart from the
 * changes it was told of, since some edits cause just one of the two. Ranges count UTF-16 units
 * and an attachment takes one unit, so they differ from lengths in the plain text. The pasteboard
 * and the keyboard are shared by the whole process, so the fixture clears the one and gives up
 * focus on the other. The edit buffer is also checked alone, without a view.
 */
#include "platform/ui/TextView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ListTestSupport.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextAttachment.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/TextEditBuffer.h"
#include "platform/ui/testing/Query.h"
#include "platform/ui/testing/Typing.h"

namespace {

using foundation::Rect;
using foundation::text::Range;
using graphics::AttributedString;
using ui::TextView;
namespace driver = ui::testing;

// One code point outside the basic plane: four bytes in UTF-8 but two UTF-16 units, which is why
// deleting it in the buffer test covers the range {2, 2}.
constexpr const char* kGrinning = "\xF0\x9F\x98\x80";
// Man, zero-width joiner, woman, zero-width joiner, girl: one character.
constexpr const char* kFamily = "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7";

// The picture counts as one unit in ranges but reads as its bracketed name in plain text: "smile"
// has length 1 in the attributed text and shows up as the seven characters "[smile]".
AttributedString emoticon(const std::string& name) {
  auto picture = graphics::Image::solidColor(graphics::Color::hex(0xffcc00), {20, 20});
  return AttributedString::withAttachment(
      graphics::TextAttachment::create(picture, {16, 16}, graphics::Font::systemFont(14),
                                       graphics::AttachmentAlignment::center, graphics::TextAttachment::Content::picture,
                                       "[" + name + "]"));
}

// Accepts edits except a lone line break, which it refuses and turns into a sent message. The
// counters and lists are public so that tests can read them directly.
class ViewDelegate : public ui::TextViewDelegate {
 public:
  CallLog log;
  // Each entry holds the range to be replaced, in positions from before the edit, and its
  // replacement. A deletion therefore has a filled range and an empty string.
  std::vector<std::pair<Range, std::string>> asked;
  std::vector<std::string> sent;
  int changes = 0;

  // The answer decides whether the edit happens. The question is recorded before the decision, so
  // a refused return still appears in the list although it leaves the text and the change count
  // alone.
  bool shouldChangeTextInRange(TextView& view, Range range, const std::string& text) override {
    asked.emplace_back(range, text);
    if (text == "\n") {
      // The comment bars send on return instead of typing a line break.
      sent.push_back(view.plainText());
      return false;
    }
    return true;
  }
  void textViewDidChange(TextView&) override { ++changes; }
  void textViewDidBeginEditing(TextView&) override { log.add("didBegin"); }
  void textViewDidEndEditing(TextView&) override { log.add("didEnd"); }
};

class TextViewTest : public ListTestFixture {
 protected:
  TextViewTest() {
    view = TextView::create({0, 200, 320, 80});
    view->setFont(graphics::Font::systemFont(15));
    // Default member initialisers run before the constructor body, so the delegate already exists
    // here even though it is declared after the view.
    view->setDelegate(delegate);
    root->addSubview(view);
    // The general pasteboard outlives a single test, and text copied by an earlier one would
    // otherwise still be there.
    ui::Pasteboard::general().clear();
  }
  // Gives up focus while the view and its delegate are still alive, because members are destroyed
  // after this body. The shared keyboard is then not left serving a view from a finished test.
  ~TextViewTest() override { view->resignFirstResponder(); }

  std::shared_ptr<TextView> view;
  std::shared_ptr<ViewDelegate> delegate = std::make_shared<ViewDelegate>();
};

TEST_F(TextViewTest, TypingAsksTheDelegateAndReturnCanSendInsteadOfBreakingTheLine) {
  ASSERT_TRUE(driver::focus(view));
  EXPECT_TRUE(ui::Keyboard::shared().isVisible());
  driver::typeText("hi");
  driver::pressReturn();
  EXPECT_EQ(view->text(), "hi");
  EXPECT_EQ(delegate->sent, (std::vector<std::string>{"hi"}));
  // The caret stands at 2 after "hi", so the refused line break was asked about as an insertion
  // there. Only the two letters count as changes.
  EXPECT_EQ(delegate->asked.back(), (std::pair<Range, std::string>{{2, 0}, "\n"}));
  EXPECT_EQ(delegate->changes, 2);
}

// The text is 11 units long: "a" is 1, the first picture 1, the family 8 (three emoji of two units
// and two joiners of one) and the last picture 1. Deleting from the end must take each of these
// whole.
TEST_F(TextViewTest, DeleteBackwardRemovesAWholeAttachmentOrEmoji) {
  AttributedString text("a");
  text.append(emoticon("smile"));
  text.append(kFamily);
  text.append(emoticon("cry"));
  view->setAttributedText(text);
  ASSERT_TRUE(driver::focus(view));
  EXPECT_EQ(view->plainText(), std::string("a[smile]") + kFamily + "[cry]");

  driver::deleteBackward();
  // 1 + 1 + 8 units come before the last picture, so it starts at 10.
  EXPECT_EQ(delegate->asked.back().first, (Range{10, 1})) << "the attachment is one character";
  EXPECT_EQ(view->plainText(), std::string("a[smile]") + kFamily);
  driver::deleteBackward();
  EXPECT_EQ(delegate->asked.back().first, (Range{2, 8})) << "the family emoji is eight units";
  EXPECT_EQ(view->plainText(), "a[smile]");
  driver::deleteBackward();
  EXPECT_EQ(view->plainText(), "a");
  EXPECT_TRUE(view->attributedText().attachments().empty());
}

// An input method shows provisional, marked text before the final characters. Each marking changes
// the visible text and is reported, while the delegate is asked once, at the commit, with the
// range {0, 3} that "hao" occupied.
TEST_F(TextViewTest, MarkedTextIsReportedAsAChangeButOnlyAskedAboutWhenCommitted) {
  driver::focus(view);
  driver::typeWithInputMethod({"h", "ha", "hao"}, "\xE5\xA5\xBD");  // 好
  EXPECT_EQ(view->text(), "\xE5\xA5\xBD");
  ASSERT_EQ(delegate->asked.size(), 1u);
  EXPECT_EQ(delegate->asked[0], (std::pair<Range, std::string>{{0, 3}, "\xE5\xA5\xBD"}));
  EXPECT_EQ(delegate->changes, 4) << "three markings and the commit";

  driver::setMarkedText("ma");
  EXPECT_TRUE(view->markedTextRange().has_value());
  // With text still marked, return ends the composition and is not passed on as a line break, so
  // the delegate has nothing to send.
  driver::pressReturn();
  EXPECT_EQ(view->text(), "\xE5\xA5\xBD" "ma") << "return over marked text commits it";
  EXPECT_TRUE(delegate->sent.empty());
}

TEST_F(TextViewTest, InsertingAtTheSelectionByCodeReportsTheChange) {
  view->setText("I am happy");
  view->setSelectedRange({5, 0});
  int notified = 0;
  auto subscription = foundation::NotificationCenter::defaultCenter().addObserver(
      TextView::kTextDidChangeNotification, view, [&](const foundation::Notification&) { ++notified; });
  view->insertAttributedText(emoticon("smile"));
  EXPECT_EQ(view->plainText(), "I am [smile]happy");
  EXPECT_EQ(view->selectedRange(), (Range{6, 0}));
  EXPECT_EQ(delegate->changes, 1);
  EXPECT_EQ(notified, 1);
  EXPECT_TRUE(delegate->asked.empty());

  view->setSelectedRange({0, 4});
  view->insertAttributedText(AttributedString("We are"));
  EXPECT_EQ(view->plainText(), "We are [smile]happy");
}

TEST_F(TextViewTest, LongTextGrowsTheContentAndScrollsToTheCaret) {
  std::string longText;
  for (int i = 0; i < 40; ++i) longText += "line " + std::to_string(i) + "\n";
  view->setText(longText + "end");
  EXPECT_GT(view->contentSize().height, 40 * 15);
  // Only the width limits the measurement. The zero height is no cap, and the result is the full
  // content height.
  EXPECT_EQ(view->sizeThatFits({320, 0}).height, view->contentSize().height);

  // An empty range at the text's length stands for the caret behind the last character.
  view->scrollRangeToVisible({view->attributedText().length(), 0});
  EXPECT_NEAR(view->contentOffset().y, view->maximumContentOffset().y, 1);

  auto one = TextView::create({0, 0, 320, 30});
  one->setFont(graphics::Font::systemFont(15));
  one->setText("short");
  double oneLine = one->sizeThatFits({320, 0}).height;
  one->setText("short\nand two");
  EXPECT_GT(one->sizeThatFits({320, 0}).height, oneLine + 10);
}

TEST_F(TextViewTest, CutCopyAndPasteGoThroughThePasteboard) {
  AttributedString text("Hello ");
  text.append(emoticon("wave"));
  view->setAttributedText(text);
  driver::focus(view);
  view->selectAll();
  view->copy();
  EXPECT_EQ(ui::Pasteboard::general().string(), "Hello [wave]");

  view->setSelectedRange({0, 6});
  view->cut();
  EXPECT_EQ(ui::Pasteboard::general().string(), "Hello ");
  EXPECT_EQ(view->plainText(), "[wave]");
  // Cutting asks the delegate like a typed deletion, with the selected range and an empty
  // replacement.
  EXPECT_EQ(delegate->asked.back(), (std::pair<Range, std::string>{{0, 6}, ""}));

  // Position 1 is already behind the picture, although its plain text has six characters.
  view->setSelectedRange({1, 0});
  view->paste();
  EXPECT_EQ(view->plainText(), "[wave]Hello ");
}

// Setting an input view only stores it. The active one changes when the input views are reloaded,
// and the same holds for going back to none.
TEST_F(TextViewTest, SwappingTheInputViewTakesEffectAtReload) {
  auto panel = ui::View::create({0, 0, 320, 216});
  driver::focus(view);
  EXPECT_EQ(view->activeInputView(), nullptr);
  view->setInputView(panel);
  EXPECT_EQ(view->activeInputView(), nullptr);
  view->reloadInputViews();
  EXPECT_EQ(view->activeInputView(), panel);
  view->setInputView(nullptr);
  view->reloadInputViews();
  EXPECT_EQ(view->activeInputView(), nullptr);
}

TEST_F(TextViewTest, PlaceholderAndReadOnlyViews) {
  view->setPlaceholder("Write a comment");
  EXPECT_TRUE(driver::showsText(root, "Write a comment"));
  view->setText("done");
  EXPECT_FALSE(driver::showsText(root, "Write a comment"));
  EXPECT_TRUE(driver::showsText(root, "done"));

  view->setEditable(false);
  EXPECT_FALSE(driver::focus(view));
  EXPECT_FALSE(view->isEditing());
}

TEST(TextEditBufferTest, EditsAndTheirRanges) {
  ui::TextEditBuffer buffer;
  buffer.setText(AttributedString(std::string("ab") + kGrinning));
  EXPECT_EQ(buffer.selectedRange(), (Range{4, 0}));
  // The buffer's deletion, marking and insertion calls only describe an edit; the text stays as it
  // is until apply() runs. That gap lets a caller look at the range first.
  auto deletion = buffer.backwardDeletion();
  ASSERT_TRUE(deletion.has_value());
  EXPECT_EQ(deletion->range, (Range{2, 2}));
  buffer.apply(*deletion);
  EXPECT_EQ(buffer.string(), "ab");

  buffer.setSelectedRange({0, 0});
  EXPECT_FALSE(buffer.backwardDeletion().has_value()) << "nothing before the caret";

  buffer.setSelectedRange({1, 0});
  // The caret is at 1 in "ab", so the marked "xy" lands between the letters and covers {1, 2}. The
  // committed string leaves it out.
  buffer.apply(buffer.marking(AttributedString("xy"), {2, 0}));
  EXPECT_EQ(buffer.string(), "axyb");
  EXPECT_EQ(buffer.markedRange(), (Range{1, 2}));
  EXPECT_EQ(buffer.committedString(), "ab");
  auto typed = buffer.insertion(AttributedString("Z"));
  EXPECT_EQ(typed.range, (Range{1, 2})) << "typing replaces the marked text";
  buffer.apply(typed);
  EXPECT_EQ(buffer.string(), "aZb");
  // "Z" took the place of the two marked units at 1, so the caret follows it at 2 and no marked
  // range remains.
  EXPECT_EQ(buffer.selectedRange(), (Range{2, 0}));
  EXPECT_FALSE(buffer.markedRange().has_value());
}

}  // namespace

namespace {

TEST_F(TextViewTest, ATruncatingLineBreakModeKeepsATextToTheRowsThatFitWhileScrollingIsOff) {
  auto box = TextView::create({0, 0, 120, 36});
  box->setFont(graphics::Font::systemFont(14));
  box->setScrollEnabled(false);
  root->addSubview(box);
  const std::string text = "the quick brown fox jumps over the lazy dog and keeps running far away";
  const std::size_t end = foundation::text::utf16Length(text);
  box->setText(text);
  const double wrapped = box->contentSize().height;
  // The comparisons below need a text that wraps, so the caret at its end must first sit on a
  // lower row than the one at its start.
  ASSERT_GT(box->caretRectForIndex(end).y(), box->caretRectForIndex(0).y());

  // One row fits: it holds the rest of the paragraph, cut at its head.
  box->setLineBreakMode(graphics::LineBreakMode::truncateHead);
  EXPECT_LT(box->contentSize().height, wrapped);
  EXPECT_EQ(box->caretRectForIndex(end).y(), box->caretRectForIndex(0).y());
  // Measuring still counts the whole text.
  EXPECT_EQ(box->sizeThatFits({120, 0}).height, std::ceil(wrapped));

  // A taller view keeps more rows; a scrolling one keeps them all.
  box->setFrame({0, 0, 120, 60});
  EXPECT_GT(box->caretRectForIndex(end).y(), box->caretRectForIndex(0).y());
  EXPECT_LT(box->contentSize().height, wrapped);
  // Same size, font and truncating mode, but scrolling stays on, so the rows are not cut to the
  // frame.
  auto scrolling = TextView::create({0, 0, 120, 36});
  scrolling->setFont(graphics::Font::systemFont(14));
  scrolling->setLineBreakMode(graphics::LineBreakMode::truncateHead);
  scrolling->setText(text);
  EXPECT_EQ(scrolling->contentSize().height, wrapped);
}

TEST_F(TextViewTest, TheKeyboardCapitalisesOnlyWhereTheViewAsksForIt) {
  // The typed keys are the same lowercase ones in each case; this string is the text expected in
  // the view.
  struct Case {
    ui::AutocapitalizationType type;
    std::string typed;
  };
  const std::vector<Case> cases{
      {ui::AutocapitalizationType::none, "hi there. ok\nyes 3x"},
      {ui::AutocapitalizationType::sentences, "Hi there. Ok\nYes 3x"},
      {ui::AutocapitalizationType::words, "Hi There. Ok\nYes 3x"},
      {ui::AutocapitalizationType::allCharacters, "HI THERE. OK\nYES 3X"},
  };
  for (const Case& c : cases) {
    auto box = TextView::create({0, 300, 320, 80});
    root->addSubview(box);
    box->setAutocapitalizationType(c.type);
    ASSERT_TRUE(driver::focus(box));
    ASSERT_TRUE(driver::typeText("hi there. ok"));
    // This view has no delegate to refuse the return, so a real line break is typed, and it starts
    // a new sentence for the next word.
    ASSERT_TRUE(driver::pressReturn());
    ASSERT_TRUE(driver::typeText("yes 3x"));
    // "3x" tells the modes apart: a word that starts with a digit stays as typed under words,
    // while allCharacters makes it "3X".
    EXPECT_EQ(box->text(), c.typed);
    box->resignFirstResponder();
    box->removeFromSuperview();
  }
}

}  // namespace
