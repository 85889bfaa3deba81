/*
 * Checks how labels measure, wrap, shrink and draw their text. Most tests compare one measurement
 * with another, such as a wrapped height with the height of a single row, so that few expectations
 * hang on the exact metrics of a font. A label limited to one line is measured whole whatever size
 * it is offered, while one with more lines, or with the limit 0 for none, wraps at the offered
 * width. The last test compares drawings made with the shared paragraph cache and without it; that
 * cache is global, so the test restores its state itself.
 */
#include "platform/ui/Label.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/ParagraphCache.h"
#include "platform/ui/ViewRenderer.h"
#include "testing/MainLoopFixture.h"

namespace {

using foundation::Rect;
using foundation::Size;
using graphics::Font;

class LabelTest : public MainLoopFixture {
 protected:
  // Makes a new label at each call, so two measurements share no state of a label. The line limit
  // stays at its default of one.
  std::shared_ptr<ui::Label> label(const std::string& text, double size = 17) {
    auto made = ui::Label::withText(text);
    made->setFont(Font::systemFont(size));
    return made;
  }
};

TEST_F(LabelTest, SizesComeFromTheGlyphsNotTheCharacterCount) {
  // A size of {0, 0} sets no limit: the text is measured in full on one row.
  Size narrow = label("iiiiiiii")->sizeThatFits({0, 0});
  Size wide = label("WWWWWWWW")->sizeThatFits({0, 0});
  EXPECT_GT(wide.width, narrow.width * 2) << "same count, different glyphs";
  EXPECT_DOUBLE_EQ(wide.height, narrow.height);

  // Ideographs are about one em wide each.
  Size cjk = label("漫画小说阅读", 20)->sizeThatFits({0, 0});
  // Six ideographs of 20 points make 120; the tolerance of 6 allows one point for each.
  EXPECT_NEAR(cjk.width, 6 * 20, 6);
  EXPECT_GT(cjk.height, 20);
  EXPECT_LT(cjk.height, 20 * 1.6);

  Size bigger = label("漫画小说阅读", 30)->sizeThatFits({0, 0});
  // The font grows from 20 to 30 points, a ratio of 1.5; the slack covers rounding to pixels.
  EXPECT_NEAR(bigger.width / cjk.width, 1.5, 0.05);

  // Empty text takes no room at all, not even the height of a row.
  EXPECT_EQ(label("")->sizeThatFits({100, 100}), (Size{0, 0}));
}

TEST_F(LabelTest, SizesAreWholePixels) {
  Size size = label("Brimel 漫画")->sizeThatFits({0, 0});
  // Pixels on a 2x screen are half a point, so doubling must give a whole number: 40.5 passes as
  // 81, 40.3 fails as 80.6.
  EXPECT_DOUBLE_EQ(size.width * 2, std::round(size.width * 2)) << "a 2x screen";
  EXPECT_DOUBLE_EQ(size.height * 2, std::round(size.height * 2));
}

TEST_F(LabelTest, LinesWrapAtTheWidthUpToTheLimit) {
  auto text = label("这是一段很长的文字，用来测试标签在固定宽度下的换行和行数限制是否正确。");
  double oneLine = text->sizeThatFits({0, 0}).height;

  struct Case {
    int lines;
    int expectedRows;
  };
  // The text needs more than three rows at this width, so each limit is reached in full. In the
  // last case 0 lifts the limit, and the 0 for expected rows means the height is kept for the
  // check after the loop.
  const Case cases[] = {{1, 1}, {2, 2}, {3, 3}, {0, 0}};
  double unlimited = 0;
  for (const auto& c : cases) {
    text->setNumberOfLines(c.lines);
    Size size = text->sizeThatFits({100, 0});
    if (c.lines == 1) {
      // Some 35 glyphs of about 17 points come to nearly 600, so a width above 500 shows that the
      // offered 100 was ignored.
      EXPECT_GT(size.width, 100 * 5) << "one line is measured whole";
    } else {
      EXPECT_LE(size.width, 100) << c.lines;
    }
    if (c.expectedRows > 0) {
      EXPECT_NEAR(size.height, oneLine * c.expectedRows, 1) << c.lines;
    } else {
      unlimited = size.height;
    }
  }
  EXPECT_GT(unlimited, oneLine * 5) << "36 ideographs at about 6 per 100 points";
}

TEST_F(LabelTest, SizeToFitGrowsAOneLineLabelAndKeepsTheWidthOfMoreLines) {
  // Fitted once to a short text, then given a longer one: it grows to the
  // whole text, which is then drawn untruncated.
  auto balance = label("0");
  balance->sizeToFit();
  const double shortWidth = balance->frame().width();
  balance->setText("需要支付 19800Zib币");
  // The frame still has the width fitted to the short text; the label must measure past it rather
  // than keep it.
  balance->sizeToFit();
  const Size whole = label("需要支付 19800Zib币")->sizeThatFits({0, 0});
  EXPECT_EQ(balance->frame().size, whole);
  EXPECT_GT(whole.width, shortWidth * 5);
  // Bounds fitted to the text must hold all of it: if rounding left them slightly too narrow, the
  // text would be cut when drawn.
  EXPECT_EQ(balance->textRectForBounds(balance->bounds(), 1).size, whole);
  EXPECT_EQ(balance->sizeThatFits({10, 10}), whole) << "a one-line label ignores the size offered";

  // Several lines wrap at the label's width and grow downwards.
  auto note = label("one two three four five six seven eight nine ten");
  note->setNumberOfLines(0);
  // The width of 80 is what sizeToFit wraps at; the height of 20 does not hold back the result.
  note->setFrame({0, 0, 80, 20});
  note->sizeToFit();
  EXPECT_LE(note->frame().width(), 80);
  EXPECT_GT(note->frame().height(), note->font().lineHeight() * 2);
}

TEST_F(LabelTest, IntrinsicSizeAndTextRect) {
  auto text = label("Hello");
  EXPECT_EQ(text->intrinsicContentSize(), text->sizeThatFits({0, 0}));

  text->setNumberOfLines(0);
  text->setText("one two three four five six seven eight nine ten");
  // An intrinsic size is asked for without an offered width, so the width to wrap at has to come
  // from here.
  text->setPreferredMaxLayoutWidth(80);
  Size wrapped = text->intrinsicContentSize();
  EXPECT_LE(wrapped.width, 80);
  EXPECT_GT(wrapped.height, text->font().lineHeight() * 2);

  // The text rectangle starts at the bounds and holds only whole rows.
  double row = label("x")->sizeThatFits({0, 0}).height;
  // Room for two and a half rows: the half row is dropped, which leaves a height of two rows.
  Rect rect = text->textRectForBounds({5, 5, 80, row * 2.5}, 0);
  EXPECT_EQ(rect.origin, (foundation::Point{5, 5}));
  EXPECT_NEAR(rect.height(), row * 2, 1);
  EXPECT_LE(rect.width(), 80);
}

TEST_F(LabelTest, ShrinksToFitTheWidthDownToTheMinimumScale) {
  auto text = label("A fairly long title");
  double natural = text->sizeThatFits({0, 0}).width;
  // Half the natural width, so the text would need about half its font size, 8.5 of 17, to fit.
  text->setFrame({0, 0, natural / 2, 30});
  EXPECT_DOUBLE_EQ(text->displayedFontSize(), 17) << "no shrinking unless asked";

  text->setAdjustsFontSizeToFitWidth(true);
  EXPECT_NEAR(text->displayedFontSize(), 8.5, 0.6);
  text->setMinimumScaleFactor(0.75);
  // The floor is 17 * 0.75 = 12.75. Fitting would take about 8.5, so the floor wins and the size
  // is exact.
  EXPECT_DOUBLE_EQ(text->displayedFontSize(), 17 * 0.75);
  // Shrinking is still switched on; the size follows the present frame and returns to the full 17
  // once there is room.
  text->setFrame({0, 0, natural + 10, 30});
  EXPECT_DOUBLE_EQ(text->displayedFontSize(), 17) << "it fits";
}

TEST_F(LabelTest, AttributedTextTakesTheLabelsAttributesWhereItHasNone) {
  auto plain = label("Mixed", 20);
  auto rich = ui::Label::create();
  rich->setFont(Font::systemFont(20));
  // The string carries no font, so it must be measured with the label's own 20 points, just as the
  // plain text is.
  rich->setAttributedText(graphics::AttributedString("Mixed"));
  EXPECT_EQ(rich->sizeThatFits({0, 0}), plain->sizeThatFits({0, 0}));
  EXPECT_EQ(rich->text(), "Mixed");

  // Here the string's own 40 points win over the label's 20: about twice the width, with 1.8
  // leaving some slack.
  graphics::AttributedString big("Mixed", graphics::TextAttributes().withFont(Font::systemFont(40)));
  rich->setAttributedText(big);
  EXPECT_GT(rich->sizeThatFits({0, 0}).width, plain->sizeThatFits({0, 0}).width * 1.8);
  auto shown = rich->displayedText();
  // Only a font was given, so the colour is filled in from the label.
  EXPECT_EQ(shown.attributesAt(0).foregroundColor, graphics::Color::black());

  rich->setText("plain again");
  EXPECT_FALSE(rich->attributedText());
  EXPECT_EQ(rich->visibleText(), "plain again");
}

TEST_F(LabelTest, ChangingTheTextAsksTheSuperviewForLayout) {
  auto parent = ui::View::create({0, 0, 200, 200});
  auto text = label("a");
  parent->addSubview(text);
  // Clears the pending layout from adding the label, so that the flag seen later can come only
  // from the new text.
  parent->layoutIfNeeded();
  EXPECT_FALSE(parent->needsLayout());
  text->setText("b");
  EXPECT_TRUE(parent->needsLayout());
  EXPECT_FALSE(text->isUserInteractionEnabled());
}

}  // namespace

