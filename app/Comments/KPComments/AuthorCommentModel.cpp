/*
 * Turns one server dictionary into an AuthorCommentModel, through a single table that pairs each
 * server key with the member it fills.
 */
#include "app/Comments/KPComments/AuthorCommentModel.h"

#include "platform/foundation/KeyValueFill.h"

std::shared_ptr<AuthorCommentModel> AuthorCommentModel::modelWithDictionary(const foundation::Value& item) {
  auto model = std::make_shared<AuthorCommentModel>();
  model->setValuesForKeysWithDictionary(item);
  return model;
}

void AuthorCommentModel::setValuesForKeysWithDictionary(const foundation::Value& item) {
  // Static, so built on the first call and shared by later ones; a new server key needs a member
  // and a line here.
  static const foundation::KeyValueFill<AuthorCommentModel> fields{
      {"id", &AuthorCommentModel::ID},
      {"content", &AuthorCommentModel::content},
      {"creat_at", &AuthorCommentModel::creat_at},
      {"head", &AuthorCommentModel::head},
      {"userid", &AuthorCommentModel::userid},
      {"username", &AuthorCommentModel::username},
      {"mes_id", &AuthorCommentModel::mes_id},
      {"reply", &AuthorCommentModel::reply},
      {"reply_data", &AuthorCommentModel::reply_data},
  };
  fields.fill(*this, item);
}
