// UTF-16 lengths and composed-character counts of a chapter-sized Chinese text.
#include "platform/foundation/Text.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// 20,000 characters of Chinese prose with punctuation.
const std::string& chineseChapter() {
  // Built once, on the first call; both benchmarks fetch it before their timed loops.
  static const std::string kChapter = [] {
    const std::string sentence = "夜色渐深，城里的灯一盏盏亮起来。她翻开那本旧书，读到第三章时停了下来。";
    const std::size_t sentenceLength = foundation::text::utf16Length(sentence);
    std::string text;
    std::size_t length = 0;
    // Adds whole sentences only: at 35 units each, 571 fit, making 19,985.
    while (length + sentenceLength <= 20000) {
      text += sentence;
      length += sentenceLength;
    }
    // Fills the last 15 units with the sentence's opening, up to its first full stop.
    text += foundation::text::prefix(sentence, 20000 - length);
    return text;
  }();
  return kChapter;
}

void BM_UTF16Length(benchmark::State& state) {
  const std::string& text = chineseChapter();
  for (auto _ : state) {
    benchmark::DoNotOptimize(foundation::text::utf16Length(text));
  }
  // size() counts UTF-8 bytes, three per character here, so a pass adds 60,000, not 20,000.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_UTF16Length);

void BM_ComposedCharacterCount(benchmark::State& state) {
  const std::string& text = chineseChapter();
  for (auto _ : state) {
    // Uses the otherwise ignored count, so the compiler can't drop the timed call.
    benchmark::DoNotOptimize(foundation::text::composedCharacterCount(text));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ComposedCharacterCount);

}  // namespace
