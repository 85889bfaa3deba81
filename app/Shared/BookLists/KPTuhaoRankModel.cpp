/*
 * Builds a ranking record from one reply item. The factory makes an empty model and hands the item
 * to the keyed fill, which can also be run on a model that already exists.
 */
#include "app/Shared/BookLists/KPTuhaoRankModel.h"

#include "platform/foundation/KeyValueFill.h"

std::shared_ptr<KPTuhaoRankModel> KPTuhaoRankModel::modelWithDictionary(const foundation::Value& item) {
  auto model = std::make_shared<KPTuhaoRankModel>();
  model->setValuesForKeysWithDictionary(item);
  return model;
}

void KPTuhaoRankModel::setValuesForKeysWithDictionary(const foundation::Value& item) {
  // The table is built on the first call and shared by later ones; it holds pointers to members,
  // not data of a model. Only "id" is spelled differently from its member.
  static const foundation::KeyValueFill<KPTuhaoRankModel> fields{
      {"id", &KPTuhaoRankModel::ID},
      {"userid", &KPTuhaoRankModel::userid},
      {"nickname", &KPTuhaoRankModel::nickname},
      {"rank_num", &KPTuhaoRankModel::rank_num},
      {"head", &KPTuhaoRankModel::head},
      {"rank_id", &KPTuhaoRankModel::rank_id},
      {"book_id", &KPTuhaoRankModel::book_id},
      {"coin", &KPTuhaoRankModel::coin},
      {"title", &KPTuhaoRankModel::title},
      {"contribute", &KPTuhaoRankModel::contribute},
      {"cur_title", &KPTuhaoRankModel::cur_title},
      {"user_lv_title", &KPTuhaoRankModel::user_lv_title},
  };
  fields.fill(*this, item);
}
