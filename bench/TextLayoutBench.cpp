// Paginating a 20,000-character Chinese chapter into reader pages (335 x 607
// points at 17 points, the reader's justified and indented body style), next
// to Pango alone laying out the same paragraphs once each: the least any
// Pango-based pagination can cost. Items are characters, so items_per_second
// reads as characters per second. Layouts are made afresh (the kept
// paragraphs, ParagraphCache, off) but where a case says it reuses them.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/FrameLayout.h"
#include "platform/graphics/ParagraphCache.h"
#include "platform/graphics/ParagraphLayout.h"
#include "platform/graphics/TextAttachment.h"
#include "platform/graphics/TextLayout.h"

namespace {

using namespace graphics;

constexpr double kFontSize = 17;
constexpr double kPageWidth = 335;
constexpr double kPageHeight = 607;
constexpr std::size_t kChapterLength = 20000;

std::size_t utf16Length(std::string_view text) {
  std::size_t units = 0;
  for (unsigned char c : text) {
    if ((c & 0xC0) != 0x80) units += c >= 0xF0 ? 2 : 1;
  }
  return units;
}

// Paragraphs of one to seven sentences, each opening with two ideographic
// spaces, joined by "\n", cut at 20,000 UTF-16 units.
const std::vector<std::string>& chapterParagraphs() {
  static const std::vector<std::string> kParagraphs = [] {
    const char* const sentences[] = {
        "夜色渐深，城里的灯一盏盏亮起来。",
        "她翻开那本旧书，读到第三章时停了下来，窗外的雨声忽大忽小。",
        "“你还记得那年冬天吗？”他问，声音低得几乎听不见。",
        "风从河面上吹来，带着潮湿的气息；柳枝轻轻摇晃，仿佛在回应什么。",
        "多年以后，他仍然记得那个夜晚——记得她的眼睛，记得那盏昏黄的路灯！",
        "街角的小店还开着，老板娘坐在门口，慢慢地剥着一篮毛豆。",
    };
    std::vector<std::string> paragraphs;
    std::size_t length = 0;
    for (int p = 0; length < kChapterLength; ++p) {
      std::string paragraph = "　　";
      for (int s = 0; s <= p % 7; ++s) paragraph += sentences[(p * 5 + s) % 6];
      const std::size_t separator = paragraphs.empty() ? 0 : 1;
      std::size_t units = utf16Length(paragraph);
      if (length + separator + units > kChapterLength) {
        std::string cut;
        for (std::size_t i = 0; i < paragraph.size() && length + separator + utf16Length(cut) < kChapterLength;) {
          std::size_t bytes = static_cast<unsigned char>(paragraph[i]) >= 0xE0 ? 3 : 1;
          cut += paragraph.substr(i, bytes);
          i += bytes;
        }
        paragraph = cut;
        units = utf16Length(paragraph);
      }
      length += separator + units;
      paragraphs.push_back(std::move(paragraph));
    }
    return paragraphs;
  }();
  return kParagraphs;
}

// Every layout made afresh while it lives: what a text not seen lately costs.
class FreshLayouts {
 public:
  FreshLayouts() { ParagraphCache::setEnabled(false); }
  ~FreshLayouts() { ParagraphCache::setEnabled(true); }
  FreshLayouts(const FreshLayouts&) = delete;
  FreshLayouts& operator=(const FreshLayouts&) = delete;
};

ParagraphStyle bodyStyle() {
  ParagraphStyle style;
  style.alignment = TextAlignment::justified;
  style.firstLineHeadIndent = 2 * kFontSize;
  style.lineSpacing = kFontSize / 2;
  style.paragraphSpacing = kFontSize / 2;
  return style;
}

const AttributedString& chapter() {
  static const AttributedString kChapter = [] {
    std::string text;
    for (const std::string& paragraph : chapterParagraphs()) {
      if (!text.empty()) text += "\n";
      text += paragraph;
    }
    return AttributedString(text, TextAttributes()
                                      .withFont(Font::systemFont(kFontSize))
                                      .withForegroundColor(Color::black())
                                      .withParagraphStyle(bodyStyle()));
  }();
  return kChapter;
}

// The paginator's pass: a fresh FrameLayout cut into consecutive pages.
void BM_PaginateChapter(benchmark::State& state) {
  const FreshLayouts fresh;
  const AttributedString& text = chapter();
  std::size_t pages = 0;
  for (auto _ : state) {
    auto frames = FrameLayout::create(text)->frames(kPageWidth, kPageHeight);
    pages = frames.size();
    benchmark::DoNotOptimize(frames.data());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * text.length()));
  state.counters["pages"] = static_cast<double>(pages);
}
BENCHMARK(BM_PaginateChapter)->Unit(benchmark::kMillisecond);

