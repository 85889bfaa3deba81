/*
 * Fills comment models from reply records and writes them back as dictionaries. Both directions go
 * through one table of keys and members, so they cannot drift apart.
 */
#include "app/Comments/TMComments/TMCommentModel.h"

#include "platform/foundation/KeyValueFill.h"

namespace {

// Built on first use and then shared by all models. A key added here is both read and written; ID
// is the one member whose key differs from its name.
const foundation::KeyValueFill<TMCommentModel>& tmCommentModelFields() {
  static const foundation::KeyValueFill<TMCommentModel> fields{
      {"content", &TMCommentModel::content},
      {"creat_at", &TMCommentModel::creat_at},
      {"floor_id", &TMCommentModel::floor_id},
      {"head", &TMCommentModel::head},
      {"id", &TMCommentModel::ID},
      {"reply_count", &TMCommentModel::reply_count},
      {"user_type", &TMCommentModel::user_type},
      {"userid", &TMCommentModel::userid},
      {"username", &TMCommentModel::username},
      {"top_index", &TMCommentModel::top_index},
      {"user_lv_title", &TMCommentModel::user_lv_title},
      {"user_title", &TMCommentModel::user_title},
      {"is_praise", &TMCommentModel::is_praise},
      {"support", &TMCommentModel::support},
      {"chapterid", &TMCommentModel::chapterid},
      {"reply", &TMCommentModel::reply},
      {"mes_id", &TMCommentModel::mes_id},
  };
  return fields;
}

}  // namespace

std::shared_ptr<TMCommentModel> TMCommentModel::initWithDic(const foundation::Value& record) {
  // The object made is a plain TMCommentModel, so the fill that runs is this class's own and not a
  // subclass's override.
  auto model = std::make_shared<TMCommentModel>();
  model->setValuesForKeysWithDictionary(record);
  return model;
}

void TMCommentModel::setValuesForKeysWithDictionary(const foundation::Value& record) {
  tmCommentModelFields().fill(*this, record);
}

foundation::Value TMCommentModel::dictionary() const { return tmCommentModelFields().dictionary(*this); }
