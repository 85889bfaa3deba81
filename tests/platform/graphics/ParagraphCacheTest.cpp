// Paragraphs laid out alike are laid out once (ParagraphCache); a paragraph
// that differs in anything its layout reads gets a layout of its own, and
// what is drawn is the same with the cache as without it.
#include "platform/graphics/ParagraphCache.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextAttachment.h"
#include "platform/graphics/TextLayout.h"
#include "platform/graphics/TextMeasure.h"

namespace graphics {
namespace {

const std::string kText = "每日更新的漫画，一起来看看吧 Read more 😀 今天";

// Restores the shared cache as the other tests expect it: on and empty.
class ParagraphCacheTest : public ::testing::Test {
 protected:
  ParagraphCacheTest() { ParagraphCache::shared().clear(); }
  ~ParagraphCacheTest() override {
    ParagraphCache::setEnabled(true);
    ParagraphCache::shared().clear();
  }

  static AttributedString text(const std::string& string, const TextAttributes& attributes = base()) {
    return AttributedString(string, attributes);
  }
  static TextAttributes base() {
    return TextAttributes().withFont(Font::systemFont(15)).withForegroundColor(Color::black());
  }
  static ParagraphStyle style(std::function<void(ParagraphStyle&)> change) {
    ParagraphStyle made;
    change(made);
    return made;
  }