// The same pass as the app makes it, each paragraph kept as it is laid out
// (the cache emptied before each pass): what keeping costs a new chapter.
void BM_PaginateChapterKeepingParagraphs(benchmark::State& state) {
  const AttributedString& text = chapter();
  for (auto _ : state) {
    state.PauseTiming();
    ParagraphCache::shared().clear();
    state.ResumeTiming();
    benchmark::DoNotOptimize(FrameLayout::create(text)->frames(kPageWidth, kPageHeight).data());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * text.length()));
}
BENCHMARK(BM_PaginateChapterKeepingParagraphs)->Unit(benchmark::kMillisecond);

// Pango alone: one paragraph-sized layout per paragraph, lines counted.
void BM_RawPangoParagraphs(benchmark::State& state) {
  const Font font = Font::systemFont(kFontSize);
  const ParagraphStyle style = bodyStyle();
  std::size_t lines = 0;
  for (auto _ : state) {
    lines = 0;
    for (const std::string& paragraph : chapterParagraphs()) {
      lines += static_cast<std::size_t>(ParagraphLayout::pangoLineCount(paragraph, font, style, kPageWidth));
    }
    benchmark::DoNotOptimize(lines);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * chapter().length()));
  state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_RawPangoParagraphs)->Unit(benchmark::kMillisecond);

// The page renderer's side: every page looked up again in a paginated layout.
void BM_PageLookupAfterPagination(benchmark::State& state) {
  const FreshLayouts fresh;
  auto layout = FrameLayout::create(chapter());
  std::vector<std::size_t> starts;
  for (const TextFrame& frame : layout->frames(kPageWidth, kPageHeight)) starts.push_back(frame.range.location);
  for (auto _ : state) {
    for (std::size_t start : starts) benchmark::DoNotOptimize(layout->layoutFrame(start, kPageWidth, kPageHeight));
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * starts.size()));
}
BENCHMARK(BM_PageLookupAfterPagination)->Unit(benchmark::kMicrosecond);

// A comment row: two lines of text with inline emoticons at a row's width.
AttributedString commentRow() {
  const Font font = Font::systemFont(14);
  auto face = TextAttachment::create(nullptr, {20, 20}, Font::systemFont(12), AttachmentAlignment::bottom,
                                     TextAttachment::Content::animatedPicture, "[face]");
  ParagraphStyle spaced;
  spaced.lineSpacing = 5;
  const TextAttributes attributes = TextAttributes().withFont(font).withParagraphStyle(spaced);
  AttributedString comment("这一话太好看了", attributes);
  comment.append(AttributedString::withAttachment(face, attributes));
  comment.append("作者大大加油，等更新！", attributes);
  comment.append(AttributedString::withAttachment(face, attributes));
  comment.append("第二次看还是觉得画得很用心", attributes);
  return comment;
}

// Laid out afresh: a comment row seen for the first time.
void BM_CommentLayoutWithEmoticons(benchmark::State& state) {
  const FreshLayouts fresh;
  const AttributedString comment = commentRow();
  for (auto _ : state) benchmark::DoNotOptimize(TextLayout::create(comment, 280));
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_CommentLayoutWithEmoticons)->Unit(benchmark::kMicrosecond);

// The same row laid out again, as a row measured for its height is when its
// label draws it: the kept paragraph's lines.
void BM_CommentLaidOutAgain(benchmark::State& state) {
  const AttributedString comment = commentRow();
  TextLayout::create(comment, 280);
  for (auto _ : state) benchmark::DoNotOptimize(TextLayout::create(comment, 280));
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_CommentLaidOutAgain)->Unit(benchmark::kMicrosecond);

}  // namespace
