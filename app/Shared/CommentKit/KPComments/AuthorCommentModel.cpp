/*
 * Builds an author-comment entry from a dictionary by running it through one table that pairs keys
 * with members, so parsing has no code per field.
 */
#include "app/Shared/CommentKit/KPComments/AuthorCommentModel.h"

#include "platform/foundation/KeyValueFill.h"

std::shared_ptr<AuthorCommentModel> AuthorCommentModel::modelWithDictionary(const foundation::Value& item) {
  auto model = std::make_shared<AuthorCommentModel>();
  model->setValuesForKeysWithDictionary(item);
  return model;
}

// Fills this object in place; modelWithDictionary does the same on a fresh one.
void AuthorCommentModel::setValuesForKeysWithDictionary(const foundation::Value& item) {
  // Built once and shared by later calls. A new field needs a member and a row here; the key "id"
  // goes to ID, so the names need not match.
  static const foundation::KeyValueFill<AuthorCommentModel> fields{
      {"bookid", &AuthorCommentModel::bookid},
      {"id", &AuthorCommentModel::ID},
      {"content", &AuthorCommentModel::content},
      {"creat_at", &AuthorCommentModel::creat_at},
      {"floor_id", &AuthorCommentModel::floor_id},
      {"head", &AuthorCommentModel::head},
      {"is_reply_del", &AuthorCommentModel::is_reply_del},
      {"reply_count", &AuthorCommentModel::reply_count},
      {"user_type", &AuthorCommentModel::user_type},
      {"userid", &AuthorCommentModel::userid},
      {"username", &AuthorCommentModel::username},
      {"mes_id", &AuthorCommentModel::mes_id},
      {"reply", &AuthorCommentModel::reply},
      {"reply_data", &AuthorCommentModel::reply_data},
      {"user_lv_title", &AuthorCommentModel::user_lv_title},
      {"user_title", &AuthorCommentModel::user_title},
  };
  fields.fill(*this, item);
}
