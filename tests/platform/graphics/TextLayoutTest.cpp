/*
 * Lays attributed text out with TextLayout::create and compares line ranges, rects, baselines and
 * attachment rects with positions worked out by hand from the em and the font's own metrics. The
 * drawing tests then paint finished layouts into a Canvas, a small Cairo image whose pixels they
 * read back. Ranges and attachment indexes count UTF-16 units, while rects are relative to the
 * layout's own origin, so a drawing test adds the draw origin before it looks at pixels. Two tests
 * use threads: one builds equal layouts on four at once, the other draws a single layout on a
 * second thread.
 */
#include <cairo/cairo.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <thread>

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextAttachment.h"
#include "platform/graphics/TextLayout.h"

namespace graphics {
namespace {

// The expected numbers rely on an ideograph advancing one em at this size, so a width of n * kEm
// holds n of them.
constexpr double kEm = 17;
using Range = foundation::text::Range;

// A count of zero gives an empty string, which the four-thread test uses for its first text.
std::string repeat(std::string_view part, int count) {
  std::string result;
  for (int i = 0; i < count; ++i) result += part;
  return result;
}

// The picture is null because the tests using this helper only lay out and never draw. The default
// font differs from the body font, so an alignment computed from the wrong one of the two shows
// up.
std::shared_ptr<const TextAttachment> emoticon(foundation::Size size, AttachmentAlignment alignment,
                                               const Font& font = Font::systemFont(12)) {
  return TextAttachment::create(nullptr, size, font, alignment, TextAttachment::Content::animatedPicture, "[face]");
}

// Lines leave no gap and do not overlap, from 0 to the end of the text.
void expectCovers(const TextLayout& layout, std::size_t length) {
  // Holds where the next line has to start: a gap makes the line's location larger than this, an
  // overlap makes it smaller. A layout without lines passes only for length 0.
  std::size_t next = 0;
  for (const TextLine& line : layout.lines()) {
    EXPECT_EQ(line.range.location, next);
    next = line.range.end();
  }
  EXPECT_EQ(next, length);
}

// Compares positions exactly, without a tolerance, since equal input has to give equal numbers.
// The ASSERTs keep the indexing below within both layouts, but they leave only this helper: the
// calling test runs on.
void expectSameLayout(const TextLayout& a, const TextLayout& b) {
  ASSERT_EQ(a.rowCount(), b.rowCount());
  EXPECT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.rowCount(); ++i) {
    const TextLine& left = a.lines()[i];
    const TextLine& right = b.lines()[i];
    EXPECT_EQ(left.range, right.range) << i;
    EXPECT_EQ(left.rect, right.rect) << i;
    EXPECT_EQ(left.baseline, right.baseline) << i;
    EXPECT_TRUE(left.hasSameGlyphs(right)) << i;
  }
  ASSERT_EQ(a.attachments().size(), b.attachments().size());
  for (std::size_t i = 0; i < a.attachments().size(); ++i) {
    EXPECT_EQ(a.attachments()[i].rect, b.attachments()[i].rect);
  }
}

class TextLayoutTest : public ::testing::Test {
 protected:
  // Has to stay above body, which is initialised from it; members are initialised in the order
  // they are declared.
  Font font = Font::systemFont(kEm);
  TextAttributes body = TextAttributes().withFont(font);
};

TEST_F(TextLayoutTest, LinesCoverTheTextAndStackDownwards) {
  ParagraphStyle style;
  style.lineSpacing = 5;
  style.paragraphSpacing = 10;
  // The line breaks count as units of the text: the first paragraph is 32 + 1 and fills 0 to 33,
  // the second is 12 + 1 and ends at 46. The final break closes the second paragraph and opens no
  // seventh line.
  AttributedString text(repeat("夜色温柔", 8) + "\n" + repeat("晨光熹微", 3) + "\n",
                        TextAttributes().withFont(font).withParagraphStyle(style));
  auto layout = TextLayout::create(text, 10 * kEm);
  // 32 + 12 ideographs: four lines, then two.
  ASSERT_EQ(layout->rowCount(), 6u);
  expectCovers(*layout, text.length());
  EXPECT_EQ(layout->lines()[3].range, (Range{30, 3}));  // two ideographs and the line break
  EXPECT_TRUE(layout->lines()[3].endsParagraph);
  EXPECT_TRUE(layout->lines()[4].startsParagraph);
  const double lineHeight = font.lineHeight();
  EXPECT_DOUBLE_EQ(layout->lines()[1].rect.y(), lineHeight + 5);
  // Four lines lie above this one with three gaps of 5 between them; the paragraph gap then adds
  // the line spacing and the paragraph spacing, 5 + 10, rather than replacing one with the other.
  EXPECT_DOUBLE_EQ(layout->lines()[4].rect.y(), 4 * lineHeight + 3 * 5 + 5 + 10);
  EXPECT_DOUBLE_EQ(layout->lines()[4].baseline, layout->lines()[4].rect.y() + font.ascender());
  EXPECT_DOUBLE_EQ(layout->size().height, layout->lines().back().rect.maxY());
  EXPECT_EQ(layout->visibleRange(), (Range{0, text.length()}));
  EXPECT_FALSE(layout->isTruncated());
  EXPECT_EQ(layout->lineIndexAt(lineHeight + 4), 0u);  // in the line spacing below the first line
  EXPECT_EQ(layout->lineIndexAt(lineHeight + 6), 1u);
  // Positions above the text and far below it resolve to the first and the last line, so a caller
  // gets a usable index for them.
  EXPECT_EQ(layout->lineIndexAt(-5), 0u);
  EXPECT_EQ(layout->lineIndexAt(1e6), 5u);
}

TEST_F(TextLayoutTest, MaxRowsCutsAndTruncatesTheLastRow) {
  const std::string sentence = repeat("山高水长", 10);  // 40 ideographs
  AttributedString wrapping(sentence, body);
  auto cut = TextLayout::create(wrapping, 10 * kEm, 2);
  EXPECT_EQ(cut->rowCount(), 2u);
  EXPECT_TRUE(cut->isTruncated());
  // The layout and its lines report different things: the layout is truncated because text was
  // left out, while the line is not, because it wrapped normally and carries no ellipsis. Ten
  // ideographs fit each row, so two rows show 0 to 20.
  EXPECT_FALSE(cut->lines()[1].truncated);
  EXPECT_EQ(cut->visibleRange(), (Range{0, 20}));

  ParagraphStyle tail;
  tail.lineBreakMode = LineBreakMode::truncateTail;
  AttributedString truncating(sentence, TextAttributes().withFont(font).withParagraphStyle(tail));
  auto truncated = TextLayout::create(truncating, 10 * kEm, 2);
  ASSERT_EQ(truncated->rowCount(), 2u);
  const TextLine& last = truncated->lines()[1];
  EXPECT_TRUE(last.truncated);
  EXPECT_EQ(last.range, (Range{10, 30}));  // the rest of the paragraph, behind an ellipsis
  EXPECT_LE(last.rect.width(), 10 * kEm);
  // Truncating changes what the last row holds but not where it sits.
  EXPECT_DOUBLE_EQ(last.rect.y(), cut->lines()[1].rect.y());

  // A row limit of 0 means no limit. The 40 ideographs then wrap into four rows even though the
  // style truncates, and nothing is left to cut.
  auto all = TextLayout::create(truncating, 10 * kEm, 0);
  EXPECT_EQ(all->rowCount(), 4u);
  EXPECT_FALSE(all->isTruncated());
}

TEST_F(TextLayoutTest, AlignmentPlacesLinesInTheWidth) {
  const double width = 10 * kEm;
  struct Case {
    TextAlignment alignment;
    double lastLineX;  // the last line holds 6 ideographs
  };
  // Sixteen ideographs at 10 em leave 6 on the second line and 4 em of free space: centring puts
  // half of it, 2 em, on the left, right alignment all 4. A justified paragraph's last line stays
  // at the left, unstretched.
  for (Case c : {Case{TextAlignment::natural, 0}, Case{TextAlignment::left, 0}, Case{TextAlignment::center, 2 * kEm},
                 Case{TextAlignment::right, 4 * kEm}, Case{TextAlignment::justified, 0}}) {
    ParagraphStyle style;
    style.alignment = c.alignment;
    auto layout = TextLayout::create(
        AttributedString(repeat("一二三四", 4), TextAttributes().withFont(font).withParagraphStyle(style)), width);
    ASSERT_EQ(layout->rowCount(), 2u);
    EXPECT_DOUBLE_EQ(layout->lines()[1].rect.x(), c.lastLineX) << static_cast<int>(c.alignment);
    EXPECT_DOUBLE_EQ(layout->lines()[1].rect.width(), 6 * kEm);
  }

  // Justified lines but a paragraph's last reach the right edge.
  ParagraphStyle justified;
  // The extra 5.5 points in the width below keep it from being a whole number of ems, so full
  // lines of ideographs end short of the edge and have to be stretched. The indent shifts the
  // first line's start, yet its right edge must still meet the same limit.
  justified.alignment = TextAlignment::justified;
  justified.firstLineHeadIndent = 2 * kEm;
  auto layout = TextLayout::create(AttributedString("我们走吧，hello world，天亮了。" + repeat("山高水长", 5),
                                                    TextAttributes().withFont(font).withParagraphStyle(justified)),
                                   width + 5.5);
  ASSERT_GE(layout->rowCount(), 3u);
  // Stops before the last line, which is checked separately because it keeps its natural width.
  for (std::size_t i = 0; i + 1 < layout->rowCount(); ++i) {
    EXPECT_NEAR(layout->lines()[i].rect.maxX(), width + 5.5, 0.01) << i;
  }
  EXPECT_LT(layout->lines().back().rect.maxX(), width);
}

TEST_F(TextLayoutTest, AttachmentRectsFollowTheirAlignment) {
  const Font twelve = Font::systemFont(12);
  const foundation::Size size{20, 20};
  struct Case {
    AttachmentAlignment alignment;
    double topAboveBaseline;
  };
  // Descenders are negative and distances are measured upwards from the baseline. Bottom alignment
  // rests the picture on the descender, so its top is 20 + descender up. Centre takes the middle
  // of ascender and descender and adds half the height: with 14 and -4 that would be 5 + 10 = 15.
  // The metrics are those of the attachment's 12 point font, not of the 17 point text around it.
  const Case cases[] = {
      {AttachmentAlignment::bottom, 20 + twelve.descender()},
      {AttachmentAlignment::top, twelve.ascender()},
      {AttachmentAlignment::center, (twelve.ascender() + twelve.descender()) / 2 + 10},
  };
  for (const Case& c : cases) {
    AttributedString text("ab", body);
    text.append(AttributedString::withAttachment(emoticon(size, c.alignment), body));
    text.append("cd", body);
    auto layout = TextLayout::create(text, 0);
    // Laying the two halves out alone gives their natural widths; the attachment must begin where
    // the first ends and add exactly its own 20 points, with no extra space on either side. Width
    // 0 keeps all of it on one line.
    auto prefix = TextLayout::create(AttributedString("ab", body), 0);
    auto suffix = TextLayout::create(AttributedString("cd", body), 0);
    ASSERT_EQ(layout->attachments().size(), 1u);
    const AttachmentPlacement& placement = layout->attachments()[0];
    const TextLine& line = layout->lines()[0];
    EXPECT_EQ(placement.index, 2u);
    EXPECT_DOUBLE_EQ(placement.rect.x(), prefix->size().width);
    EXPECT_DOUBLE_EQ(placement.rect.width(), 20);
    EXPECT_DOUBLE_EQ(placement.rect.height(), 20);
    EXPECT_NEAR(line.baseline - placement.rect.y(), c.topAboveBaseline, 1e-3);
    EXPECT_DOUBLE_EQ(layout->size().width, prefix->size().width + 20 + suffix->size().width);
  }
}

TEST_F(TextLayoutTest, TallAttachmentsMakeTheirLineTaller) {
  AttributedString text("第一行", body);
  text.append(AttributedString::withAttachment(emoticon({40, 40}, AttachmentAlignment::bottom, font), body));
  text.append("\n第二行", body);
  auto layout = TextLayout::create(text, 0);
  ASSERT_EQ(layout->rowCount(), 2u);
  const TextLine& first = layout->lines()[0];
  // The attachment stands on the font's descender, so the part above the baseline is 40 less the
  // descender's depth. With that depth added back below, the line is exactly 40 high, and the next
  // one starts right under it.
  EXPECT_NEAR(first.ascent, 40 + font.descender(), 1e-3);
  EXPECT_NEAR(first.rect.height(), 40, 1e-3);
  EXPECT_DOUBLE_EQ(layout->lines()[1].rect.y(), first.rect.maxY());
  EXPECT_NEAR(layout->attachments()[0].rect.maxY(), first.rect.maxY(), 1e-3);
}

TEST_F(TextLayoutTest, AttachmentsOnLaterLinesAndAfterSurrogatePairs) {
  // Each group: an emoji (two UTF-16 units), an ideograph and an emoticon.
  AttributedString text;
  for (int i = 0; i < 12; ++i) {
    text.append("😀字", body);
    text.append(AttributedString::withAttachment(emoticon({17, 17}, AttachmentAlignment::bottom), body));
  }
  // Four units to a group: 0 and 1 are the emoji, 2 the ideograph and 3 the attachment, which
  // takes one unit. Twelve groups make 48, a line starting at 4n + 1 would split an emoji, and
  // attachment i has index 4i + 3.
  ASSERT_EQ(text.length(), 48u);
  auto layout = TextLayout::create(text, 8 * kEm);
  ASSERT_GT(layout->rowCount(), 1u);
  expectCovers(*layout, text.length());
  for (const TextLine& line : layout->lines()) {
    EXPECT_NE(line.range.location % 4, 1u) << "a line starts inside a surrogate pair";
  }
  ASSERT_EQ(layout->attachments().size(), 12u);
  for (std::size_t i = 0; i < 12; ++i) {
    const AttachmentPlacement& placement = layout->attachments()[i];
    EXPECT_EQ(placement.index, 4 * i + 3);
    // The attachment lies inside the line holding its character.
    const TextLine* holder = nullptr;
    for (const TextLine& line : layout->lines()) {
      // Ranges are half open, so an index equal to a line's end belongs to the next line. As the
      // lines neither overlap nor leave gaps, just one can match.
      if (placement.index >= line.range.location && placement.index < line.range.end()) holder = &line;
    }
    ASSERT_NE(holder, nullptr);
    // The slack of 1e-9 only absorbs floating-point rounding in the sums.
    EXPECT_GE(placement.rect.y(), holder->rect.y() - 1e-9);
    EXPECT_LE(placement.rect.maxY(), holder->rect.maxY() + 1e-9);
    EXPECT_LE(placement.rect.maxX(), holder->rect.maxX() + 1e-9);
  }
}

TEST_F(TextLayoutTest, LayoutsBuiltOnFourThreadsEqualTheSingleThreadOnes) {
  std::vector<AttributedString> texts;
  // The texts grow with i, and at i = 0 the last two repeats are empty, so the first text ends in
  // a bare line break.
  for (int i = 0; i < 6; ++i) {
    AttributedString text(repeat("评论内容，表情", i + 1), body);
    text.append(AttributedString::withAttachment(emoticon({20, 20}, AttachmentAlignment::center), body));
    text.append(" mixed English words 😀 " + repeat("第二段。", i), TextAttributes().withFont(Font::boldSystemFont(15)));
    text.append("\n" + repeat("又一段", 3 * i), body);
    texts.push_back(std::move(text));
  }
  const double widths[] = {120, 200.5, 335};
  std::vector<std::shared_ptr<const TextLayout>> expected;
  for (const auto& text : texts) {
    for (double width : widths) expected.push_back(TextLayout::create(text, width, 0));
  }

  // Sized before the threads start and never resized afterwards. Each thread writes only its own
  // element, so the outer vector needs no lock.
  std::vector<std::vector<std::shared_ptr<const TextLayout>>> built(4);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    // t is captured by value because the loop goes on changing it while the thread runs; the rest
    // is captured by reference and outlives the threads, which are joined below.
    threads.emplace_back([&, t] {
      for (int round = 0; round < 3; ++round) {
        // Starts each round afresh, so what remains at the end is the last round's 18 layouts, six
        // texts at three widths, in the same order as expected.
        built[t].clear();
        for (const auto& text : texts) {
          for (double width : widths) built[t].push_back(TextLayout::create(text, width, 0));
        }
      }
    });
  }
  for (auto& thread : threads) thread.join();
  for (int t = 0; t < 4; ++t) {
    ASSERT_EQ(built[t].size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) expectSameLayout(*expected[i], *built[t][i]);
  }
}

