// Masking sensitive words in user texts of 10,000 and 30,000 characters,
// beside a raw baseline: one std::string::find scan per word over the same
// text, which finds the words but masks nothing. Masking should stay linear
// and within three times the baseline, whether or not the text is typed
// decomposed. Compare instruction counts, which hold on a busy machine:
// valgrind --tool=callgrind --toggle-collect='*maskOnce*' with
// --benchmark_filter='BM_FilterProse/10000$' --benchmark_min_time=0, and
// the same with '*rawFindCount*' and BM_RawFindProse.
#include "app/General/Utility/FilterListMgr.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Shell/Runner/LaunchHeap.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/TextWarmUp.h"
#include "platform/foundation/WarmUpThread.h"

namespace {

const std::vector<std::string> kProseWords = {"代开发票", "办假证", "网络赌博", "赌博网站", "枪支弹药", "冰毒", "毒品交易",
                                              "色情服务", "刷单兼职", "傻逼",   "去死",   "fuck",     "shit"};

// Chinese prose of the given length in UTF-16 units, with a listed word in
// about every fifth sentence.
std::string prose(std::size_t length) {
  const std::string sentences[] = {
      "夜色渐深，城里的灯一盏盏亮起来。", "她翻开那本旧书，读到第三章时停了下来。", "窗外有人在喊，说网络赌博害人不浅。",
      "风吹过巷口，旧报纸在地上打着转。", "他把茶杯放下，笑着说这故事还没完。"};
  std::string text;
  std::size_t textLength = 0;
  for (std::size_t index = 0; textLength < length; ++index) {
    const std::string& sentence = sentences[index % std::size(sentences)];
    const std::string piece = foundation::text::prefix(sentence, length - textLength);
    text += piece;
    textLength += foundation::text::utf16Length(piece);
  }
  return text;
}

// The text that made each pass of a word with "*" mask one more letter:
// "aaa...a*" with the word "a*".
std::string asterisks(std::size_t length) { return std::string(length - 1, 'a') + "*"; }

std::string listOf(const std::vector<std::string>& words) {
  std::string document = "<array>";
  for (const std::string& word : words) document += "<item filtername=\"" + word + "\"/>";
  return document + "</array>";
}

// Kept out of line so that a profiler can count its instructions alone.
[[gnu::noinline]] std::shared_ptr<FilterRes> maskOnce(const FilterListMgr& filter, const std::string& text) {
  return filter.GetFilterStrAndRes(text);
}

void runFilter(benchmark::State& state, const std::vector<std::string>& words, const std::string& text) {
  FilterListMgr filter;
  filter.loadFilterList(listOf(words));
  // The word list is compiled, and ICU loads its data, on first use.
  benchmark::DoNotOptimize(filter.GetFilterStrAndRes(text));
  for (auto _ : state) {
    benchmark::DoNotOptimize(maskOnce(filter, text));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Kept out of line so that a profiler can count its instructions alone.
[[gnu::noinline]] std::size_t rawFindCount(const std::vector<std::string>& words, const std::string& text) {
  std::size_t found = 0;
  for (const std::string& word : words) {
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + word.size())) ++found;
  }
  return found;
}

void runRawFind(benchmark::State& state, const std::vector<std::string>& words, const std::string& text) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(rawFindCount(words, text));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_FilterProse(benchmark::State& state) {
  runFilter(state, kProseWords, prose(static_cast<std::size_t>(state.range(0))));
}
BENCHMARK(BM_FilterProse)->Arg(10000)->Arg(30000);

void BM_RawFindProse(benchmark::State& state) {
  runRawFind(state, kProseWords, prose(static_cast<std::size_t>(state.range(0))));
}
BENCHMARK(BM_RawFindProse)->Arg(10000)->Arg(30000);

// Text typed decomposed: Hangul as jamo, accented letters as a letter and
// a mark, so the text goes through composition.
std::string decomposedProse(std::size_t length) {
  const std::string piece = "cafe\xCC\x81 \xE1\x84\x92\xE1\x85\xA1\xE1\x86\xAB fuck 办假证。";
  const std::size_t pieceLength = foundation::text::utf16Length(piece);
  std::string text;
  std::size_t textLength = 0;
  for (; textLength + pieceLength <= length; textLength += pieceLength) text += piece;
  return text + prose(length - textLength);
}

void BM_FilterDecomposedProse(benchmark::State& state) {
  runFilter(state, kProseWords, decomposedProse(static_cast<std::size_t>(state.range(0))));
}
BENCHMARK(BM_FilterDecomposedProse)->Arg(10000)->Arg(30000);

void BM_RawFindDecomposedProse(benchmark::State& state) {
  runRawFind(state, kProseWords, decomposedProse(static_cast<std::size_t>(state.range(0))));
}
BENCHMARK(BM_RawFindDecomposedProse)->Arg(10000)->Arg(30000);

void BM_FilterWordWithAsterisk(benchmark::State& state) {
  runFilter(state, {"a*"}, asterisks(static_cast<std::size_t>(state.range(0))));
}
BENCHMARK(BM_FilterWordWithAsterisk)->Arg(10000)->Arg(30000);

void BM_RawFindWordWithAsterisk(benchmark::State& state) {
  runRawFind(state, {"a*"}, asterisks(static_cast<std::size_t>(state.range(0))));
}
BENCHMARK(BM_RawFindWordWithAsterisk)->Arg(10000)->Arg(30000);

// A user's first and second comment checked after a launch: the text tables
// warmed on a thread of their own and the shipped list's masker made ahead,
// as brimel's launch does. The first check should cost what the second does;
// bench/first-text-check counts both under callgrind (noipa: never folded
// into one).
[[gnu::noipa]] std::shared_ptr<FilterRes> firstCheck(const FilterListMgr& filter, const std::string& text) {
  return filter.GetFilterStrAndRes(text);
}
[[gnu::noipa]] std::shared_ptr<FilterRes> secondCheck(const FilterListMgr& filter, const std::string& text) {
  return filter.GetFilterStrAndRes(text);
}

void BM_FirstCheckAfterLaunch(benchmark::State& state) {
  FilterListMgr filter;
  {
    const foundation::WarmUpThread warmUp([] { foundation::warmUpText(); });
    filter.initFilterListArray();
    foundation::RunLoop::main().runUntil([&] { return filter.isMaskerReady(); }, 60);
  }
  if (!filter.isMaskerReady()) {
    state.SkipWithError("the shipped list's masker was not made ahead");
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(firstCheck(filter, "这一话的分镜真好看，期待下一话"));
    benchmark::DoNotOptimize(secondCheck(filter, "结尾的反转没想到，再看一遍"));
  }
}
BENCHMARK(BM_FirstCheckAfterLaunch)->Iterations(1);

}  // namespace

// The heap as brimel sets it up at launch: masking's scratch buffers of a few
// hundred kilobytes are then reused from the heap, not mapped and handed back
// on every call (which makes long texts look slower than linear).
int main(int argc, char** argv) {
  LaunchHeap::prepare();
  foundation::RunLoop::resetMain(std::make_shared<foundation::SystemClock>());
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
