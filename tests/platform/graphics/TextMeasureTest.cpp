/*
 * Measures text through TextMeasure::boundingSize and labelSize and compares the sizes with whole
 * multiples of the em and of the font's line height. Where a size alone could hide a wrong break,
 * the same text is also laid out with TextLayout and its line ranges are checked. A width or
 * height of 0 in a box sets no limit, and spacing, indents and truncation come in through a
 * ParagraphStyle.
 */
#include <gtest/gtest.h>

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextLayout.h"
#include "platform/graphics/TextMeasure.h"

namespace graphics {
namespace {

// Noto Sans CJK gives every ideograph and full-width mark an advance of one
// em, so at 17 points a width of 17 * n holds exactly n of them.
constexpr double kMeasureEm = 17;
// Free of punctuation, so its lines break purely by width and the expected rows follow from
// dividing 26.
const char* const kTwentySix = "天色渐渐暗了下来街上的行人越来越少远处的灯火盏盏亮起";

std::string repeatText(std::string_view part, int count) {
  std::string result;
  for (int i = 0; i < count; ++i) result += part;
  return result;
}

class TextMeasureTest : public ::testing::Test {
 protected:
  Font font = Font::systemFont(kMeasureEm);
  // Initialised from font, so it has to stay declared after it.
  double lineHeight = font.lineHeight();
};

TEST_F(TextMeasureTest, SingleLineWithoutABox) {
  // A zero box, the named unbounded width and a huge finite size all have to give one unwrapped
  // line; the height of 40 in the second leaves room for it.
  for (foundation::Size box :
       {foundation::Size{0, 0}, foundation::Size{TextMeasure::kUnbounded, 40}, foundation::Size{3.4e38, 3.4e38}}) {
    foundation::Size size = TextMeasure::boundingSize("阅读小说", font, box);
    EXPECT_DOUBLE_EQ(size.width, 4 * kMeasureEm);
    EXPECT_DOUBLE_EQ(size.height, lineHeight);
  }
  // Empty text measures as nothing at all, not as one empty line.
  EXPECT_EQ(TextMeasure::boundingSize("", font, {100, 100}), (foundation::Size{0, 0}));
}

TEST_F(TextMeasureTest, WrapsCjkAtTheCharactersThatFit) {
  const std::string text = kTwentySix;  // 26 ideographs
  struct Case {
    double width;
    int perLine;
  };
  // The second and third widths sit just either side of a whole number of ems: 186.9 is short of
  // the 187 that eleven ideographs need, and 169.99 just misses ten.
  const Case cases[] = {{kMeasureEm * 10, 10}, {kMeasureEm * 10 + 16.9, 10}, {kMeasureEm * 10 - 0.01, 9}, {kMeasureEm * 13, 13}, {kMeasureEm, 1}};
  for (const Case& c : cases) {
    auto layout = TextLayout::create(AttributedString(text, TextAttributes().withFont(font)), c.width);
    // Division rounded up: at nine to a line, (26 + 8) / 9 gives 3 rows. The loop below skips the
    // last row, which holds only the remainder.
    const std::size_t rows = (26 + c.perLine - 1) / c.perLine;
    ASSERT_EQ(layout->rowCount(), rows) << c.width;
    for (std::size_t i = 0; i + 1 < rows; ++i) {
      EXPECT_EQ(layout->lines()[i].range.location, i * c.perLine) << c.width;
      EXPECT_EQ(layout->lines()[i].range.length, static_cast<std::size_t>(c.perLine)) << c.width;
    }
    foundation::Size size = TextMeasure::boundingSize(text, font, {c.width, 0});
    // The width is that of the widest line, not of the box: a box of 186.9 measures 170.
    EXPECT_DOUBLE_EQ(size.width, std::min(26, c.perLine) * kMeasureEm) << c.width;
    EXPECT_DOUBLE_EQ(size.height, rows * lineHeight) << c.width;
  }
}

TEST_F(TextMeasureTest, ClosingPunctuationNeverStartsALine) {
  // Six ideographs fit a line of 6 em; the comma after them must not open the
  // next line, so the sixth ideograph moves down with it.
  auto layout = TextLayout::create(
      AttributedString("这是一个测试，我们来看看标点符号。", TextAttributes().withFont(font)), 6 * kMeasureEm);
  ASSERT_GE(layout->rowCount(), 2u);
  EXPECT_EQ(layout->lines()[0].range, (foundation::text::Range{0, 5}));
  EXPECT_EQ(layout->lines()[1].range.location, 5u);

  // The same over many widths and a text full of closing marks. No run of
  // characters that must stay together is longer than four, so every width
  // from five em on has a rule-abiding break.
  const std::string text =
      repeatText("他说：“走吧。”她点点头，没有回答！为什么？因为……天亮了；（注）「好」『对』【完】、", 6);
  AttributedString attributed(text, TextAttributes().withFont(font));
  const std::vector<std::string> closing = {"，", "。", "！", "？", "；", "：", "、", "）", "」", "』", "】", "”", "…"};
  for (int chars = 5; chars <= 24; ++chars) {
    auto wrapped = TextLayout::create(attributed, chars * kMeasureEm);
    // With a single row only the start of the text would be checked, and the loop below would
    // prove nothing.
    EXPECT_GT(wrapped->rowCount(), 1u);
    for (const TextLine& line : wrapped->lines()) {
      // One UTF-16 unit is enough, as each mark in the list is a single unit.
      const std::string first = attributed.plainSubstring({line.range.location, 1});
      EXPECT_EQ(std::count(closing.begin(), closing.end(), first), 0)
          << "width " << chars << " em, line at " << line.range.location << " starts with " << first;
    }
  }
}

TEST_F(TextMeasureTest, HeightIsLinesPlusSpacing) {
  ParagraphStyle style;
  style.lineSpacing = 5;
  style.paragraphSpacing = 7;
  // Two paragraphs of 26 ideographs at 10 em: three lines each.
  const std::string text = std::string(kTwentySix) + "\n" + kTwentySix;
  foundation::Size size = TextMeasure::boundingSize(text, font, {10 * kMeasureEm, 0}, style);
  // Six lines have five gaps: two inside each paragraph at 5, and one between the paragraphs at 5
  // + 7. Nothing is added below the last line.
  EXPECT_DOUBLE_EQ(size.height, 6 * lineHeight + 4 * 5 + (5 + 7));
  EXPECT_DOUBLE_EQ(size.width, 10 * kMeasureEm);

  // A trailing line break adds no empty line; an empty paragraph in between does.
  EXPECT_DOUBLE_EQ(TextMeasure::boundingSize("阅读\n", font, {0, 0}).height, lineHeight);
  EXPECT_DOUBLE_EQ(TextMeasure::boundingSize("阅读\n\n阅读", font, {0, 0}).height, 3 * lineHeight);
  // A carriage return with its line feed is one break; counted as two, it would give three lines.
  EXPECT_DOUBLE_EQ(TextMeasure::boundingSize("阅读\r\n阅读", font, {0, 0}).height, 2 * lineHeight);
}

TEST_F(TextMeasureTest, OnlyWholeLinesThatFitTheBoxHeightCount) {
  const std::string text = kTwentySix;
  // The text needs three lines at this width, so the box height decides here. A tenth of a point
  // too little drops the whole second line, and no partial height is reported.
  EXPECT_DOUBLE_EQ(TextMeasure::boundingSize(text, font, {10 * kMeasureEm, 2 * lineHeight}).height, 2 * lineHeight);
  EXPECT_DOUBLE_EQ(TextMeasure::boundingSize(text, font, {10 * kMeasureEm, 2 * lineHeight - 0.1}).height, lineHeight);
}

TEST_F(TextMeasureTest, FirstLineIndentNarrowsTheFirstLine) {
  ParagraphStyle style;
  style.firstLineHeadIndent = 2 * kMeasureEm;
  auto layout = TextLayout::create(
      AttributedString(kTwentySix, TextAttributes().withFont(font).withParagraphStyle(style)), 10 * kMeasureEm);
  ASSERT_EQ(layout->rowCount(), 3u);
  // The indent takes 2 of the 10 em, leaving room for 8 ideographs; the next line has the full 10
  // and the third the remaining 8.
  EXPECT_EQ(layout->lines()[0].range.length, 8u);
  EXPECT_DOUBLE_EQ(layout->lines()[0].rect.x(), 2 * kMeasureEm);
  EXPECT_EQ(layout->lines()[1].range.length, 10u);
  EXPECT_DOUBLE_EQ(layout->lines()[1].rect.x(), 0);
  EXPECT_DOUBLE_EQ(layout->size().width, 10 * kMeasureEm);
}

TEST_F(TextMeasureTest, TruncatingModesMeasureOneLinePerParagraph) {
  ParagraphStyle tail;
  tail.lineBreakMode = LineBreakMode::truncateTail;
  foundation::Size size =
      TextMeasure::boundingSize(std::string(kTwentySix) + "\n" + kTwentySix, font, {10 * kMeasureEm, 0}, tail);
  EXPECT_DOUBLE_EQ(size.height, 2 * lineHeight);
  // Only an upper bound, since the cut line ends in an ellipsis and need not fill the width
  // exactly.
  EXPECT_LE(size.width, 10 * kMeasureEm);

  ParagraphStyle clip;
  clip.lineBreakMode = LineBreakMode::clip;
  size = TextMeasure::boundingSize(kTwentySix, font, {10 * kMeasureEm, 0}, clip);
  EXPECT_DOUBLE_EQ(size.height, lineHeight);
  // Clipping leaves one line of 26 em, but the width reported stops at the box.
  EXPECT_DOUBLE_EQ(size.width, 10 * kMeasureEm);
}

TEST_F(TextMeasureTest, LabelSizeToFitWithNumberOfLines) {
  struct Case {
    std::size_t numberOfLines;
    int rows;
  };
  ParagraphStyle tail;
  tail.lineBreakMode = LineBreakMode::truncateTail;
  // The rows are the smaller of the limit and the three the text needs, and 0 means no limit.
  // Unlike boundingSize with the same style, labelSize still wraps: truncateTail affects only what
  // happens at the last permitted row.
  for (Case c : {Case{0, 3}, Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{9, 3}}) {
    foundation::Size size = TextMeasure::labelSize(kTwentySix, font, 10 * kMeasureEm, c.numberOfLines, tail);
    EXPECT_DOUBLE_EQ(size.height, c.rows * lineHeight) << c.numberOfLines;
    EXPECT_DOUBLE_EQ(size.width, 10 * kMeasureEm) << c.numberOfLines;
  }
  foundation::Size shortText = TextMeasure::labelSize("短", font, 10 * kMeasureEm, 0);
  // The width passed in is a maximum: one ideograph measures 17 points, not 170.
  EXPECT_DOUBLE_EQ(shortText.width, kMeasureEm);
}

TEST_F(TextMeasureTest, LatinWrapsAtWordsKernSpacesAndMixedFontsTakeTheTallestLine) {
  auto layout = TextLayout::create(AttributedString("hello wonderful world", TextAttributes().withFont(font)), 100);
  ASSERT_EQ(layout->rowCount(), 3u);
  // The space at a break stays with the line it ends, so the next line starts on a letter.
  EXPECT_EQ(layout->lines()[0].range, (foundation::text::Range{0, 6}));   // "hello "
  EXPECT_EQ(layout->lines()[1].range, (foundation::text::Range{6, 10}));  // "wonderful "

  AttributedString spaced("阅读小说", TextAttributes().withFont(font).withKern(2));
  // Kerning counts between characters only: four ideographs have three gaps, 68 + 6 = 74, with
  // none after the last.
  EXPECT_DOUBLE_EQ(TextMeasure::boundingSize(spaced, {0, 0}).width, 4 * kMeasureEm + 3 * 2);

  AttributedString mixed("小", TextAttributes().withFont(font));
  mixed.append("大", TextAttributes().withFont(Font::systemFont(34)));
  // The larger font sets the height of the shared line, while the advances simply add up, 17 + 34
  // = 51.
  EXPECT_DOUBLE_EQ(TextMeasure::boundingSize(mixed, {0, 0}).height, Font::systemFont(34).lineHeight());
  EXPECT_DOUBLE_EQ(TextMeasure::boundingSize(mixed, {0, 0}).width, kMeasureEm + 34);
}

}  // namespace
}  // namespace graphics