// Reads back what a layout drew.
class Canvas {
 public:
  Canvas(int width, int height)
      : _surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)), _cr(cairo_create(_surface)) {}
  ~Canvas() {
    // The context goes before the surface it draws on, the reverse of their creation.
    cairo_destroy(_cr);
    cairo_surface_destroy(_surface);
  }
  cairo_t* cr() const { return _cr; }
  // Alpha, red and blue of the pixel (premultiplied bytes).
  std::array<int, 3> pixel(int x, int y) const {
    // Cairo may hold back drawing, so the surface has to be flushed before its bytes are read
    // directly.
    cairo_surface_flush(_surface);
    // Rows are stepped by the stride, which Cairo chooses and which may exceed four bytes times
    // the width.
    const unsigned char* row = cairo_image_surface_get_data(_surface) + y * cairo_image_surface_get_stride(_surface);
    // ARGB32 stores a pixel as one 32-bit number in the machine's byte order, alpha on top, so
    // shifting works whatever that order is. Opaque blue, 0xFF0000FF, gives {255, 0, 255}.
    std::uint32_t value = reinterpret_cast<const std::uint32_t*>(row)[x];
    return {static_cast<int>(value >> 24), static_cast<int>((value >> 16) & 0xFF), static_cast<int>(value & 0xFF)};
  }
  // Pixels with any ink in a rectangle.
  int inkIn(int x0, int y0, int x1, int y1) const {
    // The right and bottom edges are excluded, and the rectangle has to lie within the surface, as
    // pixel() does no bounds check. A new image surface is fully transparent, so alpha above 0
    // means something was drawn.
    int count = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) count += pixel(x, y)[0] > 0 ? 1 : 0;
    }
    return count;
  }

 private:
  // Must be declared before _cr, whose initialiser uses it.
  cairo_surface_t* _surface;
  cairo_t* _cr;
};

