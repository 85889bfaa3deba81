/*
 * Fills a model from a dictionary through a table that maps key names to members. Several names
 * may lead to one member, so differently named records end up in the same fields. Values are
 * stored as they come, without conversion to text, and unknown keys are ignored.
 */
#include "app/Shared/NovelReading/NVCaseModel.h"

#include <array>
#include <utility>

namespace {

using Member = foundation::Value NVCaseModel::*;

// The size must match the number of rows: with fewer rows the rest would be filled with empty
// names and null member pointers. A new alias needs only a row here.
constexpr std::array<std::pair<std::string_view, Member>, 29> kKeys{{
    {"userid", &NVCaseModel::userid},
    {"bid", &NVCaseModel::bid},
    {"bookid", &NVCaseModel::bid},
    {"id", &NVCaseModel::bid},
    {"catid", &NVCaseModel::catid},
    {"typeID", &NVCaseModel::typeID},
    {"typeid", &NVCaseModel::typeID},
    {"title", &NVCaseModel::title},
    {"thumb", &NVCaseModel::thumb},
    {"thumbPath", &NVCaseModel::thumbPath},
    {"url", &NVCaseModel::url},
    {"updatetime", &NVCaseModel::updatetime},
    {"adddate", &NVCaseModel::adddate},
    {"time", &NVCaseModel::adddate},
    {"hit_time", &NVCaseModel::hit_time},
    {"coid", &NVCaseModel::coid},
    {"bpush", &NVCaseModel::bpush},
    {"descripTion", &NVCaseModel::descripTion},
    {"description", &NVCaseModel::descripTion},
    {"gx_type", &NVCaseModel::gx_type},
    {"update_chapter_name", &NVCaseModel::update_chapter_name},
    {"status_bz", &NVCaseModel::status_bz},
    {"author", &NVCaseModel::author},
    {"plistDic", &NVCaseModel::plistDic},
    {"sid", &NVCaseModel::sid},
    {"cid", &NVCaseModel::cid},
    {"originalParagraphIdx", &NVCaseModel::originalParagraphIdx},
    {"chapterNumber", &NVCaseModel::chapterNumber},
    {"chapter_title", &NVCaseModel::chapter_title},
}};

}  // namespace

std::shared_ptr<NVCaseModel> NVCaseModel::modelWithDict(const Value& dictionary) {
  auto model = std::make_shared<NVCaseModel>();
  model->initWithDict(dictionary);
  return model;
}

NVCaseModel& NVCaseModel::initWithDict(const Value& dictionary) {
  setValuesForKeysWithDictionary(dictionary);
  return *this;
}

// Matching is exact and case-sensitive, which is why "typeID" and "typeid" each have a row.
NVCaseModel::Value* NVCaseModel::field(std::string_view key) {
  for (const auto& [name, member] : kKeys) {
    if (name == key) {
      return &(this->*member);
    }
  }
  return nullptr;
}

void NVCaseModel::setValueForKey(std::string_view key, const Value& value) {
  if (Value* target = field(key)) {
    *target = value;
  }
}

// If a dictionary holds several names of one member, such as "bid" and "id", the one visited last
// wins. Members without a key keep their value.
void NVCaseModel::setValuesForKeysWithDictionary(const Value& dictionary) {
  if (!dictionary.is_object()) {
    return;
  }
  for (const auto& [key, value] : dictionary.items()) {
    setValueForKey(key, value);
  }
}
