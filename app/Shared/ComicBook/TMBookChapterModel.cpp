/*
 * Fills a chapter model from key-value records. setValuesForKeysWithDictionary passes each entry
 * to setValueForKey, which turns the value into text, treats a few keys specially and finds the
 * rest in a table of member pointers. A key missing from the record leaves its field as it was, so
 * a value set earlier lasts unless the record carries the same key.
 */
#include "app/Shared/ComicBook/TMBookChapterModel.h"

#include <algorithm>
#include <array>
#include <utility>

#include "app/General/Categorys/NSStringUtilitys.h"

using foundation::Value;

namespace {

using ChapterTextMember = std::string TMBookChapterModel::*;

// Pairs a key with the member that takes its text unchanged. A new plain field needs an entry here
// and a larger array size.
constexpr std::array<std::pair<std::string_view, ChapterTextMember>, 14> kChapterTextFields{{
    {"cid", &TMBookChapterModel::cid},
    {"catid", &TMBookChapterModel::catid},
    {"l_size", &TMBookChapterModel::l_size},
    {"n_size", &TMBookChapterModel::n_size},
    {"name", &TMBookChapterModel::name},
    {"page", &TMBookChapterModel::page},
    {"size", &TMBookChapterModel::size},
    {"time", &TMBookChapterModel::time},
    {"total", &TMBookChapterModel::total},
    {"vip", &TMBookChapterModel::vip},
    {"buy_lock", &TMBookChapterModel::buy_lock},
    {"cdn", &TMBookChapterModel::cdn},
    {"unlock_schedule", &TMBookChapterModel::unlock_schedule},
    {"comment_nums", &TMBookChapterModel::comment_nums},
}};

constexpr long kLargestPlainCommentCount = 99999;

}  // namespace

std::shared_ptr<TMBookChapterModel> TMBookChapterModel::create() {
  // std::make_shared cannot reach the protected constructor, hence the plain new.
  return std::shared_ptr<TMBookChapterModel>(new TMBookChapterModel());
}

void TMBookChapterModel::setValueForKey(std::string_view key, const Value& value) {
  const std::string text = foundation::stringValue(value);
  if (key == "thumb") {
    thumb = NSStringUtilitys::addExtentionPicUrlWithUrlStr(text, "s");
    return;
  }
  if (key == "comment_nums") {
    // A null keeps the earlier count.
    if (value.is_null()) return;
    const std::int64_t count = foundation::integerValue(value);
    // The division drops the remainder: 99999 stays as sent, 100000 becomes "10万" and 123456
    // becomes "12万".
    comment_nums = count <= kLargestPlainCommentCount ? text : std::to_string(count / 10000) + "万";
    return;
  }
  if (key == "lock_type") {
    // Negative numbers become 0, the free status; the cast alone would wrap them to huge unsigned
    // values.
    _lockStatus = static_cast<unsigned>(std::max(0, foundation::intValue(value)));
    return;
  }
  if (key == "price") {
    _price = text;
    return;
  }
  for (const auto& [name, member] : kChapterTextFields) {
    if (name == key) {
      this->*member = text;
      return;
    }
  }
}

void TMBookChapterModel::setValuesForKeysWithDictionary(const Value& record) {
  if (!record.is_object()) return;
  for (const auto& [key, value] : record.items()) setValueForKey(key, value);
}