TEST_F(TextLayoutTest, DrawsLinesInTheirColours) {
  AttributedString text("红红红", TextAttributes().withFont(font).withForegroundColor(Color::rgba(1, 0, 0)));
  text.append("\n蓝蓝蓝", TextAttributes().withFont(font).withForegroundColor(Color::rgba(0, 0, 1)));
  text.append("\n隐形", TextAttributes().withFont(font).withForegroundColor(Color::clear()));
  auto layout = TextLayout::create(text, 0);
  ASSERT_EQ(layout->rowCount(), 3u);
  Canvas canvas(80, 100);
  layout->draw(canvas.cr(), {10, 5});

  // Sums the channels over the line's rect, moved by the draw origin of {10, 5}. Pure red adds no
  // blue even at soft glyph edges, so the other channel can be expected to be exactly 0.
  auto inkColour = [&](const TextLine& line) {
    int red = 0;
    int blue = 0;
    int ink = 0;
    for (int y = static_cast<int>(line.rect.y() + 5); y < static_cast<int>(line.rect.maxY() + 5); ++y) {
      for (int x = 10; x < 10 + static_cast<int>(line.rect.width()); ++x) {
        auto [a, r, b] = canvas.pixel(x, y);
        ink += a > 0;
        red += r;
        blue += b;
      }
    }
    return std::array<int, 3>{ink, red, blue};
  };
  auto first = inkColour(layout->lines()[0]);
  auto second = inkColour(layout->lines()[1]);
  auto third = inkColour(layout->lines()[2]);
  EXPECT_GT(first[0], 50);
  EXPECT_GT(first[1], 0);
  EXPECT_EQ(first[2], 0);
  EXPECT_GT(second[0], 50);
  EXPECT_EQ(second[1], 0);
  EXPECT_GT(second[2], 0);
  // A clear colour still takes up a line in the layout but leaves no ink.
  EXPECT_EQ(third[0], 0);
  // Nothing left of the origin.
  EXPECT_EQ(canvas.inkIn(0, 0, 10, 100), 0);
}

