// Feeds any bytes as a reply of the rank, class and search screens, read as
// those screens read it: the page's items and where the next page starts,
// the boards' picture host, a comic rank row, a novel rank row, a tag list's
// comic and novel, the hot tags, a novel search row, the suggestions and hot
// words, and the texts their rows show (the update age, the badge). Fields
// hold the served texts; a page that goes on never asks for the first page
// again; every item of the page makes one row of each list.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzReplyChecks.h"
#include "FuzzTargets.h"
#include "app/Ranking/Class/KPClassficationModel.h"
#include "app/Ranking/Class/NVClassficationModel.h"
#include "app/Ranking/Class/ReMenClassModel.h"
#include "app/Ranking/Class/ReMenClassNameModel.h"
#include "app/Ranking/Rank/KPRankModel.h"
#include "app/Ranking/RankingRows.h"
#include "app/Shared/BookLists/NVHomeParsing.h"
#include "app/Shared/BookLists/NVListModel.h"
#include "app/Shared/BookLists/NVRankModel.h"
#include "app/XFR/MHXfrReply.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/Value.h"

namespace {

using foundation::Value;

// A fixed "now" for the update ages: 2023-11-14 22:13:20 UTC.
constexpr std::int64_t kNow = 1700000000;

void checkShownText(const std::string& text) {
  if (text.empty() || !foundation::text::isValidUTF8(text)) std::abort();
}

void checkOptionalText(const ClassficationRecord::Text& field, const Value& item, const char* key) {
  const Value* served = foundation::find(item, key);
  if (!served || served->is_null()) {
    if (field) std::abort();
    return;
  }
  if (!field || *field != foundation::stringValue(*served)) std::abort();
}

void readComicRankRow(const Value& item) {
  const auto row = KPRankModel::initWithDic(item);
  const std::pair<const char*, const std::string*> texts[] = {
      {"author", &row->author},       {"bookid", &row->bookid},        {"catid", &row->catid},
      {"description", &row->descriptionStr}, {"gx_type", &row->gx_type}, {"help", &row->help},
      {"rank_id", &row->rank_id},     {"thumb", &row->thumb},          {"thumb_1", &row->thumb_1},
      {"thumb_3", &row->thumb_3},     {"title", &row->title},          {"typeid", &row->typeID},
      {"update_chapter_name", &row->update_chapter_name}, {"updatetime", &row->updatetime},
      {"views", &row->views}};
  for (const auto& [key, field] : texts) fuzz::checkServedText(*field, item, key);
  const Value* viewType = foundation::find(item, "view_type");
  const bool named = viewType && (viewType->is_string() || viewType->is_number());
  if (row->view_type != (named ? foundation::stringValue(*viewType) : "0")) std::abort();
  const Value* status = foundation::find(item, "status_bz");
  if (row->hasStatus != (status && !status->is_null())) std::abort();
  checkShownText(RankingRows::badgeImageName(row->status_bz, Value(row->gx_type), row->hasStatus));
  checkShownText(RankingRows::updateAgeText(Value(row->updatetime), kNow));
  row->basicInfoDic();
}

void readTagRow(const Value& item) {
  const auto comic = KPClassficationModel::modelWithDictionary(item);
  const std::pair<const char*, const ClassficationRecord::Text*> texts[] = {
      {"author", &comic->author},   {"bookid", &comic->bookid},       {"catid", &comic->catid},
      {"description", &comic->descriptionStr}, {"gx_type", &comic->gx_type}, {"help", &comic->help},
      {"rank_id", &comic->rank_id}, {"status_bz", &comic->status_bz}, {"thumb", &comic->thumb},
      {"thumb_big", &comic->thumb_big}, {"title", &comic->title},     {"typeid", &comic->typeidStr},
      {"update_chapter_name", &comic->update_chapter_name}, {"updatetime", &comic->updatetime},
      {"view_type", &comic->view_type}, {"views", &comic->views}};
  for (const auto& [key, field] : texts) checkOptionalText(*field, item, key);
  checkShownText(RankingRows::updateAgeText(Value(ClassficationRecord::text(comic->updatetime)), kNow));
  checkShownText(RankingRows::badgeImageName(ClassficationRecord::text(comic->status_bz),
                                             Value(ClassficationRecord::text(comic->gx_type))));

  const auto novel = NVClassficationModel::modelWithDictionary(item);
  const Value info = novel->basicInfoDic();
  if (novel->title && foundation::stringValue(info, "title") != *novel->title) std::abort();
  if (!novel->title && foundation::hasKey(info, "title")) std::abort();
}

void readNovelSearchRow(const Value& item) {
  const auto row = NVListModel::initWithDic(item);
  const Value info = row->basicInfoDic();
  if (row->bookid && foundation::stringValue(info, "bookid") != *row->bookid) std::abort();
  checkShownText(RankingRows::updateAgeText(foundation::hasKey(item, "updatetime") ? item["updatetime"] : Value(), kNow));
}

void readPage(const Value& reply) {
  const Value items = RankingRows::replyItems(reply);
  if (!items.is_array()) std::abort();
  const Value* listed = foundation::find(foundation::dictValue(reply, "data"), "data");
  if (listed && listed->is_array() ? items != *listed : !items.empty()) std::abort();

  // The lists keep the end as it came and send its text as the next start.
  const Value end = RankingRows::replyEnd(reply);
  if (!MHXfrReply::isLastPage(end) && MHXfrReply::isLastPage(foundation::stringValue(end))) std::abort();

  for (const Value& item : items) {
    readComicRankRow(item);
    readTagRow(item);
    readNovelSearchRow(item);
  }
  const auto novelRanks = NVHomeParsing::parsingDataWithResponseAs<NVRankModel>(reply, NVHomeParsing::kRankListType);
  if (novelRanks.size() != items.size()) std::abort();
  for (const auto& rank : novelRanks) checkShownText(RankingRows::badgeImageName(rank->status_bz, Value(rank->gx_type)));

  const auto hotTags = ReMenClassModel::initWithDataDic(foundation::dictValue(reply, "data"));
  if (hotTags->modelArr.size() != items.size()) std::abort();
}

// The suggestions and the hot words: a list of entries under "data".
void readWordList(const Value& reply) {
  if (!MHXfrReply::hasData(reply, MHXfrReply::DataShape::list)) return;
  for (const Value& word : reply["data"]) {
    if (!foundation::text::isValidUTF8(foundation::stringValue(word, "title"))) std::abort();
    foundation::stringValue(word, "name");
  }
}

}  // namespace

void fuzz::rankingReply(std::string_view bytes) {
  const Value reply = replyObject(bytes);
  MHXfrReply::isCodeZero(reply);
  MHXfrReply::hasCode(reply, 4);
  MHXfrReply::message(reply);
  foundation::stringValue(foundation::dictValue(reply, "data"), "src_host");
  foundation::intValue(foundation::dictValue(reply, "data"), "get_type");
  readPage(reply);
  readWordList(reply);
}
