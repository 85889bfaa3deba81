/*
 * Fills reward models from reply objects through one table of keys and members, and reduces a list
 * of them to a plain value that can be compared with an earlier one.
 */
#include "app/Shared/Props/AwardListModel.h"

#include "platform/foundation/KeyValueFill.h"

std::shared_ptr<AwardListModel> AwardListModel::modelWithDictionary(const foundation::Value& item) {
  auto model = std::make_shared<AwardListModel>();
  model->setValuesForKeysWithDictionary(item);
  return model;
}

void AwardListModel::setValuesForKeysWithDictionary(const foundation::Value& item) {
  // Static, so the table is built on the first call and shared by all models afterwards. A new
  // field needs a row here, or it stays empty.
  static const foundation::KeyValueFill<AwardListModel> fields{
      {"id", &AwardListModel::ID},
      {"userid", &AwardListModel::userid},
      {"head", &AwardListModel::head},
      {"nickname", &AwardListModel::nickname},
      {"goods_id", &AwardListModel::goods_id},
      {"goods_name", &AwardListModel::goods_name},
      {"goods_count", &AwardListModel::goods_count},
      {"book_id", &AwardListModel::book_id},
      {"coin", &AwardListModel::coin},
      {"coin_type", &AwardListModel::coin_type},
      {"createtime", &AwardListModel::createtime},
  };
  fields.fill(*this, item);
}

foundation::Value AwardListModel::shownFields(const std::vector<std::shared_ptr<AwardListModel>>& awards) {
  foundation::Value shown = foundation::Value::array();
  for (const auto& award : awards) {
    // Values are listed by position, without keys, so two results compare properly only if this
    // order is the same for both. A change in book_id, coin or coin_type alone does not show up.
    shown.push_back(foundation::Value::array({award->ID, award->userid, award->head, award->nickname, award->goods_id,
                                              award->goods_name, award->goods_count, award->createtime}));
  }
  return shown;
}