  // The layout with the cache off: Pango's own.
  static std::shared_ptr<const TextLayout> fresh(const AttributedString& string, double width, std::size_t rows) {
    ParagraphCache::setEnabled(false);
    auto layout = TextLayout::create(string, width, rows);
    ParagraphCache::setEnabled(true);
    return layout;
  }
};

void expectSameLayout(const TextLayout& a, const TextLayout& b, const std::string& name) {
  ASSERT_EQ(a.rowCount(), b.rowCount()) << name;
  EXPECT_EQ(a.size(), b.size()) << name;
  EXPECT_EQ(a.isTruncated(), b.isTruncated()) << name;
  for (std::size_t i = 0; i < a.rowCount(); ++i) {
    const TextLine& left = a.lines()[i];
    const TextLine& right = b.lines()[i];
    EXPECT_EQ(left.range, right.range) << name << " row " << i;
    EXPECT_EQ(left.rect, right.rect) << name << " row " << i;
    EXPECT_EQ(left.baseline, right.baseline) << name << " row " << i;
    EXPECT_EQ(left.truncated, right.truncated) << name << " row " << i;
    // Glyphs, their fonts, positions and drawing style (colours, underline).
    EXPECT_TRUE(left.hasSameGlyphs(right)) << name << " row " << i;
  }
  ASSERT_EQ(a.attachments().size(), b.attachments().size()) << name;
  for (std::size_t i = 0; i < a.attachments().size(); ++i) {
    EXPECT_EQ(a.attachments()[i].rect, b.attachments()[i].rect) << name;
    EXPECT_EQ(a.attachments()[i].attachment, b.attachments()[i].attachment) << name;
  }
}

// A paragraph laid out (and kept), then one that differs from it in one
// thing: the second must be laid out for what it is, never drawn with the
// first one's lines.
TEST_F(ParagraphCacheTest, AChangedTextFontWidthOrAttributeIsLaidOutAfresh) {
  const auto face = [](double width) {
    return TextAttachment::create(nullptr, {width, 15}, Font::systemFont(15), AttachmentAlignment::center,
                                  TextAttachment::Content::picture, "[face]");
  };
  const auto smile = face(15);
  const auto withFace = [&](const std::shared_ptr<const TextAttachment>& attachment) {
    AttributedString made = text("看看");
    made.append(AttributedString::withAttachment(attachment, base()));
    made.append(text("吧"));
    return made;
  };
  const AttributedString plain = text(kText);
  struct Case {
    std::string name;
    AttributedString first;
    double firstWidth;
    AttributedString second;
    double secondWidth;
    std::size_t rows = 0;
  };
  auto changed = [&](const std::function<void(AttributedString&)>& change) {
    AttributedString made = plain;
    change(made);
    return made;
  };
  const std::vector<Case> cases = {
      {"the same text", plain, 120, plain, 120},
      {"text", plain, 120, text("每日更新的漫画，一起来看看吧 Read MORE 😀 今天"), 120},
      {"width", plain, 120, plain, 150},
      {"no width", plain, 120, plain, 0},
      {"font size", plain, 120, text(kText, base().withFont(Font::systemFont(16))), 120},
      {"font weight", plain, 120, text(kText, base().withFont(Font::boldSystemFont(15))), 120},
      {"colour", plain, 120, text(kText, base().withForegroundColor(Color::whiteColor())), 120},
      {"colour of a part", plain, 120, changed([](auto& t) { t.setForegroundColor({3, 4}, Color::whiteColor()); }), 120},
      {"underline", plain, 120, changed([](auto& t) { t.setUnderlineStyle({0, 2}, UnderlineStyle::single); }), 120},
      {"stroke", plain, 120, changed([](auto& t) { t.setStroke({0, 2}, Color::whiteColor(), 3); }), 120},
      {"kern", plain, 120, text(kText, base().withKern(2)), 120},
      {"alignment", plain, 120,
       text(kText, base().withParagraphStyle(style([](auto& s) { s.alignment = TextAlignment::center; }))), 120},
      {"line spacing", plain, 120,
       text(kText, base().withParagraphStyle(style([](auto& s) { s.lineSpacing = 4; }))), 120},
      {"indent", plain, 120,
       text(kText, base().withParagraphStyle(style([](auto& s) { s.firstLineHeadIndent = 30; }))), 120},
      {"character wrap", plain, 120,
       text(kText, base().withParagraphStyle(style([](auto& s) { s.lineBreakMode = LineBreakMode::charWrap; }))),
       120},
      {"truncated rows", plain, 120, plain, 120, 2},
      {"a second paragraph", plain, 120, text(kText + "\n" + kText), 120},
      {"the same paragraph later in the text", plain, 120, text("第一段\n" + kText), 120},
      {"attachment", withFace(smile), 60, withFace(face(15)), 60},
      {"attachment size", withFace(smile), 60, withFace(face(40)), 60},
  };
  for (const Case& each : cases) {
    ParagraphCache::shared().clear();
    TextLayout::create(each.first, each.firstWidth);
    const auto cached = TextLayout::create(each.second, each.secondWidth, each.rows);
    expectSameLayout(*cached, *fresh(each.second, each.secondWidth, each.rows), each.name);
  }
}

// A bounding-rect measure cuts a truncating paragraph to one line; the rows
// of a label wrap it. Measured one way first, the other way still gets its
// own lines.
TEST_F(ParagraphCacheTest, AMeasureAndARowLayoutOfOneTextKeepTheirOwnLines) {
  const AttributedString truncating =
      text(kText + kText, base().withParagraphStyle(style([](auto& s) { s.lineBreakMode = LineBreakMode::truncateTail; })));
  const foundation::Size measured = TextMeasure::boundingSize(truncating, {120, 0});
  const auto rows = TextLayout::create(truncating, 120);
  expectSameLayout(*rows, *fresh(truncating, 120, 0), "rows after a measure");
  EXPECT_GT(rows->rowCount(), 1u);
  ParagraphCache::setEnabled(false);
  EXPECT_EQ(TextMeasure::boundingSize(truncating, {120, 0}), measured);
}

// A row measured for its height and then drawn lays its text out once.
TEST_F(ParagraphCacheTest, ARowMeasuredThenDrawnIsLaidOutOnce) {
  const AttributedString row = text(kText + "\n" + kText);
  TextMeasure::labelSize(row, 200, 0);
  EXPECT_EQ(ParagraphCache::shared().size(), 2u);
  const auto drawn = TextLayout::create(row, 200);
  EXPECT_EQ(ParagraphCache::shared().size(), 2u);
  expectSameLayout(*drawn, *fresh(row, 200, 0), "drawn");
}

// Threads laying out the same texts at once, more than the cache keeps (so
// entries are dropped while others read them), each get their text's lines.
TEST_F(ParagraphCacheTest, ThreadsShareTheKeptLinesSafely) {
  constexpr int kTexts = static_cast<int>(ParagraphCache::kCapacity) + 100;
  const auto textNumbered = [](int n) { return text("第" + std::to_string(n) + "条评论，说得很好"); };
  std::vector<std::size_t> expectedRows;
  ParagraphCache::setEnabled(false);
  for (int n = 0; n < kTexts; n += 50) expectedRows.push_back(TextLayout::create(textNumbered(n), 60)->rowCount());
  ParagraphCache::setEnabled(true);
  std::vector<int> wrong(4, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int n = 0; n < kTexts; ++n) {
        const auto layout = TextLayout::create(textNumbered((n + t * 97) % kTexts), 60);
        if (layout->lines().empty() || layout->lines().back().range.end() != textNumbered((n + t * 97) % kTexts).length()) {
          ++wrong[static_cast<std::size_t>(t)];
        }
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(wrong, std::vector<int>(4, 0));
  EXPECT_LE(ParagraphCache::shared().size(), ParagraphCache::kCapacity);
  for (int n = 0, i = 0; n < kTexts; n += 50, ++i) {
    EXPECT_EQ(TextLayout::create(textNumbered(n), 60)->rowCount(), expectedRows[static_cast<std::size_t>(i)]) << n;
  }
}

// Kept paragraphs are bounded: the least lately used go first.
TEST_F(ParagraphCacheTest, KeepsAtMostItsCapacityAndDropsTheLeastLatelyUsed) {
  ParagraphCache cache(2);
  const auto keyOf = [](const std::string& string) {
    ParagraphKey key;
    key.text = string;
    return key;
  };
  ParagraphLines lines;
  lines.lines.resize(1);
  cache.keep(keyOf("a"), lines);
  cache.keep(keyOf("b"), lines);
  ASSERT_TRUE(cache.find(keyOf("a")));
  cache.keep(keyOf("c"), lines);
  EXPECT_EQ(cache.size(), 2u);
  EXPECT_TRUE(cache.find(keyOf("a")));
  EXPECT_FALSE(cache.find(keyOf("b")));
  EXPECT_TRUE(cache.find(keyOf("c")));
  cache.clear();
  EXPECT_FALSE(cache.find(keyOf("a")));
}

}  // namespace
}  // namespace graphics
