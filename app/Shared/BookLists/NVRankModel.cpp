/*
 * Fills a rank book from a reply item through one table that maps key names to string members.
 * initWithRankDic walks the item's own keys and setValueForKey searches the table for each, so a
 * new key needs only a row here and a field.
 */
#include "app/Shared/BookLists/NVRankModel.h"

#include <array>
#include <utility>

using foundation::Value;

namespace {

using RankTextMember = std::string NVRankModel::*;

// The count must match the rows. A spare entry would have an empty name and a null member pointer,
// and an empty key would match it.
constexpr std::array<std::pair<std::string_view, RankTextMember>, 18> kNVRankModelKeys{{
    {"end", &NVRankModel::end},
    {"author", &NVRankModel::author},
    {"bookid", &NVRankModel::bookid},
    {"catid", &NVRankModel::catid},
    {"description", &NVRankModel::descriptionStr},
    {"descriptionStr", &NVRankModel::descriptionStr},
    {"gx_type", &NVRankModel::gx_type},
    {"rank_id", &NVRankModel::rank_id},
    {"status_bz", &NVRankModel::status_bz},
    {"thumb", &NVRankModel::thumb},
    {"thumb_big", &NVRankModel::thumb_big},
    {"title", &NVRankModel::title},
    {"typeid", &NVRankModel::typeID},
    {"typeID", &NVRankModel::typeID},
    {"update_chapter_name", &NVRankModel::update_chapter_name},
    {"updatetime", &NVRankModel::updatetime},
    {"views", &NVRankModel::views},
    {"contribute", &NVRankModel::contribute},
}};

}  // namespace

std::shared_ptr<NVRankModel> NVRankModel::initWithRankDic(const Value& dic) {
  auto model = std::make_shared<NVRankModel>();
  if (!dic.is_object()) return model;
  // When an item carries both spellings of a field, such as typeid and typeID, the one visited
  // later stays.
  for (const auto& [key, value] : dic.items()) model->setValueForKey(key, value);
  return model;
}

void NVRankModel::setValueForKey(std::string_view key, const Value& value) {
  for (const auto& [name, member] : kNVRankModelKeys) {
    if (name == key) {
      this->*member = foundation::stringValue(value);
      return;
    }
  }
}