TEST_F(TextLayoutTest, DrawsAttachmentPicturesIntoTheirRects) {
  // A 10 x 10 pixel picture at scale 2 shown as a 12 x 12 point emoticon.
  auto picture = Image::solidColor(Color::rgba(0, 0, 1), {5, 5}, 2);
  ASSERT_NE(picture, nullptr);
  auto attachment = TextAttachment::create(picture, {12, 12}, font, AttachmentAlignment::center);
  AttributedString text("表情", body);
  text.append(AttributedString::withAttachment(attachment, body));
  auto layout = TextLayout::create(text, 0);
  ASSERT_EQ(layout->attachments().size(), 1u);
  const foundation::Rect rect = layout->attachments()[0].rect;
  Canvas canvas(80, 40);
  layout->draw(canvas.cr(), {3, 4});
  // Rounding up finds the first pixel wholly inside the picture. Two ideographs end at 34, so with
  // the origin's 3 the picture spans 37 to 49, and the columns sampled, 38 and 47, avoid its
  // edges.
  const int left = static_cast<int>(std::ceil(rect.x() + 3));
  const int top = static_cast<int>(std::ceil(rect.y() + 4));
  EXPECT_EQ(canvas.pixel(left + 1, top + 1), (std::array<int, 3>{255, 0, 255}));
  EXPECT_EQ(canvas.pixel(left + 10, top + 10), (std::array<int, 3>{255, 0, 255}));
  // Nothing right of the picture.
  EXPECT_EQ(canvas.inkIn(static_cast<int>(rect.maxX() + 4), 0, 80, 40), 0);
}

TEST_F(TextLayoutTest, DrawingOnAnotherThreadGivesTheSamePixels) {
  AttributedString text("线程之间共享的排版 shared layout",
                        TextAttributes().withFont(font).withUnderlineStyle(UnderlineStyle::single));
  // Only the first two characters are stroked, so the comparison takes in stroked glyphs, plain
  // ones and the underline.
  text.setStroke({0, 2}, Color::rgba(0, 0.5, 0), 3);
  auto layout = TextLayout::create(text, 120);
  Canvas here(130, 120);
  Canvas there(130, 120);
  layout->draw(here.cr(), {0, 0});
  // Joined at once, so the two drawings never overlap and the pixels are complete before they are
  // read.
  std::thread([&] { layout->draw(there.cr(), {0, 0}); }).join();
  // Without this, two blank canvases would pass as equal.
  EXPECT_GT(here.inkIn(0, 0, 130, 120), 100);
  for (int y = 0; y < 120; ++y) {
    for (int x = 0; x < 130; ++x) ASSERT_EQ(here.pixel(x, y), there.pixel(x, y)) << x << "," << y;
  }
}

}  // namespace
}  // namespace graphics
