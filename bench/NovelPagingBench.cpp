// The novel reader's paginator on a 20,000-character chapter of the fixture
// text at 17 and 25 points in the reader's page area (335 x 607), next to
// Pango alone laying out the same paragraphs once each at the same size (the
// goal: paginating within 1.5 times that). Then what opening a page costs
// once the chapter is paginated, and the first page alone cut and drawn,
// next to the whole chapter (the goal: under a fifth of it).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/General/Categorys/NSDictionaryAttributedStringDic.h"
#include "app/General/Categorys/NSMutableAttributedStringTitle.h"
#include "app/NVReader/NVReaderCore/View/E_ReaderView.h"
#include "app/Shared/NovelReading/E_Paging.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/FrameLayout.h"
#include "platform/graphics/ParagraphLayout.h"
#include "tools/devserver/NovelChapterText.h"

namespace {

constexpr foundation::Size kNovelPageArea{335, 607};
constexpr std::size_t kNovelChapterLength = 20000;
constexpr const char* kNovelChapterTitle = "第十二章 雨夜渡口";

// The title and paragraphs, cut so that the text is 20,000 UTF-16 units.
const std::vector<std::string>& novelParagraphs() {
  static const std::vector<std::string> kParagraphs = [] {
    std::vector<std::string> paragraphs =
        devserver::NovelChapterText::paragraphs(devserver::NovelChapterText::seedOf("1201"), kNovelChapterLength);
    std::size_t length = foundation::text::utf16Length(kNovelChapterTitle);
    std::vector<std::string> cut;
    for (auto& paragraph : paragraphs) {
      const std::size_t room = kNovelChapterLength - length - 1;
      const std::size_t units = foundation::text::utf16Length(paragraph);
      cut.push_back(units <= room ? paragraph : foundation::text::prefix(paragraph, room));
      length += 1 + std::min(units, room);
      if (length >= kNovelChapterLength) break;
    }
    return cut;
  }();
  return kParagraphs;
}

const foundation::Value& novelItems() {
  static const foundation::Value kItems = [] {
    foundation::Value items = foundation::Value::array();
    items.push_back({{"type", 2}, {"value", kNovelChapterTitle}});
    for (const auto& paragraph : novelParagraphs()) items.push_back({{"type", 0}, {"value", paragraph}});
    return items;
  }();
  return kItems;
}

void BM_NovelPaginateChapter(benchmark::State& state) {
  const auto font = static_cast<unsigned>(state.range(0));
  std::size_t pages = 0;
  for (auto _ : state) {
    auto blocks = E_Paging::cutChapter(novelItems(), font, kNovelPageArea);
    pages = blocks->front()->pages.size();
    benchmark::DoNotOptimize(blocks);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kNovelChapterLength));
  state.counters["pages"] = static_cast<double>(pages);
}
BENCHMARK(BM_NovelPaginateChapter)->Arg(17)->Arg(25)->Unit(benchmark::kMillisecond);

// Pango alone: the title and each paragraph laid out once at the page width.
void BM_NovelRawPango(benchmark::State& state) {
  const auto font = static_cast<unsigned>(state.range(0));
  const auto body = NSDictionaryAttributedStringDic::stringAttrWithFont(font, graphics::TextAlignment::justified,
                                                                        graphics::Color::black());
  const graphics::Font titleFont = graphics::Font::systemFont(font * 1.25);
  graphics::ParagraphStyle titleStyle;
  titleStyle.alignment = graphics::TextAlignment::center;
  for (auto _ : state) {
    int lines =
        graphics::ParagraphLayout::pangoLineCount(kNovelChapterTitle, titleFont, titleStyle, kNovelPageArea.width);
    for (const auto& paragraph : novelParagraphs()) {
      lines +=
          graphics::ParagraphLayout::pangoLineCount(paragraph, *body.font, *body.paragraphStyle, kNovelPageArea.width);
    }
    benchmark::DoNotOptimize(lines);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kNovelChapterLength));
}
BENCHMARK(BM_NovelRawPango)->Arg(17)->Arg(25)->Unit(benchmark::kMillisecond);

// Showing a page of a paginated chapter: the page view lays out its frame.
void BM_NovelShowPaginatedPage(benchmark::State& state) {
  auto blocks = E_Paging::cutChapter(novelItems(), 17, kNovelPageArea);
  const auto& pages = blocks->front()->pages;
  const std::shared_ptr<const PageModel> middle = pages[pages.size() / 2];
  for (auto _ : state) {
    auto view = E_ReaderView::create({{20, 40}, kNovelPageArea});
    view->setFont(17);
    view->setPageInfo(middle);
    benchmark::DoNotOptimize(view->ctFrame());
  }
}
BENCHMARK(BM_NovelShowPaginatedPage)->Unit(benchmark::kMillisecond);

// The first page from nothing: the chapter text styled, its first frame cut,
// and that page laid out by the page view.
void BM_NovelFirstPageFromScratch(benchmark::State& state) {
  std::string text = kNovelChapterTitle;
  for (const auto& paragraph : novelParagraphs()) text += "\n" + paragraph;
  for (auto _ : state) {
    const auto styled =
        NSMutableAttributedStringTitle::titleStringAttrTitle(kNovelChapterTitle, text, 17, graphics::Color::clear());
    const auto frame =
        graphics::FrameLayout::create(styled)->layoutFrame(0, kNovelPageArea.width, kNovelPageArea.height);
    auto page = std::make_shared<PageModel>();
    page->setValue(text);
    page->title = kNovelChapterTitle;
    page->range = frame.range;
    auto view = E_ReaderView::create({{20, 40}, kNovelPageArea});
    view->setPageInfo(page);
    benchmark::DoNotOptimize(view->ctFrame());
  }
}
BENCHMARK(BM_NovelFirstPageFromScratch)->Unit(benchmark::kMillisecond);

}  // namespace