// Labels drawn with the lines of paragraphs laid out before (a cell measured
// them for its height) look exactly as labels laid out afresh.
TEST_F(LabelTest, DrawsTheSamePixelsWithKeptParagraphsAsWithout) {
  struct Shown {
    std::string text;
    int lines;
    graphics::LineBreakMode mode;
  };
  const std::vector<Shown> labels = {
      {"每日更新的漫画，一起来看看吧", 1, graphics::LineBreakMode::wordWrap},
      {"Emoji 😀👍🏽 and 表情 together", 1, graphics::LineBreakMode::wordWrap},
      {"第一行的文字比较长，会折到下一行去\nThe second paragraph wraps as well, word by word", 0,
       graphics::LineBreakMode::wordWrap},
      {"这是一段很长很长的简介文字，放不下的部分会被截断并显示省略号", 2, graphics::LineBreakMode::truncateTail},
      {"一行放不下的标题会在末尾截断", 1, graphics::LineBreakMode::truncateTail},
  };
  // Each drawing uses a new label, so lines laid out earlier can reach it only through the shared
  // cache. The width of 120 matches the one offered when measuring.
  const auto draw = [&](const Shown& shown) {
    auto made = label(shown.text, 15);
    made->setNumberOfLines(shown.lines);
    made->setLineBreakMode(shown.mode);
    made->setTextColor(graphics::Color::black());
    made->setFrame({0, 0, 120, 80});
    return ui::ViewRenderer::snapshot(*made, 2);
  };
  for (const Shown& shown : labels) {
    // Starts each case empty, so the lines kept come from the measuring label and not from an
    // earlier case.
    graphics::ParagraphCache::shared().clear();
    // Measured as a row's height is, by another label, then drawn.
    auto measuring = label(shown.text, 15);
    measuring->setNumberOfLines(shown.lines);
    measuring->setLineBreakMode(shown.mode);
    // Called for its effect on the cache; the size itself is not needed.
    measuring->sizeThatFits({120, 0});
    const auto kept = draw(shown);
    const auto again = draw(shown);
    graphics::ParagraphCache::setEnabled(false);
    const auto afresh = draw(shown);
    // Switched on again before the assertions: a failing ASSERT leaves the test at once and would
    // keep the cache off for the tests after it.
    graphics::ParagraphCache::setEnabled(true);
    ASSERT_TRUE(kept && afresh && again) << shown.text;
    const auto pixels = afresh->pixels();
    // Blank pictures would compare equal as well, so at least one pixel must have been drawn.
    EXPECT_FALSE(std::all_of(pixels.begin(), pixels.end(), [](std::uint32_t pixel) { return pixel == 0; }))
        << shown.text;
    for (const auto& drawn : {kept, again}) {
      // The pixels are compared as one flat run, so the width and height have to match first for
      // that to mean the same picture.
      ASSERT_EQ(drawn->pixelWidth(), afresh->pixelWidth());
      ASSERT_EQ(drawn->pixelHeight(), afresh->pixelHeight());
      EXPECT_TRUE(std::ranges::equal(drawn->pixels(), pixels)) << shown.text;
    }
  }
  graphics::ParagraphCache::shared().clear();
}
