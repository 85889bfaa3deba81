// Laying out a page of 200 comments with faces through SelectFaceString:
// cold (every layout built, faces looked up in Face.plist), from the height
// cache (what a scrolling list asks for), and the layouts for display from
// the layout cache; next to Pango alone breaking the same texts into lines
// at the same width, with the tokens left as text. Items are comments.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/General/Utility/FacingCacheObject.h"
#include "app/General/Utility/SelectFaceString.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/ParagraphLayout.h"
#include "platform/graphics/ParagraphStyle.h"

namespace {

constexpr double kCommentWidth = 280;
constexpr std::size_t kCommentCount = 200;

const std::vector<std::string>& comments() {
  static const std::vector<std::string> kComments = [] {
    const char* const parts[] = {
        "这一话太好看了", "[Zibb子-大笑]", "作者大大加油，等更新！", "[Zibb娘-催更]", "第二次看还是觉得画得很用心",
        "[喵-爱心]", "哈哈哈哈哈", "[Zibb子-心花怒放]", "前排围观", "[团子-好耶]", "这个反转我是真没想到",
        "[Zibb娘-好顶赞]", "What a chapter, the art keeps getting better", "[Zibb子-震惊]",
    };
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < kCommentCount; ++i) {
      std::string text = std::to_string(i) + "楼 ";
      for (std::size_t part = 0; part < 2 + i % 6; ++part) text += parts[(i * 3 + part * 5) % std::size(parts)];
      texts.push_back(std::move(text));
    }
    return texts;
  }();
  return kComments;
}

void BM_CommentHeightsCold(benchmark::State& state) {
  auto& service = SelectFaceString::shareInstance();
  double total = 0;
  for (auto _ : state) {
    state.PauseTiming();
    service.clearCaches();
    state.ResumeTiming();
    total = 0;
    for (const auto& text : comments()) total += SelectFaceString::getHeightByCommentStr(text, kCommentWidth);
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * comments().size()));
  state.counters["height"] = total;
}
BENCHMARK(BM_CommentHeightsCold)->Unit(benchmark::kMillisecond);

void BM_CommentHeightsFromCache(benchmark::State& state) {
  SelectFaceString::shareInstance().clearCaches();
  for (const auto& text : comments()) SelectFaceString::getHeightByCommentStr(text, kCommentWidth);
  for (auto _ : state) {
    double total = 0;
    for (const auto& text : comments()) total += SelectFaceString::getHeightByCommentStr(text, kCommentWidth);
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * comments().size()));
}
BENCHMARK(BM_CommentHeightsFromCache)->Unit(benchmark::kMicrosecond);

// The rows on screen: the 60 most recent layouts come from the cache.
void BM_CommentLayoutsFromCache(benchmark::State& state) {
  SelectFaceString::shareInstance().clearCaches();
  const std::vector<std::string> onScreen(comments().begin(), comments().begin() + 60);
  for (const auto& text : onScreen) SelectFaceString::advanceFacingCacheObject(text, kCommentWidth);
  for (auto _ : state) {
    for (const auto& text : onScreen) {
      benchmark::DoNotOptimize(SelectFaceString::getFacingCacheObject(text, kCommentWidth));
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * onScreen.size()));
}
BENCHMARK(BM_CommentLayoutsFromCache)->Unit(benchmark::kMicrosecond);

void BM_RawPangoComments(benchmark::State& state) {
  const graphics::Font font = SelectFaceString::commentFont();
  graphics::ParagraphStyle style;
  style.lineSpacing = SelectFaceString::kLineSpacing;
  std::size_t lines = 0;
  for (auto _ : state) {
    lines = 0;
    for (const auto& text : comments()) {
      lines += static_cast<std::size_t>(graphics::ParagraphLayout::pangoLineCount(text, font, style, kCommentWidth));
    }
    benchmark::DoNotOptimize(lines);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * comments().size()));
  state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_RawPangoComments)->Unit(benchmark::kMillisecond);

}  // namespace
