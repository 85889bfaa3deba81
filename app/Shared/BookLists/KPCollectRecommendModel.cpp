/*
 * Fills a pick from a reply dictionary, one key at a time. initWithDic passes the dictionary to
 * setValuesForKeysWithDictionary, which hands its entries to the virtual setValueForKey; that one
 * treats the index and the label lists itself and finds text members through a table.
 */
#include "app/Shared/BookLists/KPCollectRecommendModel.h"

#include <array>
#include <utility>

using foundation::Value;

namespace {

using TextMember = std::string KPCollectRecommendModel::*;

// Maps a reply key to the member that receives its text. "description" and "my_description" share
// one member, so if both are present, the one set last wins. A new text key needs an entry here
// and the array size raised.
constexpr std::array<std::pair<std::string_view, TextMember>, 16> kTextKeys{{
    {"author", &KPCollectRecommendModel::author},
    {"bookid", &KPCollectRecommendModel::bookid},
    {"catid", &KPCollectRecommendModel::catid},
    {"description", &KPCollectRecommendModel::my_description},
    {"gx_type", &KPCollectRecommendModel::gx_type},
    {"rank_id", &KPCollectRecommendModel::rank_id},
    {"status_bz", &KPCollectRecommendModel::status_bz},
    {"thumb", &KPCollectRecommendModel::thumb},
    {"title", &KPCollectRecommendModel::title},
    {"typeid", &KPCollectRecommendModel::typeID},
    {"update_chapter_name", &KPCollectRecommendModel::update_chapter_name},
    {"updatetime", &KPCollectRecommendModel::updatetime},
    {"view_type", &KPCollectRecommendModel::view_type},
    {"views", &KPCollectRecommendModel::views},
    {"isCollect", &KPCollectRecommendModel::isCollect},
    {"my_description", &KPCollectRecommendModel::my_description},
}};

}  // namespace

std::shared_ptr<KPCollectRecommendModel> KPCollectRecommendModel::initWithDic(const Value& dic) {
  std::shared_ptr<KPCollectRecommendModel> model(new KPCollectRecommendModel());
  model->setValuesForKeysWithDictionary(dic);
  return model;
}

void KPCollectRecommendModel::setValuesForKeysWithDictionary(const Value& dic) {
  // Anything but an object leaves the members at their defaults.
  if (!dic.is_object()) return;
  for (const auto& [key, value] : dic.items()) setValueForKey(key, value);
}

void KPCollectRecommendModel::setValueForKey(std::string_view key, const Value& value) {
  if (key == "index") {
    index = foundation::intValue(value);
    return;
  }
  // A value that is not a list becomes an empty list, so readers can take the size and entries
  // without checking the type.
  if (key == "label" || key == "labeltwo") {
    (key == "label" ? label : labeltwo) = value.is_array() ? value : Value::array();
    return;
  }
  for (const auto& [name, member] : kTextKeys) {
    if (name == key) {
      this->*member = foundation::stringValue(value);
      return;
    }
  }
}

Value KPCollectRecommendModel::bookDictionary() const {
  return Value{{"bookid", bookid}, {"title", title}, {"thumb", thumb}, {"view_type", view_type}};
}
