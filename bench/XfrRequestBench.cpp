// Building facade requests, 10,000 at a time, next to MD5 alone over the same
// canonical texts (the floor that signing cannot go below):
// - Md5OfCanonicalTexts: the digest of each request's signed text, prepared once;
// - Sign: canonical text, digest and exchange of each parameter dictionary;
// - Seal: the pay envelope of each user id;
// - BuildSignedRequests: a signed chapter request built from its values;
// - BuildSealedPayRequests: a pay preparation (envelope, then signature).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/XFR/EncryptMD5Custom.h"
#include "app/XFR/MHXfrRequestBuilder.h"
#include "app/XFR/MHXfrSettings.h"
#include "app/XFR/QuickAsy.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/Value.h"

namespace {

using foundation::Value;
using K = MHXfrKey;

// Each benchmark handles the same 10,000 indexes in every iteration, so their times can be set
// side by side: the digest alone, signing, sealing, then whole requests. The first two work on
// chapterParameters(), made before the timed loop, while the last three form their user ids inside
// it. The two build benchmarks pass a row, its values and a full address to
// MHXfrRequestBuilder::build.
constexpr int kRequests = 10'000;

// Its two arg keys, userid and cid, match the two values BuildSignedRequests passes, in that
// order. The sign key carries the same text that Sign and Md5OfCanonicalTexts use.
const MHXfrRequestRow kChapter{
    "getChapterByRequestUrl:userID:chapterID:successBlock:failureBlock:showHUD:",
    MHXfrServer::comic, MHXfrUrlRule::caller, "app/?c=BookDetail&a=get_chapter", MHXfrMethod::GET,
    {K::arg("userid"), K::fixed("ui", "0"), K::fixed("ui_id", "0"), K::arg("cid"), K::sign("get_chapter_240")}};

const MHXfrRequestRow kPreparePay{
    "preparePayByUserid:ident_type:requestUrl:successBlock:failureBlock:showHUD:",
    MHXfrServer::pay, MHXfrUrlRule::caller, "app/?c=Pay&a=prepare_pay", MHXfrMethod::POST,
    {K::arg("userid"), K::fixed("ident_type", "0"), K::fixed("ui", "0"), K::fixed("ui_id", "0"), K::sealedUserId(),
     K::sign()}};

// Indexes 0 to 9,999 give 100000 to 109999, so every id has six digits and the chapter parameters
// vary in length only through cid.
std::string userid(int index) { return std::to_string(100000 + index); }

std::vector<Value> chapterParameters() {
  std::vector<Value> all;
  all.reserve(kRequests);
  for (int index = 0; index < kRequests; ++index) {
    // The same keys and fixed values as kChapter, less the signature, so Sign and
    // BuildSignedRequests can be compared.
    all.push_back({{"userid", userid(index)}, {"ui", "0"}, {"ui_id", "0"}, {"cid", std::to_string(index)}});
  }
  return all;
}

void Md5OfCanonicalTexts(benchmark::State& state) {
  std::vector<std::string> texts;
  // Done before the timed loop, which leaves md5Hex alone to be measured.
  for (const Value& params : chapterParameters()) texts.push_back(QuickAsy::canonicalText(params, "get_chapter_240"));
  for (auto _ : state) {
    for (const std::string& text : texts) benchmark::DoNotOptimize(foundation::Crypto::md5Hex(text));
  }
  // Counts requests rather than batches: a batch that takes 1 ms means 100 ns a request.
  state.SetItemsProcessed(state.iterations() * kRequests);
}
BENCHMARK(Md5OfCanonicalTexts)->Unit(benchmark::kMillisecond);

void Sign(benchmark::State& state) {
  const std::vector<Value> all = chapterParameters();
  for (auto _ : state) {
    for (const Value& params : all) benchmark::DoNotOptimize(QuickAsy::getSign(params, "get_chapter_240"));
  }
  state.SetItemsProcessed(state.iterations() * kRequests);
}
BENCHMARK(Sign)->Unit(benchmark::kMillisecond);

void Seal(benchmark::State& state) {
  // Cipher and key are made once, but the JSON text, such as {"userid":"100000"}, is joined inside
  // the loop and counts towards the time.
  const EncryptMD5Custom cipher;
  const std::string key = MHXfrSettings::shared().payKey();
  for (auto _ : state) {
    for (int index = 0; index < kRequests; ++index) {
      benchmark::DoNotOptimize(cipher.encode("{\"userid\":\"" + userid(index) + "\"}", key));
    }
  }
  state.SetItemsProcessed(state.iterations() * kRequests);
}
BENCHMARK(Seal)->Unit(benchmark::kMillisecond);

void BuildSignedRequests(benchmark::State& state) {
  // Joined once here, so the loop measures build and the making of its values.
  const std::string url = MHXfrSettings::shared().comicBase() + "app/?c=BookDetail&a=get_chapter";
  for (auto _ : state) {
    for (int index = 0; index < kRequests; ++index) {
      benchmark::DoNotOptimize(MHXfrRequestBuilder::build(kChapter, {userid(index), std::to_string(index)}, url));
    }
  }
  state.SetItemsProcessed(state.iterations() * kRequests);
}
BENCHMARK(BuildSignedRequests)->Unit(benchmark::kMillisecond);

void BuildSealedPayRequests(benchmark::State& state) {
  const std::string url = MHXfrSettings::shared().payBase() + "app/?c=Pay&a=prepare_pay";
  for (auto _ : state) {
    for (int index = 0; index < kRequests; ++index) {
      benchmark::DoNotOptimize(MHXfrRequestBuilder::build(kPreparePay, {userid(index)}, url));
    }
  }
  state.SetItemsProcessed(state.iterations() * kRequests);
}
BENCHMARK(BuildSealedPayRequests)->Unit(benchmark::kMillisecond);

}  // namespace
