/*
 * Checks how a long attributed text is cut into page-sized frames, mostly by comparing the pages
 * with one unbroken layout of the same text at the same width. The fixture builds a chapter of
 * sixty paragraphs in the body style and a paginator over it; the tests ask for all pages, for one
 * frame from a given position, or use the static one-shot form. Line ranges count through the
 * whole text, while a line's y starts again at 0 in each frame.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/graphics/Font.h"
#include "platform/graphics/FrameLayout.h"
#include "platform/graphics/TextLayout.h"

namespace graphics {
namespace {

constexpr double kFrameEm = 17;
constexpr double kPageWidth = 335;
constexpr double kPageHeight = 607;
using Range = foundation::text::Range;

// A chapter as the reader gets it: paragraphs that start with two
// ideographic spaces, joined by line breaks.
std::string chapter(int paragraphs) {
  const char* const sentences[] = {
      "天色渐渐暗了下来，街上的行人越来越少。",
      "他站在桥头，望着远处的灯火，久久没有说话。",
      "“你还在等什么？”她轻声问道，声音里带着几分疲惫。",
      "风从河面上吹来，带着潮湿的气息；柳枝轻轻摇晃，仿佛在回应什么。",
      "多年以后，他仍然记得那个夜晚——记得她的眼睛，记得那盏昏黄的路灯！",
  };
  std::string text;
  for (int p = 0; p < paragraphs; ++p) {
    if (p > 0) text += "\n";
    text += "　　";
    // Paragraph p gets p % 7 + 1 sentences, starting with sentence p % 5, so lengths and openings
    // vary. Paragraph 8, for example, has two: sentences[3], then sentences[4].
    for (int s = 0; s <= p % 7; ++s) text += sentences[(p + s) % 5];
  }
  return text;
}

// The body attributes of the reader: justified, indented by two em, line and
// paragraph spacing of half the font size.
TextAttributes bodyAttributes(const Font& font) {
  ParagraphStyle style;
  style.alignment = TextAlignment::justified;
  // With the 17 point font this is 34, the x the tests expect of a line that starts a paragraph.
  style.firstLineHeadIndent = 2 * font.pointSize();
  style.lineSpacing = font.pointSize() / 2;
  style.paragraphSpacing = font.pointSize() / 2;
  return TextAttributes().withFont(font).withForegroundColor(Color::black()).withParagraphStyle(style);
}

class FrameLayoutTest : public ::testing::Test {
 protected:
  // Members are initialised in the order of declaration: the text needs the font, and the
  // paginator needs the text, so they must stay in this order.
  Font font = Font::systemFont(kFrameEm);
  AttributedString text{chapter(60), bodyAttributes(font)};
  std::shared_ptr<FrameLayout> frames = FrameLayout::create(text);
};

TEST_F(FrameLayoutTest, ConsecutiveFramesCoverTheChapterOnce) {
  std::vector<TextFrame> pages = frames->frames(kPageWidth, kPageHeight);
  ASSERT_GT(pages.size(), 3u);
  // Where the next page must begin. A character skipped or repeated between two pages breaks the
  // chain, and after the loop the value must equal the text length.
  std::size_t next = 0;
  for (const TextFrame& page : pages) {
    EXPECT_EQ(page.range.location, next);
    EXPECT_GT(page.range.length, 0u);
    EXPECT_LE(page.usedHeight(), kPageHeight);
    EXPECT_DOUBLE_EQ(page.lines.front().rect.y(), 0);
    next = page.range.end();
  }
  EXPECT_EQ(next, text.length());
  // Starting at the very end is allowed and gives a range of length 0 at that position.
  EXPECT_EQ(frames->layoutFrame(text.length(), kPageWidth, kPageHeight).range, (Range{text.length(), 0}));
}

TEST_F(FrameLayoutTest, FramesAreSlicesOfTheContinuousLayout) {
  auto continuous = TextLayout::create(text, kPageWidth);
  std::vector<TextLine> sliced;
  for (const TextFrame& page : frames->frames(kPageWidth, kPageHeight)) {
    for (const TextLine& line : page.lines) sliced.push_back(line);
  }
  ASSERT_EQ(sliced.size(), continuous->rowCount());
  for (std::size_t i = 0; i < sliced.size(); ++i) {
    const TextLine& expected = continuous->lines()[i];
    EXPECT_EQ(sliced[i].range, expected.range) << i;
    // Only x and size are compared, not the whole rect: y is measured from the top of the page
    // here, but from the top of the chapter in the continuous layout.
    EXPECT_EQ(sliced[i].rect.x(), expected.rect.x()) << i;
    EXPECT_EQ(sliced[i].rect.size, expected.rect.size) << i;
    EXPECT_TRUE(sliced[i].hasSameGlyphs(expected)) << i;
  }
}

TEST_F(FrameLayoutTest, EachFrameHoldsAsManyLinesAsFit) {
  const std::vector<TextFrame> pages = frames->frames(kPageWidth, kPageHeight);
  auto continuous = TextLayout::create(text, kPageWidth);
  std::size_t lineIndex = 0;
  // The last page is left out because it ends where the text ends, not where the room ends.
  for (std::size_t p = 0; p + 1 < pages.size(); ++p) {
    lineIndex += pages[p].lines.size();
    const TextLine& last = pages[p].lines.back();
    // lineIndex now counts the lines on pages 0 to p, which makes it the index of the first line
    // on the following page.
    const TextLine& next = continuous->lines()[lineIndex];
    // The next line's own trailing spacing is not counted: a line belongs on the page as soon as
    // its height fits.
    EXPECT_GT(last.rect.maxY() + last.spacingAfter + next.rect.height(), kPageHeight) << "page " << p;
  }
}

TEST_F(FrameLayoutTest, AFrameTooShortForOneLineIsEmpty) {
  // One short paragraph without indent or spacing: lines of exactly the font's height.
  auto plain = FrameLayout::create(
      AttributedString(std::string(40, 'x') + "一二三四五六七八九十", TextAttributes().withFont(font)));
  const double lineHeight = font.lineHeight();
  struct Case {
    double height;
    std::size_t lines;
  };
  // The heights lie on or just below whole lines: two line heights less 0.01 hold one line,
  // exactly two hold two.
  for (Case c : {Case{0, 0}, Case{lineHeight - 0.01, 0}, Case{lineHeight, 1}, Case{2 * lineHeight - 0.01, 1},
                 Case{2 * lineHeight, 2}}) {
    TextFrame frame = plain->layoutFrame(3, 100, c.height);
    EXPECT_EQ(frame.lines.size(), c.lines) << c.height;
    if (c.lines == 0) {
      // An empty frame still reports the position it was asked to start from.
      EXPECT_EQ(frame.range, (Range{3, 0}));
    } else {
      EXPECT_EQ(frame.range.location, 3u);
    }
  }
  EXPECT_TRUE(FrameLayout::layoutFrame(text, 0, kPageWidth, 10).empty());
}

TEST_F(FrameLayoutTest, FramesInsideAParagraphDoNotIndent) {
  const std::vector<TextFrame> pages = frames->frames(kPageWidth, kPageHeight);
  int midParagraph = 0;
  int paragraphStart = 0;
  for (const TextFrame& page : pages) {
    const TextLine& first = page.lines.front();
    EXPECT_DOUBLE_EQ(first.rect.y(), 0);
    if (first.startsParagraph) {
      ++paragraphStart;
      EXPECT_DOUBLE_EQ(first.rect.x(), 2 * kFrameEm);
    } else {
      ++midParagraph;
      EXPECT_DOUBLE_EQ(first.rect.x(), 0);
      EXPECT_DOUBLE_EQ(first.headIndent, 0);
    }
  }
  // Without a page that begins inside a paragraph, the unindented branch above would never have
  // run.
  EXPECT_GT(midParagraph, 0);

  // A start that is no line start of the continuous layout (a saved reading
  // position): the rest of the paragraph is laid out from there, unindented.
  auto continuous = TextLayout::create(text, kPageWidth);
  const TextLine& someLine = continuous->lines()[7];
  const std::size_t start = someLine.range.location + 3;
  TextFrame frame = frames->layoutFrame(start, kPageWidth, kPageHeight);
  ASSERT_FALSE(frame.empty());
  EXPECT_EQ(frame.range.location, start);
  EXPECT_DOUBLE_EQ(frame.lines.front().rect.x(), 0);
  EXPECT_FALSE(frame.lines.front().startsParagraph);
  // It joins the continuous layout again at the next paragraph.
  bool rejoined = false;
  for (const TextLine& line : frame.lines) {
    if (!line.startsParagraph) continue;
    for (const TextLine& expected : continuous->lines()) {
      // Lines are matched by range first, so a paragraph broken differently from the continuous
      // layout finds no partner and rejoined stays false. Only the first paragraph start in the
      // frame is examined.
      if (expected.range == line.range) rejoined = expected.hasSameGlyphs(line);
    }
    break;
  }
  EXPECT_TRUE(rejoined);
}

TEST_F(FrameLayoutTest, OneShotFramesEqualKeptOnes) {
  const std::vector<TextFrame> pages = frames->frames(kPageWidth, kPageHeight);
  TextFrame third = FrameLayout::layoutFrame(text, pages[2].range.location, kPageWidth, kPageHeight);
  EXPECT_EQ(third.range, pages[2].range);
  // Another width lays out again.
  std::vector<TextFrame> narrow = frames->frames(200, kPageHeight);
  EXPECT_GT(narrow.size(), pages.size());
  // Going back to the first width must give the first page count again, not the pages of the
  // narrow layout.
  EXPECT_EQ(frames->frames(kPageWidth, kPageHeight).size(), pages.size());
}

TEST_F(FrameLayoutTest, PaginatingOnFourThreadsAtOnceGivesTheSameFrames) {
  const std::vector<TextFrame> expected = FrameLayout::create(text)->frames(kPageWidth, kPageHeight);
  auto shared = FrameLayout::create(text);
  // Sized before the threads start, so each thread writes its own element and the vector never
  // reallocates under them.
  std::vector<std::vector<TextFrame>> results(4);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    // The counter t is captured by value because the loop goes on changing it while the threads
    // run.
    threads.emplace_back([&, t] {
      // Half the threads share one paginator, the others each make their own.
      results[t] = (t % 2 ? shared : FrameLayout::create(text))->frames(kPageWidth, kPageHeight);
    });
  }
  for (auto& thread : threads) thread.join();
  for (const auto& result : results) {
    ASSERT_EQ(result.size(), expected.size());
    for (std::size_t p = 0; p < expected.size(); ++p) {
      EXPECT_EQ(result[p].range, expected[p].range);
      ASSERT_EQ(result[p].lines.size(), expected[p].lines.size());
      for (std::size_t i = 0; i < expected[p].lines.size(); ++i) {
        EXPECT_EQ(result[p].lines[i].rect, expected[p].lines[i].rect);
        EXPECT_TRUE(result[p].lines[i].hasSameGlyphs(expected[p].lines[i]));
      }
    }
  }
}

TEST_F(FrameLayoutTest, TitleInALargerFontThenBody) {
  // The reader's titled block: a centred title 1.25 times the size, then the body.
  ParagraphStyle titleStyle;
  titleStyle.alignment = TextAlignment::center;
  titleStyle.lineSpacing = kFrameEm * 1.25 / 2;
  titleStyle.paragraphSpacing = kFrameEm * 1.25;
  AttributedString titled("第一章　夜色",
                          TextAttributes().withFont(Font::systemFont(kFrameEm * 1.25)).withParagraphStyle(titleStyle));
  titled.append("\n" + chapter(3), bodyAttributes(font));
  TextFrame frame = FrameLayout::layoutFrame(titled, 0, kPageWidth, kPageHeight);
  ASSERT_GE(frame.lines.size(), 3u);
  const TextLine& title = frame.lines[0];
  EXPECT_NEAR(title.rect.midX(), kPageWidth / 2, 1e-6);
  // The line break after the title carries the body attributes, yet the title row must keep the
  // height of the title font alone.
  EXPECT_DOUBLE_EQ(title.rect.height(), Font::systemFont(kFrameEm * 1.25).lineHeight());
  // The gap below the title is its line spacing plus its paragraph spacing: 10.625 + 21.25 =
  // 31.875 points.
  EXPECT_DOUBLE_EQ(frame.lines[1].rect.y(), title.rect.height() + titleStyle.lineSpacing + titleStyle.paragraphSpacing);
  EXPECT_DOUBLE_EQ(frame.lines[1].rect.x(), 2 * kFrameEm);
}

}  // namespace
}  // namespace graphics
